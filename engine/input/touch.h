#pragma once

#include "base/geometry.h"

namespace loom {

// One touch, in design points (origin bottom-left of the window, y up).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getDelta() const { return location - previousLocation; }
};

}  // namespace loom
