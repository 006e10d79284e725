#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace stagegen {

using TilePainter = std::function<void(cairo_t*)>;

// Draws each painter into its own square of `tilePixels` (clipped to it, origin at its
// top-left), `columns` to a row, and writes NAME.png and NAME.tsx into `dir`. Returns an
// empty string or the reason.
std::string writeTileset(const std::string& dir, const std::string& name, int tilePixels,
                         int columns, const std::vector<TilePainter>& painters);

}  // namespace stagegen
