/*
 * Blends scale or rotation linearly from the value the node has at start to an end value. Scale
 * has its end fixed at construction, while rotation works out its turn in startWithTarget, so each
 * start measures afresh. Updates write absolute values, so other changes to the same property
 * during the run are overwritten.
 */
#include <cmath>

#include "actions/actions.h"
#include "actions/pooled.h"
#include "core/node.h"

namespace loom::act {
namespace {

class ScaleTo final : public TimedAction {
public:
    ScaleTo(float duration, float x, float y) : TimedAction(duration), endX_(x), endY_(y) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }

    void update(float t) override {
        Node* target = getTarget();
        if (!target) return;
        target->setScaleX(startX_ + (endX_ - startX_) * t);
        target->setScaleY(startY_ + (endY_ - startY_) * t);
    }

private:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

class RotateBy final : public TimedAction {
public:
    RotateBy(float duration, float degrees, bool absolute)
        : TimedAction(duration), angle_(degrees), absolute_(absolute) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        start_ = target->getRotation();
        if (absolute_) {
            // Turn the short way round.
            float diff = std::fmod(angle_ - start_, 360.0f);
            // From 10 to 350 the remainder is 340, which becomes -20 and ends at -10, the same
            // heading as 350. A half turn of exactly 180 keeps its sign.
            if (diff > 180.0f) diff -= 360.0f;
            // fmod keeps the sign of its first argument: from 350 to 10 it gives -340, which
            // becomes 20.
            if (diff < -180.0f) diff += 360.0f;
            delta_ = diff;
        } else {
            delta_ = angle_;
        }
    }

    void update(float t) override {
        if (Node* target = getTarget()) target->setRotation(start_ + delta_ * t);
    }

private:
    // Kept apart from delta_, so a restart can measure from the original goal.
    float angle_;
    bool absolute_;
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace

TimedAction* scaleTo(float duration, float scale) {
    return detail::pooled<ScaleTo>(duration, scale, scale);
}

TimedAction* scaleTo(float duration, float scaleX, float scaleY) {
    return detail::pooled<ScaleTo>(duration, scaleX, scaleY);
}

TimedAction* rotateBy(float duration, float degreesClockwise) {
    return detail::pooled<RotateBy>(duration, degreesClockwise, false);
}

TimedAction* rotateTo(float duration, float degreesClockwise) {
    return detail::pooled<RotateBy>(duration, degreesClockwise, true);
}

}  // namespace loom::act
