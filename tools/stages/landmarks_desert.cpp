// The desert's landmarks: crescent dunes standing free on the sand, an oasis pond laid from
// one quarter turned four ways, palms, the walls of ruins with their corners, and a plateau
// whose rim drops to the sand along an edge that meets itself from tile to tile.
#include <cmath>

#include "landmark_painters.h"
#include "tile_paint.h"

namespace stagegen {

namespace {

using namespace paint;

constexpr double kTile = kLandmarkTilePixels;

// A crescent dune, its horns trailing downwind: a lit windward back and a shaded slip face.
void dune(cairo_t* cr) {
    const std::vector<Point> back = {{2, 54},  {6, 30},  {26, 10}, {50, 14}, {62, 34},
                                     {60, 56}, {48, 44}, {30, 36}, {12, 42}};
    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    smoothClosed(cr, back);
    cairo_set_source_rgba(cr, 0.4, 0.22, 0.05, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    smoothClosed(cr, back);
    outlined(cr, {0.99, 0.87, 0.6}, {0.62, 0.44, 0.24}, 1.4);
    cairo_move_to(cr, 9, 44);
    cairo_curve_to(cr, 18, 26, 46, 22, 57, 48);
    cairo_curve_to(cr, 46, 38, 24, 34, 9, 44);
    fill(cr, {0.8, 0.6, 0.34});
    cairo_fill(cr);
    cairo_move_to(cr, 9, 44);
    cairo_curve_to(cr, 18, 26, 46, 22, 57, 48);
    fill(cr, {1.0, 0.96, 0.8});
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

// A quarter of a round pond centred on the tile's bottom-right corner. Its radius waves only
// by whole quarter turns, so the four mirrored quarters meet on both seams.
double pondRadius(double angle, double base) {
    return base + 2.5 * std::cos(4 * angle) + 1.5 * std::cos(8 * angle);
}

void pondRing(cairo_t* cr, double base) {
    for (double a = kPi; a <= 1.5 * kPi + 1e-9; a += kPi / 48) {
        const double r = pondRadius(a, base);
        const double x = kTile + r * std::cos(a), y = kTile + r * std::sin(a);
        if (a == kPi)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kTile + 1, kTile + 1);
    cairo_close_path(cr);
}

void oasis(cairo_t* cr) {
    pondRing(cr, 58);
    outlined(cr, {0.55, 0.78, 0.38}, {0.3, 0.5, 0.2}, 1.4);
    pondRing(cr, 46);
    outlined(cr, {0.12, 0.55, 0.8}, {0.1, 0.3, 0.45}, 2);
    blob(cr, 40, 44, 8, 3.5);
    fill(cr, {0.8, 0.95, 1.0}, 0.6);
    cairo_fill(cr);
}

void palm(cairo_t* cr) {
    shadow(cr, 36, 50, 18);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + 0.3;
        cairo_move_to(cr, 32, 32);
        cairo_curve_to(cr, 32 + std::cos(a) * 10, 32 + std::sin(a) * 10 - 6, 32 + std::cos(a) * 24,
                       32 + std::sin(a) * 24, 32 + std::cos(a) * 28, 32 + std::sin(a) * 28);
        inkedStroke(cr, {0.1, 0.35, 0.12}, 7, {0.3, 0.65, 0.25}, 4);
    }
    blob(cr, 32, 32, 5, 5);
    outlined(cr, {0.5, 0.32, 0.15}, {0.25, 0.15, 0.05});
}

void stone(cairo_t* cr, double x, double y, double r, Rgb body, Rgb line) {
    shadow(cr, x + 2, y + r * 0.8, r * 1.1);
    blob(cr, x, y, r, r * 0.8);
    outlined(cr, body, line, 1.6);
    blob(cr, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.22);
    fill(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

const Rgb kStone{0.8, 0.68, 0.5};
const Rgb kStoneInk{0.35, 0.25, 0.15};
constexpr double kWallTop = 24, kWallBottom = 40;  // the wall's band across its tile

// A length of stone wall from `fromX` to the tile's east side: two courses of staggered
// blocks, a broken top edge, the sun's shadow on the sand below it.
void wallRun(cairo_t* cr, double fromX) {
    cairo_rectangle(cr, fromX + 2, kWallBottom, kTile - fromX, 5);
    cairo_set_source_rgba(cr, 0.4, 0.22, 0.05, 0.18);
    cairo_fill(cr);
    cairo_rectangle(cr, fromX, kWallTop, kTile - fromX, kWallBottom - kWallTop);
    fill(cr, kStone);
    cairo_fill(cr);
    const double middle = (kWallTop + kWallBottom) / 2;
    cairo_move_to(cr, fromX, middle);
    cairo_line_to(cr, kTile, middle);
    for (double x = 8; x < kTile; x += 16) {
        if (x <= fromX) continue;
        cairo_move_to(cr, x, kWallTop);
        cairo_line_to(cr, x, middle);
        if (x + 8 < kTile && x + 8 > fromX) {
            cairo_move_to(cr, x + 8, middle);
            cairo_line_to(cr, x + 8, kWallBottom);
        }
    }
    fill(cr, kStoneInk, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The broken top: lighter worn stones, and the wall's two long edges inked.
    cairo_move_to(cr, fromX, kWallTop);
    cairo_line_to(cr, kTile, kWallTop);
    cairo_move_to(cr, fromX, kWallBottom);
    cairo_line_to(cr, kTile, kWallBottom);
    fill(cr, kStoneInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (const Point& s : {Point{14, 26}, Point{38, 27}, Point{54, 26}}) {
        if (s.x - 5 < fromX) continue;
        blob(cr, s.x, s.y, 5, 1.6);
        fill(cr, {0.95, 0.86, 0.68}, 0.9);
        cairo_fill(cr);
    }
}

void ruinWall(cairo_t* cr) {
    wallRun(cr, 0);
    stone(cr, 24, 52, 3.5, {0.78, 0.66, 0.5}, kStoneInk);
}

// Where two walls meet: an east run and a south run (the east one turned) around the stump
// of a corner pillar.
void ruinCorner(cairo_t* cr) {
    const double centre = (kWallTop + kWallBottom) / 2;
    wallRun(cr, centre);
    cairo_save(cr);
    cairo_matrix_t transpose = {0, 1, 1, 0, 0, 0};
    cairo_transform(cr, &transpose);
    wallRun(cr, centre);
    cairo_restore(cr);
    blob(cr, centre, centre, 11, 11);
    outlined(cr, {0.84, 0.74, 0.58}, kStoneInk, 1.6);
    blob(cr, centre - 2, centre - 2, 6, 6);
    outlined(cr, {0.72, 0.6, 0.44}, kStoneInk, 1);
}

const Rgb kPlateau{0.66, 0.42, 0.25};
const Rgb kPlateauInk{0.32, 0.17, 0.08};

// Wind-cut ledges across the plateau's top; each leaves the tile at the height it entered, so
// a row of plateau tiles and its rim run on.
void ledges(cairo_t* cr) {
    for (double y : {12.0, 36.0, 54.0}) {
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 20, y - 4, 40, y + 4, kTile, y);
    }
    fill(cr, kPlateauInk, 0.45);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (const Point& s : {Point{14, 24}, Point{42, 46}}) {
        blob(cr, s.x, s.y, 6, 2.5);
        fill(cr, {0.86, 0.64, 0.44}, 0.8);
        cairo_fill(cr);
    }
}

void plateau(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    fill(cr, kPlateau);
    cairo_fill(cr);
    ledges(cr);
}

// The plateau's eastern rim: its edge wanders but is at the same place at the tile's top and
// bottom, then a shaded drop and loose stones fade into the sand.
double rimAt(double y) {
    return 30 + 5 * std::sin(2 * kPi * y / kTile) + 2 * std::sin(6 * kPi * y / kTile);
}

void rimLine(cairo_t* cr, double shift) {
    cairo_move_to(cr, rimAt(-1) + shift, -1);
    for (double y = 1; y <= kTile + 1; y += 2) cairo_line_to(cr, rimAt(y) + shift, y);
}

// The plateau's side of the rim, `shift` pixels out.
void rimPath(cairo_t* cr, double shift) {
    rimLine(cr, shift);
    cairo_line_to(cr, 0, kTile + 1);
    cairo_line_to(cr, 0, -1);
    cairo_close_path(cr);
}

void plateauRim(cairo_t* cr) {
    rimPath(cr, 12);
    fill(cr, {0.45, 0.25, 0.13});
    cairo_fill(cr);
    rimPath(cr, 0);
    fill(cr, kPlateau);
    cairo_fill(cr);
    rimLine(cr, 0);
    fill(cr, kPlateauInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_save(cr);
    rimPath(cr, 0);
    cairo_clip(cr);
    ledges(cr);
    cairo_restore(cr);
    for (const Point& s : {Point{50, 14}, Point{54, 44}, Point{47, 58}}) {
        blob(cr, s.x, s.y, 3.5, 2.6);
        outlined(cr, {0.62, 0.4, 0.24}, kPlateauInk, 1);
    }
}

void rocks(cairo_t* cr) {
    stone(cr, 20, 22, 12, {0.66, 0.46, 0.3}, {0.32, 0.2, 0.1});
    stone(cr, 44, 40, 14, {0.58, 0.4, 0.26}, {0.32, 0.2, 0.1});
    stone(cr, 18, 50, 7, {0.7, 0.52, 0.36}, {0.32, 0.2, 0.1});
}

}  // namespace

std::vector<TilePainter> desertLandmarks() {
    return {dune, oasis, palm, ruinWall, ruinCorner, plateau, plateauRim, rocks};
}

}  // namespace stagegen
