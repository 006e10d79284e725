/*
 * Fits a shape into an output at full width, or at full height when that is too tall.
 */
#include "graphics/viewport.h"

#include <algorithm>
#include <cmath>

namespace loom {

PixelRect fitCentred(int outputW, int outputH, int shapeW, int shapeH) {
    if (shapeW <= 0 || shapeH <= 0) return {0, 0, outputW, outputH};
    const double aspect = static_cast<double>(shapeW) / shapeH;
    int w = outputW;
    int h = static_cast<int>(std::lround(w / aspect));
    // 1000x500 with shape 4x3: h = 750 overflows, giving 667x500 at x = 166.
    if (h > outputH) {
        h = outputH;
        w = std::min(outputW, static_cast<int>(std::lround(h * aspect)));
    }
    return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

}  // namespace loom
