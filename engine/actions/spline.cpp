/*
 * Evaluates a cardinal spline at a moment of its run: splinePoint turns the time into a segment
 * and a local time, then cardinal blends the four points around it.
 */
#include "actions/spline.h"

#include <algorithm>

namespace loom {

namespace {

// Cardinal spline through p1..p2 with outer controls p0 and p3, at local time u.
Vec2 cardinal(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float u) {
    const float s = (1.0f - tension) / 2.0f;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float b1 = s * (-u3 + 2.0f * u2 - u);
    const float b2 = s * (-u3 + u2) + (2.0f * u3 - 3.0f * u2 + 1.0f);
    const float b3 = s * (u3 - 2.0f * u2 + u) + (-2.0f * u3 + 3.0f * u2);
    const float b4 = s * (u3 - u2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4,
            p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

}  // namespace

Vec2 splinePoint(const std::vector<Vec2>& points, float tension, float t) {
    if (points.size() < 2) return points.front();
    const size_t segments = points.size() - 1;
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // With four points, t = 0.5 scales to 1.5, giving segment 1 and u = 0.5. At t = 1 it scales to
    // 3, and the min keeps segment 2, ending on the last point.
    const size_t seg = std::min(segments - 1, static_cast<size_t>(scaled));
    const float u = t >= 1.0f ? 1.0f : scaled - static_cast<float>(seg);
    auto at = [&](long i) {
        return points[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(segments)))];
    };
    const long s = static_cast<long>(seg);
    return cardinal(at(s - 1), at(s), at(s + 1), at(s + 2), tension, u);
}

}  // namespace loom
