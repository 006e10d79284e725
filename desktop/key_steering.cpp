#include "key_steering.h"

#include <algorithm>
#include <cmath>

#include "core/controller.h"
#include "core/touch_dispatcher.h"

namespace {

// The finger goes down in the middle of the screen, clear of every button of
// play, and may wander this far from it (the ship stops at the edges anyway).
constexpr float kFingerRoam = 4096.0f;

loom::Vec2 middleOfScreen() {
    const loom::Size win = loom::Controller::instance().getWinSize();
    return {win.width * 0.5f, win.height * 0.5f};
}

}  // namespace

void KeySteering::set(Source source, Control control, bool held) {
    held_[static_cast<int>(source)][control] = held;
}

void KeySteering::setStickX(float x) {
    stick_.x = std::clamp(x, -1.0f, 1.0f);
}

void KeySteering::setStickY(float y) {
    stick_.y = std::clamp(y, -1.0f, 1.0f);
}

void KeySteering::releaseAll(Source source) {
    for (bool& held : held_[static_cast<int>(source)]) held = false;
    if (source == Source::Pad) stick_ = {};
}

bool KeySteering::held(Control control) const {
    for (const auto& source : held_) {
        if (source[control]) return true;
    }
    return false;
}

bool KeySteering::stickOut() const {
    return stick_.length() > kStickDeadZone;
}

bool KeySteering::wantsFinger() const {
    for (Control c : {Left, Right, Up, Down, Fire}) {
        if (held(c)) return true;
    }
    return stickOut();
}

loom::Vec2 KeySteering::velocity() const {
    const float speed = kPointsPerTick * (held(Slow) ? kSlowFactor : 1.0f);
    loom::Vec2 keys{static_cast<float>(held(Right)) - static_cast<float>(held(Left)),
                    static_cast<float>(held(Up)) - static_cast<float>(held(Down))};
    // Diagonals at the same speed as straight moves.
    if (const float length = keys.length(); length > 0) keys = keys * (1.0f / length);
    loom::Vec2 stick;
    if (const float deflection = stick_.length(); deflection > kStickDeadZone) {
        const float share = std::min(1.0f, (deflection - kStickDeadZone) / (1.0f - kStickDeadZone));
        stick = loom::Vec2{stick_.x, -stick_.y} * (share / deflection);
    }
    loom::Vec2 way = keys + stick;
    if (const float length = way.length(); length > 1.0f) way = way * (1.0f / length);
    return way * speed;
}

void KeySteering::step(bool steering) {
    loom::Controller& controller = loom::Controller::instance();
    const loom::TouchDispatcher& touches = controller.getTouchDispatcher();
    // A tap on a button lifted the finger, or another touch (the mouse, a finger on the
    // screen) came down since and takes the ship over: the keys lift theirs unnoticed
    // (a cancel) and, while that touch is down, wait to be let go.
    if (touch_ && (!touches.isUnderWay(touch_->id) || touches.lastTouchId() != touch_->id)) {
        if (touches.isUnderWay(touch_->id)) {
            controller.deliverTouch(loom::TouchPhase::Cancelled, at_, touch_->finger);
        }
        touch_.reset();
        yielded_ = touches.newestTouch() != nullptr;
    }
    if (!wantsFinger()) yielded_ = false;
    if (!steering || !wantsFinger()) {
        if (touch_) controller.deliverTouch(loom::TouchPhase::Ended, at_, touch_->finger);
        touch_.reset();
        return;
    }
    if (yielded_) return;
    if (!touch_) {
        at_ = middleOfScreen();
        touch_ = controller.beginTouch(at_);  // none while a fade runs
        return;
    }
    const loom::Vec2 move = velocity();
    if (move.x == 0 && move.y == 0) return;
    const loom::Vec2 middle = middleOfScreen();
    at_ = {std::clamp(at_.x + move.x, middle.x - kFingerRoam, middle.x + kFingerRoam),
           std::clamp(at_.y + move.y, middle.y - kFingerRoam, middle.y + kFingerRoam)};
    controller.deliverTouch(loom::TouchPhase::Moved, at_, touch_->finger);
}

void KeySteering::tapToStart() {
    loom::Controller& controller = loom::Controller::instance();
    if (auto touch = controller.beginTouch(middleOfScreen())) {
        controller.deliverTouch(loom::TouchPhase::Ended, middleOfScreen(), touch->finger);
    }
}
