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

// The largest centred area of an output with the shape shapeW x shapeH: the frame
// scaled to fill the output, letterboxed where the output's shape differs.
PixelRect fitCentred(int outputW, int outputH, int shapeW, int shapeH);

}  // namespace loom
