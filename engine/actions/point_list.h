#pragma once

#include <vector>

#include "base/geometry.h"
#include "base/ref.h"

namespace loom {

// A shared list of points: spline moves read it every step, so whoever shifts
// the points moves every node following it.
class PointList : public Ref {
public:
    static PointList* create(size_t reserve = 0);
    std::vector<Vec2>& points() { return points_; }
    const std::vector<Vec2>& points() const { return points_; }

private:
    PointList() = default;
    std::vector<Vec2> points_;
};

}  // namespace loom
