/*
 * Paints twelve small ground ornaments with cairo and has them written as one tileset.
 * writeDecorTileset hands the painter list to writeTileset, while themeTiles tells map builders
 * which positions in that list suit a theme. The two are tied only by the order of the list, so
 * moving or inserting a painter changes what the indexes in themeTiles mean. Painters use literal
 * coordinates in a 32 by 32 square and work from back to front, later shapes covering earlier
 * ones.
 */
#include "decor_tiles.h"

#include <cairo.h>

#include <cmath>
#include <functional>

#include "tile_paint.h"
#include "tileset_writer.h"

namespace stagegen {

namespace {

constexpr int kTile = 32;
constexpr int kColumns = 4;
using namespace paint;

void grassTuft(cairo_t* cr) {
    shadow(cr, 16, 26, 10);
    const Rgb dark{0.16, 0.45, 0.15}, light{0.42, 0.75, 0.25};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The blades fan out from the middle one: i = 3 has a lean of 0 and stands upright, i = 0
    // leans 6.6 to the left and i = 6 as far to the right. Odd blades are light and end 3 lower
    // than the dark ones.
    for (int i = 0; i < 7; ++i) {
        const double x = 8 + i * 2.6;
        const double lean = (i - 3) * 2.2;
        cairo_move_to(cr, x, 26);
        cairo_curve_to(cr, x, 18, x + lean, 14, x + lean * 1.6, 8 + (i % 2) * 3);
        fill(cr, i % 2 ? light : dark);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
}

void flower(cairo_t* cr, double cx, double cy, double r, Rgb petal, Rgb heart) {
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart. As y grows downwards, starting a quarter turn back puts
        // the first one straight up.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        blob(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.75, r * 0.75);
        outlined(cr, petal, {0.45, 0.4, 0.35}, 0.6);
    }
    // Petals reach in to 0.25 r and the heart out to 0.55 r, so drawing it last covers their inner
    // ends.
    blob(cr, cx, cy, r * 0.55, r * 0.55);
    outlined(cr, heart, {0.55, 0.35, 0.05}, 0.6);
}

void leaves(cairo_t* cr, double cx, double cy) {
    const Rgb leaf{0.3, 0.62, 0.22};
    for (double dx : {-5.0, 5.0}) {
        blob(cr, cx + dx, cy, 4, 2);
        outlined(cr, leaf, {0.14, 0.38, 0.12}, 0.7);
    }
}

void whiteFlowers(cairo_t* cr) {
    leaves(cr, 11, 21);
    leaves(cr, 22, 13);
    flower(cr, 11, 19, 3.2, {0.98, 0.98, 0.96}, {1.0, 0.82, 0.2});
    flower(cr, 22, 11, 2.8, {0.98, 0.98, 0.96}, {1.0, 0.82, 0.2});
}

void yellowFlowers(cairo_t* cr) {
    leaves(cr, 16, 22);
    flower(cr, 10, 12, 2.6, {1.0, 0.86, 0.2}, {0.9, 0.45, 0.1});
    flower(cr, 22, 16, 2.6, {1.0, 0.62, 0.72}, {1.0, 0.9, 0.4});
    flower(cr, 14, 22, 2.4, {1.0, 0.86, 0.2}, {0.9, 0.45, 0.1});
}

// Outline, shadow and highlight all scale with r, so one shape serves pebbles of 3.2 as well as
// rocks of 10.
void stone(cairo_t* cr, double cx, double cy, double r, Rgb body, Rgb line, Rgb light) {
    shadow(cr, cx + 1, cy + r * 0.7, r * 1.1);
    cairo_move_to(cr, cx - r, cy + r * 0.5);
    cairo_curve_to(cr, cx - r * 1.1, cy - r * 0.4, cx - r * 0.3, cy - r, cx + r * 0.3,
                   cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 1.1, cy - r * 0.5, cx + r * 1.1, cy + r * 0.4, cx + r * 0.6,
                   cy + r * 0.7);
    cairo_close_path(cr);
    outlined(cr, body, line);
    blob(cr, cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.2);
    fill(cr, light, 0.8);
    cairo_fill(cr);
}

void mossyRock(cairo_t* cr) {
    stone(cr, 16, 17, 9, {0.58, 0.6, 0.58}, {0.3, 0.32, 0.3}, {0.85, 0.87, 0.85});
    blob(cr, 19, 11, 4, 2);
    fill(cr, {0.35, 0.65, 0.25}, 0.9);
    cairo_fill(cr);
}

void desertStone(cairo_t* cr) {
    stone(cr, 16, 18, 10, {0.74, 0.55, 0.36}, {0.42, 0.28, 0.16}, {0.93, 0.8, 0.6});
}

void cactus(cairo_t* cr) {
    shadow(cr, 16, 28, 8);
    const Rgb body{0.3, 0.62, 0.3}, line{0.12, 0.34, 0.14};
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto column = [&](double x, double top, double bottom, double w) {
        // Starts afresh so that the arc is not joined by a line to a point left over from earlier
        // drawing.
        cairo_new_path(cr);
        // With y downwards, the arc from kPi round to 0 passes over the top and gives the column a
        // round cap.
        cairo_arc(cr, x, top + w / 2, w / 2, kPi, 0);
        cairo_line_to(cr, x + w / 2, bottom);
        cairo_line_to(cr, x - w / 2, bottom);
        cairo_close_path(cr);
        outlined(cr, body, line);
    };
    column(9, 11, 19, 4.5);
    column(23, 9, 17, 4.5);
    // The bar joins both arms at x 9 and 23. The trunk comes after it and hides its middle, from
    // 12.5 to 19.5.
    cairo_rectangle(cr, 9, 16.5, 14, 3);
    outlined(cr, body, line, 0.8);
    column(16, 4, 28, 7);
    fill(cr, {0.55, 0.82, 0.5}, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 15, 9);
    cairo_line_to(cr, 15, 26);
    cairo_stroke(cr);
}

void dryBush(cairo_t* cr) {
    shadow(cr, 16, 25, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        // Nine twigs spread over the upper half turn, where the sine is negative: i = 0 points
        // left, i = 4 straight up to (16, 11), i = 8 right.
        const double a = kPi + i * kPi / 8;
        cairo_move_to(cr, 16, 24);
        cairo_line_to(cr, 16 + std::cos(a) * 11, 24 + std::sin(a) * 13);
        fill(cr, i % 2 ? Rgb{0.55, 0.4, 0.22} : Rgb{0.7, 0.55, 0.3});
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
}

void pebbles(cairo_t* cr) {
    stone(cr, 10, 12, 4, {0.82, 0.68, 0.5}, {0.5, 0.36, 0.22}, {0.95, 0.88, 0.72});
    stone(cr, 21, 17, 5, {0.7, 0.52, 0.38}, {0.42, 0.28, 0.16}, {0.9, 0.78, 0.62});
    stone(cr, 12, 24, 3.2, {0.78, 0.62, 0.45}, {0.48, 0.33, 0.2}, {0.95, 0.85, 0.7});
}

void snowRock(cairo_t* cr) {
    stone(cr, 16, 18, 10, {0.46, 0.5, 0.58}, {0.22, 0.25, 0.32}, {0.7, 0.75, 0.82});
    cairo_move_to(cr, 8, 13);
    cairo_curve_to(cr, 11, 7, 20, 6, 24, 11);
    cairo_curve_to(cr, 20, 13, 14, 11, 8, 13);
    outlined(cr, {0.97, 0.98, 1.0}, {0.6, 0.7, 0.82}, 0.7);
}

void pine(cairo_t* cr) {
    shadow(cr, 16, 29, 9);
    cairo_rectangle(cr, 14.5, 24, 3, 5);
    outlined(cr, {0.45, 0.3, 0.18}, {0.25, 0.15, 0.08}, 0.8);
    const Rgb needles{0.13, 0.42, 0.3}, line{0.05, 0.22, 0.15};
    for (int i = 0; i < 3; ++i) {
        // Tiers start at y 3, 9.5 and 16 and are 10 tall, so each lower, wider one overlaps the
        // one above by 3.5.
        const double top = 3 + i * 6.5, half = 5 + i * 2.6;
        cairo_move_to(cr, 16, top);
        cairo_line_to(cr, 16 + half, top + 10);
        cairo_line_to(cr, 16 - half, top + 10);
        cairo_close_path(cr);
        outlined(cr, needles, line);
        cairo_move_to(cr, 16, top + 0.5);
        cairo_line_to(cr, 16 + half * 0.45, top + 4.5);
        cairo_line_to(cr, 16 - half * 0.5, top + 5);
        cairo_close_path(cr);
        fill(cr, {0.96, 0.98, 1.0});
        cairo_fill(cr);
    }
}

void snowDrift(cairo_t* cr) {
    cairo_move_to(cr, 4, 24);
    cairo_curve_to(cr, 7, 14, 14, 12, 18, 17);
    cairo_curve_to(cr, 21, 13, 27, 15, 28, 24);
    cairo_close_path(cr);
    outlined(cr, {0.95, 0.97, 1.0}, {0.62, 0.72, 0.86}, 1);
    blob(cr, 16, 23, 10, 1.8);
    fill(cr, {0.72, 0.8, 0.92}, 0.8);
    cairo_fill(cr);
}

void iceCrystal(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        const double c = std::cos(a), s = std::sin(a);
        // Each arm and its two side twigs only add to the path, which is stroked once after the
        // loop.
        cairo_move_to(cr, 16, 16);
        cairo_line_to(cr, 16 + c * 9, 16 + s * 9);
        cairo_move_to(cr, 16 + c * 5.5, 16 + s * 5.5);
        cairo_line_to(cr, 16 + c * 5.5 + std::cos(a + 0.8) * 3,
                      16 + s * 5.5 + std::sin(a + 0.8) * 3);
        cairo_move_to(cr, 16 + c * 5.5, 16 + s * 5.5);
        cairo_line_to(cr, 16 + c * 5.5 + std::cos(a - 0.8) * 3,
                      16 + s * 5.5 + std::sin(a - 0.8) * 3);
    }
    inkedStroke(cr, {0.4, 0.6, 0.85}, 3, {0.88, 0.96, 1.0}, 1.4);
}

const std::vector<TilePainter>& painters() {
    // A painter's position here is its tile index: 0 to 3 grass, 4 to 7 desert, 8 to 11 snow.
    static const std::vector<TilePainter> list = {
        grassTuft, whiteFlowers, yellowFlowers, mossyRock, desertStone, cactus,
        dryBush,   pebbles,      snowRock,      pine,      snowDrift,   iceCrystal,
    };
    return list;
}

}  // namespace

const std::vector<int>& themeTiles(const std::string& theme) {
    // A repeated index makes a tile likelier when a caller picks evenly from the list: the grass
    // tuft takes 3 of 6 places here. Callers may take a remainder by the size, so no list may be
    // empty.
    static const std::vector<int> grass = {0, 1, 2, 3, 0, 0};
    static const std::vector<int> desert = {4, 5, 6, 7, 7};
    static const std::vector<int> snow = {8, 9, 10, 11, 9};
    if (theme == "desert") return desert;
    if (theme == "snow") return snow;
    // An unknown theme name falls back to grass.
    return grass;
}

std::string writeDecorTileset(const std::string& dir) {
    // The name has to agree with kTilesetFile, which the maps refer to.
    return writeTileset(dir, "decor", kTile, kColumns, painters());
}

}  // namespace stagegen
