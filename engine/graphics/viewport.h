#pragma once

namespace loom {

// A rectangle of output pixels, origin top-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The largest drawing surface side taken, in pixels: GL ES implementations cap their
// viewports about here, and sizes up to it cannot overflow the fitting below.
inline constexpr int kMaxSurfaceSide = 16384;

// The largest centred area of an output with the shape shapeW x shapeH: the frame
// scaled to fill the output, letterboxed where the output's shape differs.
PixelRect fitCentred(int outputW, int outputH, int shapeW, int shapeH);

}  // namespace loom
