/*
 * Computes shared layout values from the window's current size on each call, so nothing is cached.
 */
#include "Screens/ScreenLayout.h"

#include "core/controller.h"
#include "core/node.h"

namespace {

constexpr float kReferenceWidth = 320.0f;
constexpr float kReferenceHeight = 568.0f;

// Keeps a positive ratio at or below 1, whichever side is larger: a window 640 wide gives 2 and so
// 0.5, and one 160 wide gives 0.5 directly.
float shrinkFactor(float ratio) {
    return ratio > 1.0f ? 1.0f / ratio : ratio;
}

}  // namespace

namespace ScreenLayout {

loom::Vec2 scaleRatio() {
    loom::Size win = loom::Controller::instance().getWinSize();
    return {shrinkFactor(win.width / kReferenceWidth), shrinkFactor(win.height / kReferenceHeight)};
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
