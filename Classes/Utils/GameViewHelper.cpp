/*
 * Answers layout questions from the controller's sizes. The scale rate uses the window size and is
 * cached, while the other checks measure the visible or frame size again on each call.
 */
#include "Utils/GameViewHelper.h"

#include "core/controller.h"

namespace {

constexpr loom::Size kBasePortrait{320, 480};
constexpr loom::Size kBaseLandscape{480, 320};
// The 32-bit float nearest to two thirds; a 2:3 screen is exactly this and does not count.
constexpr float kWideAspect = 0.6666667f;

// (0, 0) until the first call computes it.
loom::Vec2 gBGScaleRate;

}  // namespace

loom::Vec2 GameViewHelper::getBGScaleRate() {
    if (gBGScaleRate == loom::Vec2{}) {
        const loom::Size win = loom::Controller::instance().getWinSize();
        // A square window takes the landscape base. A 640 × 960 window gives (2, 2).
        const loom::Size base = win.width < win.height ? kBasePortrait : kBaseLandscape;
        gBGScaleRate = {win.width / base.width, win.height / base.height};
    }
    return gBGScaleRate;
}

bool GameViewHelper::isOrientationPortrait() {
    const loom::Size visible = loom::Controller::instance().getVisibleSize();
    return visible.height > visible.width;
}

bool GameViewHelper::isAspectRatioWidePortrait() {
    const loom::Size frame = loom::Controller::instance().getFrameSize();
    // Short over long makes the result independent of rotation: 768 × 1024 gives 0.75 and counts
    // as wide, 640 × 1136 gives about 0.56 and does not.
    const float ratio =
        frame.width < frame.height ? frame.width / frame.height : frame.height / frame.width;
    return ratio > kWideAspect;
}

bool GameViewHelper::isIphone4s() {
    const loom::Size frame = loom::Controller::instance().getFrameSize();
    return frame.height / frame.width == 1.5f;
}

void GameViewHelper::resetBGScaleRate() {
    gBGScaleRate = {};
}
