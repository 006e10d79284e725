#pragma once

#include <cairo.h>

#include <string_view>

#include "colour.h"

namespace art {

struct TextStyle {
    double size = 16;         // em size in points
    Rgb top = kWhite;         // fill at the top of the glyphs
    Rgb bottom = kWhite;      // fill at the bottom (a vertical gradient)
    Rgb outline = kInk;       // drawn first, under the fill
    double outlineWidth = 0;  // total stroke width in points; 0 for none
    double maxWidth = 0;      // shrink the size so the text fits this width; 0 for no limit
    double shadow = 0;        // drop-shadow offset in points; 0 for none
    bool fromLeft = false;    // cx is the left edge instead of the centre
};

// Draws one line of text in the bundled bold sans face, centred on (cx, cy) (or starting at cx).
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);

// The width the text would take at `size`.
double textWidth(cairo_t* cr, std::string_view text, double size);

}  // namespace art
