#include "graphics/viewport.h"

#include <algorithm>
#include <cmath>

namespace loom {

PixelRect fitCentred(int outputW, int outputH, int shapeW, int shapeH) {
    if (shapeW <= 0 || shapeH <= 0) return {0, 0, outputW, outputH};
    const double aspect = static_cast<double>(shapeW) / shapeH;
    // In doubles until the result is known to fit the output, so no size overflows.
    double w = outputW;
    double h = std::round(w / aspect);
    if (h > outputH) {
        h = outputH;
        w = std::min<double>(outputW, std::round(h * aspect));
    }
    const auto wi = static_cast<int>(w);
    const auto hi = static_cast<int>(h);
    return {(outputW - wi) / 2, (outputH - hi) / 2, wi, hi};
}

}  // namespace loom
