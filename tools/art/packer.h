#pragma once

#include <optional>
#include <vector>

namespace art {

struct PackSize {
    int w = 0, h = 0;
};

struct Placement {
    int x = 0, y = 0;
    bool rotated = false;  // stored turned 90 degrees clockwise: h wide, w tall
};

struct Packing {
    int width = 0, height = 0;
    std::vector<Placement> places;  // one per input size, in input order
};

// Packs rectangles into the atlas of least area (sides up to maxSide) that holds them all, with
// `padding` empty pixels between neighbours. Strips at least twice as tall as wide are always
// stored turned, so they lie along the short rows of effect frames instead of forcing a tall
// row of their own. Returns nothing when they do not fit.
std::optional<Packing> pack(const std::vector<PackSize>& sizes, int maxSide, int padding);

}  // namespace art
