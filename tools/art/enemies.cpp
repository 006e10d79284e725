/*
 * Draws the enemy craft: three designs for each of three sizes, reused in turn over the craft
 * numbers, with the number choosing the colours. A design paints back to front with its nose
 * towards the bottom of the frame, so a later part covers an earlier one and moving a call changes
 * what is visible. Coordinates are points written for one frame size, so changing a size constant
 * does not rescale the drawing. drawEnemies picks the design, and craft adds the colours and file
 * name and has makeFrame run it.
 */
#include <cmath>
#include <string>

#include "families.h"
#include "machine_parts.h"
#include "shapes.h"

namespace art {

namespace {

constexpr double kSmall = 36;                   // drones: square frames
constexpr double kMediumW = 64, kMediumH = 58;  // gunships
constexpr double kLargeW = 120, kLargeH = 104;  // carriers

// The ink around each craft's silhouette, heavy enough to keep the shape when a hit blinks the
// craft to half opacity over a ground of the same brightness.
constexpr double kSmallOutline = 1.6, kMediumOutline = 2.0, kLargeOutline = 2.6;

// --- small drones -------------------------------------------------------------------------

void rotorDrone(cairo_t* cr, const CraftColours& c) {
    // Side mirrors the arm and rotor about the middle, x = 18, giving rotors at 6 and 30. The arm
    // is stroked twice: ink 1.8 + 2 * 1.6 = 5 wide, then hull colour 1.8 wide, which leaves 1.6 of
    // ink along both edges.
    for (double side : {-1.0, 1.0}) {
        const double x = 18 + side * 12;
        cairo_move_to(cr, 18, 17);
        cairo_line_to(cr, x, 12);
        strokeFlat(cr, kInk, 1.8 + 2 * kSmallOutline);
        cairo_move_to(cr, 18, 17);
        cairo_line_to(cr, x, 12);
        strokeFlat(cr, c.hull, 1.8);
        ellipsePath(cr, x, 12, 5.5, 5.5);
        shadeRound(cr, c.accent, x - 2, 10, 7, 0.8);
        ellipsePath(cr, x, 12, 8, 2.2);
        fillFlat(cr, kWhite, 0.45);
        cairo_arc(cr, x, 12, 1.2, 0, 2 * kPi);
        fillFlat(cr, kInk);
    }
    cairo_rectangle(cr, 16.6, 24, 2.8, 9);
    // The two numbers after the colour are the top and bottom of the shape, here 24 and 33, and
    // must move with it. The body drawn next reaches down to y = 28 and hides the upper part.
    shade(cr, darken(c.hull, 0.4), 24, 33, 0.7);
    cairo_arc(cr, 18, 18, 10, 0, 2 * kPi);
    shadeRound(cr, c.hull, 15, 14, 13, kSmallOutline);
    // Angles grow clockwise on screen because y points down, so this arc runs along the lower half
    // of the body.
    cairo_arc(cr, 18, 18, 6.5, 0.15 * kPi, 0.85 * kPi);
    strokeFlat(cr, c.accent, 1.6);
    canopy(cr, 18, 16, 4.5, 4, c);
    sensor(cr, 18, 24.5, 1.6);
}

void dartDrone(cairo_t* cr, const CraftColours& c) {
    engine(cr, 13, 6, 2.3);
    engine(cr, 23, 6, 2.3);
    // The nose comes first, at (18, 34), and the outline then goes round through the notch at (18,
    // 12). Left and right points mirror about x = 18, so paired x values add up to 36, as 34 and 2
    // do; the accent patches follow the same rule.
    polygonPath(cr, {{18, 34}, {34, 9}, {28, 6}, {18, 12}, {8, 6}, {2, 9}});
    shade(cr, c.hull, 6, 34, kSmallOutline);
    polygonPath(cr, {{34, 9}, {28, 6}, {26, 12}, {31, 13}});
    fillFlat(cr, c.accent);
    polygonPath(cr, {{2, 9}, {8, 6}, {10, 12}, {5, 13}});
    fillFlat(cr, c.accent);
    cairo_move_to(cr, 18, 14);
    cairo_line_to(cr, 18, 30);
    panelLine(cr, c.hull);
    canopy(cr, 18, 17, 3.2, 5.5, c);
    sensor(cr, 18, 27, 1.5);
}

void podDrone(cairo_t* cr, const CraftColours& c) {
    // The crossbar goes down first; its ends at x = 5 and 31 lie under the pods, which cover 3 to
    // 11 and 25 to 33.
    roundedRect(cr, 5, 14, 26, 6, 3);
    shade(cr, darken(c.hull, 0.1), 14, 20, 0.9);
    for (double side : {-1.0, 1.0}) {
        const double x = 18 + side * 11;
        engine(cr, x, 6.5, 2.2);
        roundedRect(cr, x - 4, 6, 8, 22, 4);
        shade(cr, c.accent, 6, 28, kSmallOutline);
        cairo_rectangle(cr, x - 0.9, 27, 1.8, 5);
        shade(cr, darken(c.hull, 0.4), 27, 32, 0.6);
    }
    cairo_arc(cr, 18, 19, 7, 0, 2 * kPi);
    shadeRound(cr, c.hull, 16, 16, 9, kSmallOutline);
    canopy(cr, 18, 18, 3.6, 3.6, c);
    sensor(cr, 18, 24, 1.4);
}

// --- medium gunships ----------------------------------------------------------------------

void wingGunship(cairo_t* cr, const CraftColours& c) {
    const double cx = 32;
    engine(cr, cx - 6, 8, 3.2);
    engine(cr, cx + 6, 8, 3.2);
    polygonPath(cr, {{cx, 50}, {62, 22}, {58, 15}, {cx + 8, 20}, {cx - 8, 20}, {6, 15}, {2, 22}});
    // The outline is copied before shading so that the trim can be given the same shape. Cairo
    // hands ownership of the copy to the caller, hence the destroy once the trim is painted.
    cairo_path_t* hull = cairo_copy_path(cr);
    shade(cr, c.hull, 15, 50, kMediumOutline);
    paintTrim(cr, hull, cx, 15, 50, c, kMediumOutline);
    cairo_path_destroy(hull);
    for (double side : {-1.0, 1.0}) {
        // Offsets times side make one list serve both wings; 30 and 26 land on the hull's own
        // corners, 62 and 58 on the right, 2 and 6 on the left.
        polygonPath(cr, {{cx + side * 30, 22}, {cx + side * 26, 15}, {cx + side * 22, 24}});
        fillFlat(cr, c.accent);
        turret(cr, cx + side * 17, 27, 4.2, c);
    }
    roundedRect(cr, cx - 7, 7, 14, 44, 7);
    shade(cr, lighten(c.hull, 0.1), 7, 51, kMediumOutline);
    cairo_move_to(cr, cx - 7, 34);
    cairo_line_to(cr, cx + 7, 34);
    panelLine(cr, c.hull);
    roundedRect(cr, cx - 2, 12, 4, 16, 2);
    fillFlat(cr, c.accent);
    canopy(cr, cx, 38, 4.5, 6, c);
    sensor(cr, cx, 48, 1.8);
}

void catamaran(cairo_t* cr, const CraftColours& c) {
    const double cx = 32;
    // The deck runs from x = 12 to 52, and the hulls painted over it cover 6 to 20 and 44 to 58,
    // so its ends do not show.
    roundedRect(cr, 12, 20, 40, 14, 5);
    shade(cr, darken(c.hull, 0.05), 20, 34, 1.1);
    for (double side : {-1.0, 1.0}) {
        const double x = cx + side * 19;
        engine(cr, x, 7, 3.4);
        roundedRect(cr, x - 7, 6, 14, 46, 7);
        shade(cr, c.hull, 6, 52, kMediumOutline);
        roundedRect(cr, x - 2.5, 10, 5, 24, 2.5);
        fillFlat(cr, c.accent);
        turret(cr, x, 42, 4.5, c);
    }
    cairo_arc(cr, cx, 27, 9, 0, 2 * kPi);
    shadeRound(cr, lighten(c.hull, 0.1), cx - 3, 23, 11, 1.1);
    canopy(cr, cx, 26, 5, 4.5, c);
    sensor(cr, cx, 34, 1.8);
}

void crossGunship(cairo_t* cr, const CraftColours& c) {
    const double cx = 32, cy = 28;
    for (int k = 0; k < 4; ++k) {
        // The arms point along the diagonals. With y pointing down, k = 0 and 1 are the lower pair
        // and get turrets, while 2 and 3 are the upper pair and get engines.
        const double a = kPi / 4 + k * kPi / 2;
        const double x = cx + 20 * std::cos(a), y = cy + 19 * std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, x, y);
        strokeFlat(cr, kInk, 4.5 + 2 * kMediumOutline);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, x, y);
        strokeFlat(cr, darken(c.hull, 0.15), 4.5);
        if (y < cy) {
            engine(cr, x, y - 1, 3.2);
        } else {
            turret(cr, x, y - 2, 4.8, c);
        }
    }
    // Covers the inner ends of the arms: they reach about 19.5 from the centre, so some 4.5 shows
    // beyond this radius of 15.
    cairo_arc(cr, cx, cy, 15, 0, 2 * kPi);
    shadeRound(cr, c.hull, cx - 5, cy - 6, 19, kMediumOutline);
    cairo_arc(cr, cx, cy, 11, 0, 2 * kPi);
    strokeFlat(cr, c.accent, 2.2);
    canopy(cr, cx, cy - 2, 5.5, 5, c);
    sensor(cr, cx, cy + 8, 2.0);
}

// --- large carriers -----------------------------------------------------------------------

void deckCarrier(cairo_t* cr, const CraftColours& c) {
    const double cx = 60;
    for (double x : {-30.0, -12.0, 12.0, 30.0}) engine(cr, cx + x, 10, 5);
    polygonPath(cr, {{cx - 22, 101},
                     {cx + 22, 101},
                     {cx + 50, 60},
                     {cx + 54, 16},
                     {cx + 40, 8},
                     {cx - 40, 8},
                     {cx - 54, 16},
                     {cx - 50, 60}});
    cairo_path_t* hull = cairo_copy_path(cr);
    shade(cr, c.hull, 8, 101, kLargeOutline);
    paintTrim(cr, hull, cx, 8, 101, c, kLargeOutline);
    cairo_path_destroy(hull);
    // Flight deck with its runway lights.
    polygonPath(cr, {{cx - 12, 92}, {cx + 12, 92}, {cx + 16, 18}, {cx - 16, 18}});
    shade(cr, darken(c.hull, 0.55), 18, 92, 1.0);
    for (int i = 0; i < 7; ++i) {
        // Lights start at 24, 34 and so on to 84; the last one ends at 88.5, inside the deck's
        // edge at 92.
        const double y = 24 + i * 10;
        cairo_rectangle(cr, cx - 1.2, y, 2.4, 4.5);
        fillFlat(cr, hex(0xfff07a));
    }
    for (double side : {-1.0, 1.0}) {
        polygonPath(cr, {{cx + side * 50, 60},
                         {cx + side * 54, 16},
                         {cx + side * 46, 14},
                         {cx + side * 44, 58}});
        fillFlat(cr, c.accent);
        turret(cr, cx + side * 32, 30, 7, c);
        turret(cr, cx + side * 32, 58, 7, c);
        turret(cr, cx + side * 22, 82, 5.5, c);
    }
    // Bridge tower on the deck's edge.
    roundedRect(cr, cx + 18, 36, 10, 18, 3);
    shade(cr, lighten(c.hull, 0.1), 36, 54, 1.0);
    canopy(cr, cx + 23, 42, 3, 2.5, c);
    sensor(cr, cx, 97, 2.5);
}

void fortressCarrier(cairo_t* cr, const CraftColours& c) {
    const double cx = 60, cy = 54;
    for (double x : {-24.0, 0.0, 24.0}) engine(cr, cx + x, 8, 5.5);
    cairo_arc(cr, cx, cy, 48, 0, 2 * kPi);
    cairo_path_t* hull = cairo_copy_path(cr);
    shadeRound(cr, c.hull, cx - 16, cy - 18, 60, kLargeOutline);
    paintTrim(cr, hull, cx, 8, 100, c, kLargeOutline);
    cairo_path_destroy(hull);
    cairo_arc(cr, cx, cy, 40, 0, 2 * kPi);
    strokeFlat(cr, c.accent, 4);
    cairo_arc(cr, cx, cy, 40, 0, 2 * kPi);
    strokeFlat(cr, kInk, 0.6);
    for (int k = 0; k < 8; ++k) {
        // Starting at 22.5 degrees and going in steps of 45 keeps the turrets off the vertical and
        // horizontal centre lines. They stand on the accent band of radius 40, moved up by 3.
        const double a = kPi / 8 + k * kPi / 4;
        turret(cr, cx + 40 * std::cos(a), cy + 40 * std::sin(a) - 3, 6, c);
    }
    cairo_arc(cr, cx, cy, 22, 0, 2 * kPi);
    shadeRound(cr, darken(c.hull, 0.1), cx - 8, cy - 8, 26, 1.3);
    cairo_arc(cr, cx, cy, 14, 0, 2 * kPi);
    shadeRound(cr, c.accent, cx - 4, cy - 5, 16, 1.0);
    canopy(cr, cx, cy - 2, 7, 6, c);
    sensor(cr, cx, cy + 11, 2.4);
}

void wingCarrier(cairo_t* cr, const CraftColours& c) {
    const double cx = 60;
    for (double x : {-36.0, -18.0, 18.0, 36.0}) engine(cr, cx + x, 20, 4.5);
    polygonPath(cr, {{cx, 100},
                     {cx + 58, 40},
                     {cx + 56, 22},
                     {cx + 20, 30},
                     {cx, 14},
                     {cx - 20, 30},
                     {cx - 56, 22},
                     {cx - 58, 40}});
    cairo_path_t* hull = cairo_copy_path(cr);
    shade(cr, c.hull, 14, 100, kLargeOutline);
    paintTrim(cr, hull, cx, 14, 100, c, kLargeOutline);
    cairo_path_destroy(hull);
    for (double side : {-1.0, 1.0}) {
        polygonPath(cr, {{cx + side * 58, 40},
                         {cx + side * 56, 22},
                         {cx + side * 48, 24},
                         {cx + side * 50, 44}});
        fillFlat(cr, c.accent);
        cairo_move_to(cr, cx + side * 8, 40);
        cairo_line_to(cr, cx + side * 44, 36);
        panelLine(cr, c.hull);
        for (double d : {16.0, 30.0, 44.0}) turret(cr, cx + side * d, 42 - d * 0.1, 5.5, c);
    }
    roundedRect(cr, cx - 10, 18, 20, 70, 10);
    shade(cr, lighten(c.hull, 0.08), 18, 88, 1.3);
    roundedRect(cr, cx - 3, 24, 6, 30, 3);
    fillFlat(cr, c.accent);
    turret(cr, cx, 70, 6.5, c);
    canopy(cr, cx, 58, 5.5, 4.5, c);
    sensor(cr, cx, 91, 2.4);
}

using Design = void (*)(cairo_t*, const CraftColours&);

Frame craft(int name, const char* suffix, double w, double h, Design design) {
    const CraftColours colours = craftColours(name);
    // The lambda can refer to these locals because makeFrame runs it before returning. Number 4 in
    // medium becomes main_enemy_4_m.png.
    return makeFrame("main_enemy_" + std::to_string(name) + "_" + suffix + ".png", w, h,
                     [&](cairo_t* cr) { design(cr, colours); });
}

}  // namespace

FrameList drawEnemies() {
    static constexpr Design smalls[] = {rotorDrone, dartDrone, podDrone};
    static constexpr Design mediums[] = {wingGunship, catamaran, crossGunship};
    static constexpr Design larges[] = {deckCarrier, fortressCarrier, wingCarrier};
    FrameList frames;
    // Designs repeat every three numbers: 1, 4, 7 and 10 are rotorDrone. The 3 is the length of
    // the arrays and must change with them.
    for (int name = 1; name <= 10; ++name)
        frames.push_back(craft(name, "s", kSmall, kSmall, smalls[(name - 1) % 3]));
    for (int name = 1; name <= 10; ++name)
        frames.push_back(craft(name, "m", kMediumW, kMediumH, mediums[(name - 1) % 3]));
    for (int name = 1; name <= 15; ++name)
        frames.push_back(craft(name, "l", kLargeW, kLargeH, larges[(name - 1) % 3]));
    return frames;
}

}  // namespace art
