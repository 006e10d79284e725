#pragma once

#include <cairo.h>

#include <string_view>

#include "preview.h"

namespace art {

// Places frames on a review mock-up the way the game does: in points, y up from the bottom of a
// screen whose left edge is at originX, each frame centred on its position.
class Mockup {
public:
    Mockup(cairo_t* cr, const FrameLookup& find, double originX, double screenH)
        : cr_(cr), find_(find), originX_(originX), screenH_(screenH) {}

    // Turned clockwise by `degrees` and scaled by `scale`, as a sprite would be.
    void put(std::string_view name, double x, double y, double degrees = 0, double scale = 1);
    // Anchored at its left-middle point instead of its centre.
    void putLeft(std::string_view name, double x, double y);
    // Darkens the whole screen, as the overlays' colour layers do.
    void dim(double alpha, double screenW);

    double widthOf(std::string_view name) const;
    double heightOf(std::string_view name) const;

private:
    const Frame* frame(std::string_view name) const;

    cairo_t* cr_;
    const FrameLookup& find_;
    double originX_, screenH_;
};

}  // namespace art
