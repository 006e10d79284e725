#pragma once

#include "base/geometry.h"

namespace loom {
class Node;
}

// Layout rules the screens share.
namespace ScreenLayout {

// designScaleRatio of the running window.
loom::Vec2 scaleRatio();
// The node's bounding-box size; zero for a missing node (its picture failed to load).
loom::Size boxSize(const loom::Node* node);
// The centre of the visible area.
loom::Vec2 visibleCenter();

}  // namespace ScreenLayout
