/*
 * Draws button pictograms as cairo paths on a grid of tenths of the requested size, so shapes and
 * line widths scale together. Each icon lays dark ink down first and a narrower or filled light
 * shape over it, which leaves a rim that keeps it readable on any button colour. Closed white
 * shapes share inkedWhite; open lines are stroked twice instead.
 */
#include "icons.h"

#include "shapes.h"

namespace art {

namespace {

// White shape with the ink outline under it.
void inkedWhite(cairo_t* cr, double outline) {
    // Needs the shape as the current path. The stroke must preserve it for the fill, which then
    // hides the inner half of the ink, leaving outline / 2 visible outside.
    setColour(cr, kInk);
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
    fillFlat(cr, kWhite);
}

}  // namespace

void speakerIcon(cairo_t* cr, double cx, double cy, double s, bool on) {
    const double u = s / 10;
    polygonPath(cr, {{cx - 4.5 * u, cy - 1.6 * u},
                     {cx - 2.5 * u, cy - 1.6 * u},
                     {cx + 0.5 * u, cy - 4 * u},
                     {cx + 0.5 * u, cy + 4 * u},
                     {cx - 2.5 * u, cy + 1.6 * u},
                     {cx - 4.5 * u, cy + 1.6 * u}});
    inkedWhite(cr, 1.6 * u);
    if (on) {
        for (double r : {2.2, 4.0}) {
            // Starting a new subpath keeps cairo_arc from joining the wave to an earlier point
            // with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + 0.8 * u, cy, r * u, -0.9, 0.9);
            strokeFlat(cr, kInk, 2.0 * u);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + 0.8 * u, cy, r * u, -0.9, 0.9);
            strokeFlat(cr, kWhite, 0.9 * u);
        }
    } else {
        // Both bars go into each pass, so no ink crosses the red where they meet.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, cx + 2 * u, cy - 2 * u);
            cairo_line_to(cr, cx + 5 * u, cy + 2 * u);
            cairo_move_to(cr, cx + 5 * u, cy - 2 * u);
            cairo_line_to(cr, cx + 2 * u, cy + 2 * u);
            strokeFlat(cr, pass == 0 ? kInk : hex(0xff4f6a), pass == 0 ? 2.2 * u : 1.1 * u);
        }
    }
}

void crownIcon(cairo_t* cr, double cx, double cy, double s) {
    const double u = s / 10;
    polygonPath(cr, {{cx - 4.5 * u, cy + 3 * u},
                     {cx - 5 * u, cy - 3 * u},
                     {cx - 2.2 * u, cy},
                     {cx, cy - 4 * u},
                     {cx + 2.2 * u, cy},
                     {cx + 5 * u, cy - 3 * u},
                     {cx + 4.5 * u, cy + 3 * u}});
    setColour(cr, kInk);
    cairo_set_line_width(cr, 1.6 * u);
    cairo_stroke_preserve(cr);
    fillFlat(cr, hex(0xffd84a));
    for (double x : {-2.2, 0.0, 2.2}) {
        cairo_arc(cr, cx + x * u, cy + 1.4 * u, 0.6 * u, 0, 2 * kPi);
        fillFlat(cr, hex(0xff4f6a));
    }
}

void shareIcon(cairo_t* cr, double cx, double cy, double s) {
    const double u = s / 10;
    const Pt a{cx + 3 * u, cy - 3 * u}, b{cx - 3 * u, cy}, c{cx + 3 * u, cy + 3 * u};
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, c.x, c.y);
        strokeFlat(cr, pass == 0 ? kInk : kWhite, pass == 0 ? 2.2 * u : 1.0 * u);
    }
    // The nodes come after the links to cover their ends and the bend at b.
    for (const Pt& p : {a, b, c}) {
        cairo_arc(cr, p.x, p.y, 1.7 * u, 0, 2 * kPi);
        inkedWhite(cr, 1.2 * u);
    }
}

void arrowIcon(cairo_t* cr, double cx, double cy, double s, bool pointsRight) {
    // Only x uses the signed unit, so a left arrow is a mirror image: at s = 20 its tip moves from
    // cx + 8 to cx - 8. Heights and the line width use v, which stays positive for a positive s.
    const double u = (pointsRight ? 1 : -1) * s / 10;
    const double v = s / 10;
    polygonPath(cr, {{cx + 4 * u, cy},
                     {cx - 1 * u, cy - 4.5 * v},
                     {cx - 1 * u, cy - 2 * v},
                     {cx - 4 * u, cy - 2 * v},
                     {cx - 4 * u, cy + 2 * v},
                     {cx - 1 * u, cy + 2 * v},
                     {cx - 1 * u, cy + 4.5 * v}});
    inkedWhite(cr, 1.4 * v);
}

}  // namespace art
