#pragma once

#include "base/geometry.h"

namespace loom {
class Node;
}

// Layout rules the screens share.
namespace ScreenLayout {

// rx = W / 320 and ry = H / 568, each replaced by its reciprocal above 1.
loom::Vec2 scaleRatio();
// The node's bounding-box size; zero for a missing node (its picture failed to load).
loom::Size boxSize(const loom::Node* node);
// The centre of the visible area.
loom::Vec2 visibleCenter();

}  // namespace ScreenLayout
