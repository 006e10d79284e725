#include "graphics/texel_inset.h"

#include <algorithm>

namespace loom {

namespace {

// The corners' coordinates along one axis move towards their middle by half a texel.
void insetAxis(float* values[4], float texels) {
    float low = *values[0];
    float high = *values[0];
    for (int i = 1; i < 4; ++i) {
        low = std::min(low, *values[i]);
        high = std::max(high, *values[i]);
    }
    const float half = 0.5f / texels;
    if (high - low < 2 * half) return;
    for (int i = 0; i < 4; ++i) *values[i] += *values[i] == low ? half : -half;
}

}  // namespace

void insetToTexelCentres(Vec2 (&uv)[4], float texelsWide, float texelsHigh) {
    float* xs[4] = {&uv[0].x, &uv[1].x, &uv[2].x, &uv[3].x};
    float* ys[4] = {&uv[0].y, &uv[1].y, &uv[2].y, &uv[3].y};
    insetAxis(xs, texelsWide);
    insetAxis(ys, texelsHigh);
}

}  // namespace loom
