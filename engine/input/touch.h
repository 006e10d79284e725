#pragma once

#include "base/geometry.h"

namespace loom {

// Fingers down together are told apart by small numbers: a lone finger (or the
// mouse) is finger 0, and a new finger takes the lowest number not down.
constexpr int kMaxFingers = 10;

// One touch, in design points (origin bottom-left of the window, y up).
struct Touch {
    int id = 0;      // new for every touch that begins, so a source can tell its own
    int finger = 0;  // which finger it is, 0 .. kMaxFingers - 1
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getDelta() const { return location - previousLocation; }
};

}  // namespace loom
