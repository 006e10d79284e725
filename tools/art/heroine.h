#pragma once

#include <cairo.h>

namespace art {

constexpr double kHeroineWidth = 34;   // points
constexpr double kHeroineHeight = 40;  // points

// The heroine seen from behind, flying up the screen, in a kHeroineWidth x kHeroineHeight box.
// `flutter` 0 or 1 swaps the set of her twin tails, skirt and jet flames.
void drawHeroine(cairo_t* cr, int flutter);

}  // namespace art
