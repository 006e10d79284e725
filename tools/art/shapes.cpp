/*
 * Supplies the path builders and paint helpers that the drawing code shares. Builders such as
 * roundedRect and starPath only add a closed outline to the context; a paint helper then fills or
 * strokes it and leaves the path empty for the next shape. The glow functions are self-contained
 * and bring their own circle.
 */
#include "shapes.h"

#include <cmath>

namespace art {

// The radius is limited to half the shorter side, so a 54 by 20 box asked for 14 gets 10 and
// becomes a pill. Only the corners are drawn, as cairo joins successive arcs with straight lines.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Adds a unit circle under a scaled matrix. The matrix is restored before any stroke, so line
// width stays even all round. Neither radius may be zero, as cairo rejects such a scale.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void polygonPath(cairo_t* cr, std::initializer_list<Pt> points) {
    cairo_new_sub_path(cr);
    for (const Pt& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn points the first tip straight up when turn is 0. Even corners
        // are tips and odd ones notches, so 4 points give 8 corners 45 degrees apart.
        const double a = turn + kPi * i / points - kPi / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

static void strokeOutline(cairo_t* cr, double width, Rgb outline) {
    if (width > 0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    } else {
        // Without an outline the preserved path must still be dropped, or it would join the next
        // shape.
        cairo_new_path(cr);
    }
}

// y0 and y1 are positions in current coordinates, not fractions of the shape: from 18 to 60 the
// plain base colour falls at 36.9.
void shade(cairo_t* cr, Rgb base, double y0, double y1, double outlineWidth, Rgb outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, lighten(base, 0.45));
    addStop(p, 0.45, base);
    addStop(p, 1, darken(base, 0.3));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so only ours is released here.
    cairo_pattern_destroy(p);
    strokeOutline(cr, outlineWidth, outline);
}

void shadeRound(cairo_t* cr, Rgb base, double lx, double ly, double r, double outlineWidth,
                Rgb outline) {
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, r * 0.05, lx, ly, r);
    addStop(p, 0, lighten(base, 0.5));
    addStop(p, 0.5, base);
    addStop(p, 1, darken(base, 0.35));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeOutline(cr, outlineWidth, outline);
}

// Expects an empty path, since the arc would connect to an open one and the fill would include it.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    if (r <= 0 || alpha <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, c, alpha);
    addStop(p, 0.4, c, alpha * 0.55);
    addStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void glowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squashes a circle of radius rx to the height ry, so rx must not be zero.
    cairo_scale(cr, 1, ry / rx);
    glow(cr, 0, 0, rx, c, alpha);
    cairo_restore(cr);
}

void sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipsePath(cr, cx, cy, rx, ry);
    fillFlat(cr, kWhite, alpha);
}

void fillFlat(cairo_t* cr, Rgb c, double alpha) {
    setColour(cr, c, alpha);
    cairo_fill(cr);
}

void strokeFlat(cairo_t* cr, Rgb c, double width, double alpha) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace art
