#pragma once

#include <cairo.h>

#include <vector>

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

// Strokes the current path twice, a wide ink line under a narrower body line, and clears it.
inline void inkedStroke(cairo_t* cr, Rgb ink, double inkWidth, Rgb body, double bodyWidth) {
    fill(cr, ink);
    cairo_set_line_width(cr, inkWidth);
    cairo_stroke_preserve(cr);
    fill(cr, body);
    cairo_set_line_width(cr, bodyWidth);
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

struct Point {
    double x, y;
};

// A smooth closed outline through `points` (a Catmull-Rom curve), for shapes that should
// read as grown rather than drawn with a ruler.
inline void smoothClosed(cairo_t* cr, const std::vector<Point>& points) {
    const size_t n = points.size();
    if (n < 3) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 0; i < n; ++i) {
        const Point& p0 = points[(i + n - 1) % n];
        const Point& p1 = points[i];
        const Point& p2 = points[(i + 1) % n];
        const Point& p3 = points[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

}  // namespace stagegen::paint
