#pragma once

#include <cairo.h>

namespace art {

constexpr double kColumnW = 320, kColumnH = 568;  // one stage background, in points

// Paints area 1 (grassland), 2 (desert) or 3 (snowy mountain) as a kColumnW x kColumnH column
// whose top edge continues its bottom edge, so copies stack into an endless scroll.
void paintArea(cairo_t* cr, int area);

// The bright sky the menus stand on.
void paintSky(cairo_t* cr, double w, double h);

}  // namespace art
