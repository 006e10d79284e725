/*
 * Draws three boss ships with cairo, each into a frame of the same size. Later shapes cover
 * earlier ones, so each ship is built from the back: engines, hull and its details, then guns,
 * core and canopy. Coordinates are points with y growing downwards, mostly written as offsets from
 * the centre line kCx, so that a side of -1 or 1 mirrors a part.
 */
#include <cmath>
#include <string>

#include "families.h"
#include "machine_parts.h"
#include "shapes.h"

namespace art {

namespace {

constexpr double kW = 230, kH = 166;  // points
// The centre is at (115, 83); kMid is also the line the guns stand on.
constexpr double kCx = kW / 2, kMid = kH / 2;

// The main guns sit in three pairs across the middle line; the game fires from those places.
void mainGuns(cairo_t* cr, const CraftColours& c) {
    // The fractions mirror around 0.5, which puts the guns at x 34.5, 48.3, 108.1, 121.9, 181.7
    // and 195.5. As all bosses share kW and kH, the places are the same on each.
    for (double fx : {0.15, 0.21, 0.47, 0.53, 0.79, 0.85}) turret(cr, kW * fx, kMid, 7, c);
}

void core(cairo_t* cr, double y, double r, const CraftColours& c) {
    // Built from the outside in: for r = 10 a hull-coloured collar of radius 14, the glow, the red
    // disc of 10 and a pale centre of 4.5. The highlights sit up and to the left.
    cairo_arc(cr, kCx, y, r + 4, 0, 2 * kPi);
    shadeRound(cr, darken(c.hull, 0.2), kCx - r * 0.4, y - r * 0.4, r * 1.6, 1.4);
    glow(cr, kCx, y, r * 1.8, hex(0xff2f5a), 0.55);
    cairo_arc(cr, kCx, y, r, 0, 2 * kPi);
    shadeRound(cr, hex(0xff3b5c), kCx - r * 0.35, y - r * 0.35, r * 1.2, 1.0);
    cairo_arc(cr, kCx, y, r * 0.45, 0, 2 * kPi);
    fillFlat(cr, hex(0xffe3ea));
    sheen(cr, kCx - r * 0.35, y - r * 0.4, r * 0.3, r * 0.2, 0.9);
}

// The ink around a boss's hull: at half opacity, when it blinks under fire, the outline keeps
// its shape on the ground.
constexpr double kHullOutline = 3.0;

// Grassland: a broad violet battle-wing with a crest of engines, far in hue from the grass,
// the fields and the river it crosses.
void violetWing(cairo_t* cr) {
    const CraftColours c{hex(0x8a3cc8), hex(0xffd23f), hex(0x7fe3ff)};
    for (double x : {-70.0, -40.0, 40.0, 70.0}) engine(cr, kCx + x, 22, 7);
    engine(cr, kCx, 14, 9);
    // The outline starts at the bottom tip, climbs the right side to the notch at the top and
    // comes down the left. Each right-hand point has a twin on the left, so a change to one needs
    // the same change to the other.
    polygonPath(cr, {{kCx, 160},
                     {kCx + 60, 128},
                     {kCx + 112, 110},
                     {kCx + 114, 56},
                     {kCx + 88, 26},
                     {kCx + 30, 36},
                     {kCx, 14},
                     {kCx - 30, 36},
                     {kCx - 88, 26},
                     {kCx - 114, 56},
                     {kCx - 112, 110},
                     {kCx - 60, 128}});
    shade(cr, c.hull, 14, 160, kHullOutline);
    for (double side : {-1.0, 1.0}) {
        polygonPath(cr, {{kCx + side * 114, 56},
                         {kCx + side * 112, 110},
                         {kCx + side * 100, 104},
                         {kCx + side * 100, 58}});
        fillFlat(cr, c.accent);
        cairo_move_to(cr, kCx + side * 28, 112);
        cairo_line_to(cr, kCx + side * 104, 100);
        cairo_move_to(cr, kCx + side * 30, 50);
        cairo_line_to(cr, kCx + side * 96, 40);
        panelLine(cr, c.hull);
        // The plate's centre is mirrored and half its width then taken off, since the rectangle
        // starts at its left edge: x runs from 159 to 195 on the right and from 35 to 71 on the
        // left.
        roundedRect(cr, kCx + side * 62 - 18, kMid - 14, 36, 28, 8);
        shade(cr, darken(c.hull, 0.15), kMid - 14, kMid + 14, 1.2);
    }
    roundedRect(cr, kCx - 22, 30, 44, 118, 18);
    shade(cr, lighten(c.hull, 0.15), 30, 148, 1.6);
    // Comes after the long spine, which would otherwise cover this plate for the middle pair of
    // guns.
    roundedRect(cr, kCx - 22, kMid - 14, 44, 28, 8);
    shade(cr, darken(c.hull, 0.15), kMid - 14, kMid + 14, 1.2);
    mainGuns(cr, c);
    core(cr, 126, 11, c);
    canopy(cr, kCx, 50, 9, 7, c);
}

// Desert: a scarlet-armoured crab walker with claws reaching down the screen, redder and
// deeper than the sand, dunes and cliffs.
void duneCrab(cairo_t* cr) {
    const CraftColours c{hex(0xc8302a), hex(0xffb02e), hex(0x7fe3ff)};
    for (double x : {-50.0, 50.0}) engine(cr, kCx + x, 18, 8);
    for (double side : {-1.0, 1.0}) {
        // Legs.
        for (int k = 0; k < 3; ++k) {
            // The legs start at y 50, 72 and 94, with knees at 38, 70 and 102 and feet at 58, 88
            // and 118, so they spread further apart towards the feet.
            const double y = 50 + k * 22;
            cairo_move_to(cr, kCx + side * 70, y);
            cairo_line_to(cr, kCx + side * 106, y - 12 + k * 10);
            cairo_line_to(cr, kCx + side * 112, y + 8 + k * 8);
            // Ink 7 wide under colour 4.5 wide leaves a dark edge of 1.25 on each side; the path
            // is laid again for the second stroke.
            strokeFlat(cr, kInk, 7);
            cairo_move_to(cr, kCx + side * 70, y);
            cairo_line_to(cr, kCx + side * 106, y - 12 + k * 10);
            cairo_line_to(cr, kCx + side * 112, y + 8 + k * 8);
            strokeFlat(cr, darken(c.hull, 0.25), 4.5);
        }
        // Claw.
        cairo_move_to(cr, kCx + side * 40, 120);
        // The first curve swings outwards to the claw's tip, the second comes back along its inner
        // edge.
        cairo_curve_to(cr, kCx + side * 70, 128, kCx + side * 66, 160, kCx + side * 44, 164);
        cairo_curve_to(cr, kCx + side * 52, 150, kCx + side * 46, 140, kCx + side * 30, 138);
        cairo_close_path(cr);
        shade(cr, c.accent, 120, 164, 1.6);
        cairo_move_to(cr, kCx + side * 34, 130);
        cairo_curve_to(cr, kCx + side * 20, 146, kCx + side * 24, 158, kCx + side * 32, 162);
        strokeFlat(cr, kInk, 4);
        cairo_move_to(cr, kCx + side * 34, 130);
        cairo_curve_to(cr, kCx + side * 20, 146, kCx + side * 24, 158, kCx + side * 32, 162);
        strokeFlat(cr, c.accent, 2.2);
    }
    // Drawn after the legs and claws so that the body hides where they begin.
    ellipsePath(cr, kCx, kMid, 104, 52);
    shadeRound(cr, c.hull, kCx - 30, kMid - 30, 110, kHullOutline);
    for (double r : {80.0, 56.0}) {
        ellipsePath(cr, kCx, kMid - 4, r, r * 0.48);
        panelLine(cr, c.hull);
    }
    ellipsePath(cr, kCx, kMid, 104, 52);
    // The clip keeps the ribs inside the body. It must be undone before the guns, core and canopy,
    // which would be cut by it too.
    cairo_save(cr);
    cairo_clip(cr);
    for (double x = -100; x <= 100; x += 25) {
        cairo_move_to(cr, kCx + x, kMid - 60);
        // The ribs spread towards the bottom: the one starting 100 from the centre ends 110 from
        // it, while the middle one stays upright.
        cairo_line_to(cr, kCx + x * 1.1, kMid + 60);
    }
    strokeFlat(cr, darken(c.hull, 0.12), 0.8);
    cairo_restore(cr);
    mainGuns(cr, c);
    core(cr, kMid + 30, 10, c);
    canopy(cr, kCx, kMid - 28, 12, 7, c);
}

// Snowy mountain: a crystal warship of deep-blue facets, saturated so that it still reads on
// the snow at the half opacity a ship under fire blinks to.
void frostCrystal(cairo_t* cr) {
    const CraftColours c{hex(0x3f78d8), hex(0x6a2cf0), hex(0xc8efff)};
    for (double x : {-60.0, 0.0, 60.0}) engine(cr, kCx + x, 18, 7);
    // y0 and y1 give the top and bottom of the shading, and in these calls match the facet's own
    // highest and lowest points.
    auto facet = [&](std::initializer_list<Pt> pts, Rgb col, double y0, double y1) {
        polygonPath(cr, pts);
        shade(cr, col, y0, y1, kHullOutline * 0.8);
    };
    for (double side : {-1.0, 1.0}) {
        facet({{kCx + side * 40, 40},
               {kCx + side * 115, 66},
               {kCx + side * 104, 118},
               {kCx + side * 48, 110}},
              lighten(c.hull, 0.1), 40, 118);
        facet({{kCx + side * 115, 66}, {kCx + side * 126, 30}, {kCx + side * 96, 58}}, c.accent, 30,
              66);
        facet({{kCx + side * 104, 118}, {kCx + side * 112, 150}, {kCx + side * 86, 116}}, c.accent,
              116, 150);
        cairo_move_to(cr, kCx + side * 48, 76);
        cairo_line_to(cr, kCx + side * 108, 92);
        panelLine(cr, c.hull);
    }
    facet({{kCx, 164}, {kCx + 44, 120}, {kCx + 50, 44}, {kCx, 12}, {kCx - 50, 44}, {kCx - 44, 120}},
          c.hull, 12, 164);
    facet({{kCx, 150}, {kCx + 22, 118}, {kCx, 100}, {kCx - 22, 118}}, c.accent, 100, 150);
    polygonPath(cr, {{kCx, 12}, {kCx + 50, 44}, {kCx, 62}, {kCx - 50, 44}});
    fillFlat(cr, kWhite, 0.35);
    // One bar from x 11 to 219 lies under all six guns; it follows the hull facets, which would
    // hide its middle.
    roundedRect(cr, kCx - 104, kMid - 11, 208, 22, 10);
    shade(cr, darken(c.hull, 0.2), kMid - 11, kMid + 11, 1.4);
    mainGuns(cr, c);
    core(cr, 124, 10, c);
    canopy(cr, kCx, 44, 10, 7, c);
}

}  // namespace

FrameList drawBosses() {
    FrameList frames;
    frames.push_back(makeFrame("main_boss_1.png", kW, kH, violetWing));
    frames.push_back(makeFrame("main_boss_2.png", kW, kH, duneCrab));
    frames.push_back(makeFrame("main_boss_3.png", kW, kH, frostCrystal));
    return frames;
}

}  // namespace art
