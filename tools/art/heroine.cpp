/*
 * Paints the heroine with cairo from back to front, so later parts cover the joints of earlier
 * ones and the drawing order matters. drawHeroine turns flutter into a few offsets, then draws
 * jets, tails, legs, skirt, arms, blouse and head. Coordinates are points in the header's box,
 * with x = 17 as the centre line in both drawHeroine and twinTail. Paired parts multiply their
 * offsets by a side of -1 or +1 to mirror them.
 */
#include "heroine.h"

#include "colour.h"
#include "shapes.h"

namespace art {

namespace {

constexpr Rgb kHair = hex(0xff7eb6);
constexpr Rgb kSkin = hex(0xffd9c2);
constexpr Rgb kNavy = hex(0x2e3f8f);
constexpr Rgb kBlouse = hex(0xf4f7ff);
constexpr Rgb kRibbon = hex(0xff3b5c);
constexpr Rgb kBoot = hex(0x4b5bd6);
constexpr Rgb kJet = hex(0x5cf2ff);

// (x, y) is the middle of the flame's flat root, and length runs down to the tip. The white core
// is centred at 0.3 of the length with an equal vertical radius, so it spans the root to 0.6.
void jetFlame(cairo_t* cr, double x, double y, double length) {
    glow(cr, x, y + length * 0.5, length * 0.9, kJet, 0.55);
    cairo_move_to(cr, x - 2.2, y);
    cairo_curve_to(cr, x - 2, y + length * 0.6, x - 0.6, y + length, x, y + length);
    cairo_curve_to(cr, x + 0.6, y + length, x + 2, y + length * 0.6, x + 2.2, y);
    cairo_close_path(cr);
    fillFlat(cr, kJet, 0.9);
    ellipsePath(cr, x, y + length * 0.3, 1.0, length * 0.3);
    fillFlat(cr, kWhite);
}

// One twin tail from the side of the head, streaming down and out; `side` is -1 or +1.
void twinTail(cairo_t* cr, double side, double swing) {
    const double cx = 17;
    const double rootX = cx + side * 8.5, rootY = 9;
    // Positive swing pushes the tip outwards and down, negative pulls it in and up. For side +1,
    // swing 2 puts it at (32.5, 30.6) and swing -2 at (28.5, 27.4).
    const double tipX = cx + side * (13.5 + swing), tipY = 29 + swing * 0.8;
    cairo_move_to(cr, rootX - side * 1.5, rootY - 2);
    cairo_curve_to(cr, rootX + side * 6, rootY + 2, tipX + side * 1.5, tipY - 10, tipX, tipY);
    cairo_curve_to(cr, tipX - side * 2.5, tipY - 6, rootX + side * 1.0, rootY + 9, rootX - side * 1,
                   rootY + 5);
    cairo_close_path(cr);
    shade(cr, kHair, rootY, tipY, 0.8);
    // A strand line for the anime look.
    cairo_move_to(cr, rootX + side * 1.5, rootY + 2);
    cairo_curve_to(cr, rootX + side * 5, rootY + 6, tipX, tipY - 10, tipX - side * 0.8, tipY - 3);
    strokeFlat(cr, darken(kHair, 0.25), 0.5);
    // The bow that ties it.
    polygonPath(cr, {{rootX - side * 0.5, rootY},
                     {rootX + side * 3.2, rootY - 2.8},
                     {rootX + side * 3.2, rootY + 2.6}});
    shade(cr, kRibbon, rootY - 3, rootY + 3, 0.6);
}

}  // namespace

void drawHeroine(cairo_t* cr, int flutter) {
    const double cx = 17;
    // Any non-zero flutter gives the second frame.
    const double swing = flutter == 0 ? -2.0 : 2.0;
    const double flame = flutter == 0 ? 6.5 : 4.0;

    // Jets from the boots, under everything.
    jetFlame(cr, cx - 3.2, 33.5, flame);
    // The longer flame changes sides: 6.5 left and 5.0 right in frame 0, then 4.0 and 5.5. The
    // longest tip lands at 33.5 + 6.5 = 40, the bottom of the box.
    jetFlame(cr, cx + 3.2, 33.5, flame + (flutter == 0 ? -1.5 : 1.5));

    twinTail(cr, -1, swing);
    // twinTail measures swing outwards, so opposite signs make both tails sway the same way: right
    // in frame 0, left in frame 1.
    twinTail(cr, +1, -swing);

    // Legs and boots.
    for (double side : {-1.0, 1.0}) {
        const double x = cx + side * 3.2;
        roundedRect(cr, x - 1.6, 25, 3.2, 7, 1.4);
        shade(cr, kSkin, 25, 32, 0.7);
        roundedRect(cr, x - 2.1, 30.5, 4.2, 4, 1.6);
        shade(cr, kBoot, 30.5, 34.5, 0.7);
    }

    // Pleated skirt, fluttering between the two frames.
    const double hem = flutter == 0 ? 1.1 : -1.1;
    cairo_move_to(cr, cx - 5.5, 20.5);
    cairo_line_to(cr, cx + 5.5, 20.5);
    // Both corners add hem with the same sign, so the skirt shifts sideways without widening; the
    // opposite signs on the control heights tilt its lower edge.
    cairo_line_to(cr, cx + 8.5 + hem, 27);
    cairo_curve_to(cr, cx + 3, 28.5 - hem, cx - 3, 28.5 + hem, cx - 8.5 + hem, 27);
    cairo_close_path(cr);
    shade(cr, kNavy, 20.5, 28, 0.8);
    for (double px : {-4.0, -1.3, 1.3, 4.0}) {
        cairo_move_to(cr, cx + px * 0.7, 21.5);
        cairo_line_to(cr, cx + px * 1.35 + hem * 0.3, 27.3);
    }
    strokeFlat(cr, lighten(kNavy, 0.35), 0.45);

    // Arms held out a little, hands near the hips.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * 5, 14.5);
        cairo_curve_to(cr, cx + side * 8.5, 16, cx + side * 9.5, 19, cx + side * 9.8, 21.5);
        cairo_set_line_width(cr, 3.2);
        setColour(cr, kInk);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.9);
        setColour(cr, kBlouse);
        cairo_stroke(cr);
        cairo_arc(cr, cx + side * 9.8, 22, 1.3, 0, 2 * kPi);
        shade(cr, kSkin, 20.7, 23.3, 0.6);
    }

    // Blouse and the sailor collar flap across her back.
    roundedRect(cr, cx - 5.5, 12.5, 11, 9.5, 3);
    shade(cr, kBlouse, 12.5, 22, 0.8);
    polygonPath(cr, {{cx - 5.8, 12.8}, {cx + 5.8, 12.8}, {cx + 5.2, 18.2}, {cx - 5.2, 18.2}});
    shade(cr, kNavy, 12.8, 18.2, 0.7);
    cairo_move_to(cr, cx - 4.6, 17.2);
    cairo_line_to(cr, cx + 4.6, 17.2);
    strokeFlat(cr, kWhite, 0.5);
    // Ribbon ends showing over the shoulders.
    for (double side : {-1.0, 1.0}) {
        polygonPath(cr,
                    {{cx + side * 4.5, 12.5}, {cx + side * 7.4, 13.2}, {cx + side * 6.2, 16.4}});
        shade(cr, kRibbon, 12.5, 16.5, 0.55);
    }

    // Back of the head.
    cairo_arc(cr, cx, 8.2, 7.4, 0, 2 * kPi);
    shadeRound(cr, kHair, cx - 2.5, 4.5, 9.5, 0.9);
    // Hair parting and locks.
    cairo_move_to(cr, cx, 1.2);
    cairo_curve_to(cr, cx - 0.5, 5, cx + 0.5, 9, cx, 14.5);
    strokeFlat(cr, darken(kHair, 0.3), 0.55);
    cairo_move_to(cr, cx - 4.5, 3.5);
    cairo_curve_to(cr, cx - 6.5, 7, cx - 5.5, 11, cx - 4, 14);
    cairo_move_to(cr, cx + 4.5, 3.5);
    cairo_curve_to(cr, cx + 6.5, 7, cx + 5.5, 11, cx + 4, 14);
    strokeFlat(cr, darken(kHair, 0.22), 0.45);
    // The ring of light on the hair.
    cairo_arc(cr, cx - 0.5, 6.2, 5.0, kPi * 1.1, kPi * 1.55);
    strokeFlat(cr, kWhite, 1.1, 0.7);
}

}  // namespace art
