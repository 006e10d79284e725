#pragma once

#include <vector>

#include "base/geometry.h"

namespace loom {

// Where a cardinal-spline move through `points` stands at time `t` (0 to 1) of its run:
// each segment takes an equal share of the time and the end points double as their own
// outer control points. Tension 0 gives the Catmull–Rom curve. Needs at least one point.
Vec2 splinePoint(const std::vector<Vec2>& points, float tension, float t);

}  // namespace loom
