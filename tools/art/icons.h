#pragma once

#include <cairo.h>

#include "colour.h"

// Small white pictograms for icon buttons, each centred on (cx, cy) within a box of size s.
namespace art {

void speakerIcon(cairo_t* cr, double cx, double cy, double s, bool on);
void crownIcon(cairo_t* cr, double cx, double cy, double s);
void shareIcon(cairo_t* cr, double cx, double cy, double s);
void arrowIcon(cairo_t* cr, double cx, double cy, double s, bool pointsRight);

}  // namespace art
