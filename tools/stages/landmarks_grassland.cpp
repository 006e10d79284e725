// The grassland's landmarks: fields, each the north-west quarter of one, mirrored by the map
// into a whole field with a hedge and a strip of grass around it (turned as well, for furrows
// that run the other way), and a river whose banks wave but meet at the tile's sides.
#include <cmath>

#include "landmark_painters.h"
#include "tile_paint.h"

namespace stagegen {

namespace {

using namespace paint;

constexpr double kTile = kLandmarkTilePixels;

const Rgb kHedge{0.14, 0.34, 0.12};

// A field's quarter: its hedge runs in from the east and south sides square to them (so the
// mirrored quarters meet without a kink) around a rounded north-west corner; `top` and `left`
// set how far in the hedge lies at the seams and `round` how wide the corner turns.
void field(cairo_t* cr, double top, double left, double round, Rgb body, Rgb furrow,
           double spacing) {
    const std::vector<Point> outline = {
        {kTile + 24, top}, {kTile, top},       {40, top - 1},
        {round, top + 2},  {left + 2, round},  {left - 1, 40},
        {left, kTile},     {left, kTile + 24}, {kTile + 40, kTile + 40}};
    smoothClosed(cr, outline);
    fill(cr, kHedge, 0.85);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    fill(cr, body);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (double y = 2; y < kTile; y += spacing) {
        cairo_move_to(cr, -4, y);
        cairo_curve_to(cr, 20, y + 2, 44, y - 2, kTile + 4, y + 3);
    }
    fill(cr, furrow);
    cairo_set_line_width(cr, spacing * 0.38);
    cairo_stroke(cr);
    // Light from the upper left along the patch.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 2 * kTile, 2 * kTile);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 0.9, 0.22);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.1);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
    smoothClosed(cr, outline);
    fill(cr, {0.1, 0.22, 0.08}, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void wheat(cairo_t* cr) {
    field(cr, 6, 5, 16, {0.93, 0.78, 0.3}, {0.8, 0.6, 0.2}, 8);
}
void greenCrops(cairo_t* cr) {
    field(cr, 5, 7, 22, {0.42, 0.66, 0.22}, {0.24, 0.46, 0.14}, 6);
}
void ploughed(cairo_t* cr) {
    field(cr, 7, 5, 12, {0.6, 0.42, 0.25}, {0.42, 0.27, 0.14}, 7);
}

void house(cairo_t* cr, Rgb roof) {
    shadow(cr, 36, 54, 26);
    cairo_rectangle(cr, 10, 14, 44, 36);
    outlined(cr, {0.93, 0.88, 0.78}, {0.3, 0.22, 0.15}, 1.6);
    // The roof's two slopes and its ridge.
    cairo_move_to(cr, 6, 32);
    cairo_line_to(cr, 14, 8);
    cairo_line_to(cr, 50, 8);
    cairo_line_to(cr, 58, 32);
    cairo_close_path(cr);
    outlined(cr, roof, {0.2, 0.1, 0.08}, 1.6);
    cairo_move_to(cr, 14, 8);
    cairo_line_to(cr, 20, 32);
    cairo_move_to(cr, 50, 8);
    cairo_line_to(cr, 44, 32);
    fill(cr, {0.2, 0.1, 0.08}, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 40, 10, 6, 8);
    outlined(cr, {0.55, 0.3, 0.25}, {0.2, 0.1, 0.08});
}

void tree(cairo_t* cr, double x, double y, double r, Rgb leaf) {
    shadow(cr, x + r * 0.3, y + r * 0.8, r);
    blob(cr, x, y, r, r);
    outlined(cr, leaf, {0.08, 0.25, 0.08}, 1.4);
    blob(cr, x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.3);
    fill(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
}

void grove(cairo_t* cr) {
    tree(cr, 18, 20, 15, {0.2, 0.5, 0.2});
    tree(cr, 46, 26, 14, {0.25, 0.58, 0.22});
    tree(cr, 28, 46, 15, {0.16, 0.44, 0.18});
}

// The banks wave by whole turns across the tile, so neighbours and mirrored copies meet.
double northBank(double x) {
    return 14 + 3 * std::sin(2 * kPi * x / kTile) + 1.5 * std::sin(4 * kPi * x / kTile);
}
double southBank(double x) {
    return 50 + 3 * std::sin(2 * kPi * x / kTile + kPi * 0.6) - 1.5 * std::sin(4 * kPi * x / kTile);
}

void waterway(cairo_t* cr, double widen) {
    cairo_move_to(cr, -1, northBank(0) - widen);
    for (double x = 2; x <= kTile + 1; x += 2) cairo_line_to(cr, x, northBank(x) - widen);
    for (double x = kTile + 1; x >= -1; x -= 2) cairo_line_to(cr, x, southBank(x) + widen);
    cairo_close_path(cr);
}

void river(cairo_t* cr) {
    waterway(cr, 3);
    fill(cr, {0.78, 0.7, 0.48});
    cairo_fill(cr);
    waterway(cr, 0);
    fill(cr, {0.16, 0.5, 0.85});
    cairo_fill_preserve(cr);
    fill(cr, {0.1, 0.3, 0.45});
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        const double y = 24 + i * 8, x = 6 + i * 19;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 3, x + 12, y + 3, x + 18, y);
        fill(cr, {0.85, 0.95, 1.0}, 0.7);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void bridge(cairo_t* cr) {
    river(cr);
    shadow(cr, 34, 58, 20);
    cairo_rectangle(cr, 18, 4, 28, kTile - 8);
    outlined(cr, {0.62, 0.42, 0.24}, {0.3, 0.18, 0.1}, 1.8);
    for (double y = 10; y < kTile - 6; y += 6) {
        cairo_move_to(cr, 18, y);
        cairo_line_to(cr, 46, y);
    }
    fill(cr, {0.3, 0.18, 0.1}, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (double x : {16.0, 48.0}) {
        cairo_move_to(cr, x, 6);
        cairo_line_to(cr, x, kTile - 6);
    }
    fill(cr, {0.35, 0.2, 0.1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

std::vector<TilePainter> grasslandLandmarks() {
    return {wheat,
            greenCrops,
            ploughed,
            [](cairo_t* cr) {
                house(cr, {0.8, 0.25, 0.18});
            },
            [](cairo_t* cr) {
                house(cr, {0.25, 0.4, 0.75});
            },
            grove,
            river,
            bridge};
}

}  // namespace stagegen
