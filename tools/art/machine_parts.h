#pragma once

#include <cairo.h>

#include "colour.h"

// Parts the enemy craft and the bosses are built from. All craft face down the screen:
// noses and guns towards larger y, engines at the top.
namespace art {

struct CraftColours {
    Rgb hull;      // main plating
    Rgb accent;    // stripes, wing tips, canopy rims
    Rgb glass;     // canopies and sensors
    int trim = 0;  // the pattern the hull wears, 0 (plain) to 4, so same-shaped craft differ
};

// The colours of enemy craft number `name` (1..15).
CraftColours craftColours(int name);

// A gun turret: round base of radius r with a barrel pointing down and a dark muzzle port.
void turret(cairo_t* cr, double x, double y, double r, const CraftColours& c);

// A thruster nozzle at the top of a craft with its exhaust glow above it.
void engine(cairo_t* cr, double x, double y, double r);

// A glossy canopy dome.
void canopy(cairo_t* cr, double x, double y, double rx, double ry, const CraftColours& c);

// A red warning light (the craft's "eye").
void sensor(cairo_t* cr, double x, double y, double r);

// Paints the craft's trim pattern inside the hull outline `hull` (a copy of the hull's path,
// taken before shading consumed it) between heights y0 and y1 around the centre line cx, and
// redraws the outline over it.
void paintTrim(cairo_t* cr, const cairo_path_t* hull, double cx, double y0, double y1,
               const CraftColours& c, double outlineWidth);

// Panel lines: a thin darker stroke of the current path.
void panelLine(cairo_t* cr, Rgb hull);

}  // namespace art
