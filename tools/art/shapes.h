#pragma once

#include <cairo.h>

#include <initializer_list>

#include "colour.h"

namespace art {

struct Pt {
    double x = 0, y = 0;
};

constexpr double kPi = 3.14159265358979323846;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygonPath(cairo_t* cr, std::initializer_list<Pt> points);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn);

// Fills the current path with `base` shaded light at y0 to dark at y1, then outlines it.
// The path is consumed.
void shade(cairo_t* cr, Rgb base, double y0, double y1, double outlineWidth = 1.0,
           Rgb outline = kInk);

// Like shade, but lit from a point: a radial gradient centred at (lx, ly) of radius r.
void shadeRound(cairo_t* cr, Rgb base, double lx, double ly, double r, double outlineWidth = 1.0,
                Rgb outline = kInk);

// A soft radial glow: colour at the centre fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// An elliptical glow of radii rx, ry, for glows that must fade out inside a wide, low frame.
void glowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha);

// A white sheen ellipse, the "anime shine" on rounded parts.
void sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

// Fills the current path with a flat colour (consumed).
void fillFlat(cairo_t* cr, Rgb c, double alpha = 1.0);

// Strokes the current path with a flat colour (consumed).
void strokeFlat(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

}  // namespace art
