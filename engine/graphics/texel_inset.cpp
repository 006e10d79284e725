#include "graphics/texel_inset.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Whether the edge from corner a to corner b is as many pixels long as texels.
bool edgeOneToOne(const Vec2 (&uv)[4], const Vec2 (&pixels)[4], int a, int b, float texelsWide,
                  float texelsHigh) {
    const Vec2 texels{(uv[b].x - uv[a].x) * texelsWide, (uv[b].y - uv[a].y) * texelsHigh};
    return std::fabs(length(pixels[b] - pixels[a]) - length(texels)) < 0.01f;
}

bool onWholePixels(const Vec2 (&pixels)[4]) {
    return std::all_of(std::begin(pixels), std::end(pixels), [](Vec2 p) {
        return std::fabs(p.x - std::round(p.x)) < 0.01f && std::fabs(p.y - std::round(p.y)) < 0.01f;
    });
}

}  // namespace

void insetToTexelCentres(Vec2 (&uv)[4], const Vec2 (&pixels)[4], float texelsWide,
                         float texelsHigh) {
    if (onWholePixels(pixels) && edgeOneToOne(uv, pixels, 0, 1, texelsWide, texelsHigh) &&
        edgeOneToOne(uv, pixels, 1, 2, texelsWide, texelsHigh)) {
        return;
    }
    float* xs[4] = {&uv[0].x, &uv[1].x, &uv[2].x, &uv[3].x};
    float* ys[4] = {&uv[0].y, &uv[1].y, &uv[2].y, &uv[3].y};
    insetAxis(xs, texelsWide);
    insetAxis(ys, texelsHigh);
}

}  // namespace loom
