/*
 * Measures the running window and its nodes afresh on each call and keeps no state, so a screen
 * can lay itself out even when a picture failed to load.
 */
#include "Screens/ScreenLayout.h"

#include "Utils/DesignSize.h"
#include "core/controller.h"
#include "core/node.h"

namespace ScreenLayout {

loom::Vec2 scaleRatio() {
    return designScaleRatio(loom::Controller::instance().getWinSize());
}

loom::Size boxSize(const loom::Node* node) {
    return node ? node->getBoundingBox().size : loom::Size();
}

loom::Vec2 visibleCenter() {
    loom::Controller& controller = loom::Controller::instance();
    loom::Size visible = controller.getVisibleSize();
    return loom::Vec2(visible.width * 0.5f, visible.height * 0.5f);
}

}  // namespace ScreenLayout
