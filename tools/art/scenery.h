#pragma once

#include <cairo.h>

namespace art {

constexpr double kColumnW = 320, kColumnH = 568;  // the tallest window, in points

// The game stacks three copies of an area's ground and moves the lowest to the top once it has
// left the window, so three copies less the overlaps always cover the tallest window.
constexpr double kGroundH = 288;

// Paints the plain ground of area 1 (grassland), 2 (desert) or 3 (snowy mountain) as a
// kColumnW x kGroundH picture whose top edge continues its bottom edge, so copies stack into an
// endless scroll. The landmarks lie on it as decor tiles.
void paintArea(cairo_t* cr, int area);

// A kColumnW x kColumnH view of an area with its ground and typical landmarks, for pictures
// of the area outside play.
void paintAreaView(cairo_t* cr, int area);

// The bright sky the menus stand on.
void paintSky(cairo_t* cr, double w, double h);

}  // namespace art
