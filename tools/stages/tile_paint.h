#pragma once

#include <cairo.h>

// Small drawing helpers shared by the tilesets' painters.
namespace stagegen::paint {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

inline void fill(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

inline void outlined(cairo_t* cr, Rgb body, Rgb line, double width = 1.2) {
    fill(cr, body);
    cairo_fill_preserve(cr);
    fill(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

inline void blob(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

inline void shadow(cairo_t* cr, double cx, double cy, double rx) {
    blob(cr, cx, cy, rx, rx * 0.3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
}

}  // namespace stagegen::paint
