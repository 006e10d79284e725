#include "actions/actions.h"
#include "actions/pooled.h"
#include "core/node.h"

namespace loom::act {
namespace {

// Moves by a delta over time. Moves made to the node by others meanwhile add up
// with it rather than being overwritten, so two moves (a path and a shake) combine.
class MoveBy final : public TimedAction {
public:
    MoveBy(float duration, Vec2 delta, bool absolute)
        : TimedAction(duration), delta_(delta), absolute_(absolute) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        start_ = previous_ = target->getPosition();
        if (absolute_) {
            delta_ = goal_ - start_;
        }
    }

    void update(float t) override {
        Node* target = getTarget();
        if (!target) return;
        start_ += target->getPosition() - previous_;
        Vec2 now = start_ + delta_ * t;
        target->setPosition(now);
        previous_ = now;
    }

    void setGoal(Vec2 goal) { goal_ = goal; }

private:
    Vec2 delta_;
    Vec2 goal_;
    Vec2 start_;
    Vec2 previous_;
    bool absolute_;
};

}  // namespace

TimedAction* moveBy(float duration, Vec2 delta) {
    return detail::pooled<MoveBy>(duration, delta, false);
}

TimedAction* moveTo(float duration, Vec2 target) {
    auto* move = detail::pooled<MoveBy>(duration, Vec2{}, true);
    move->setGoal(target);
    return move;
}

}  // namespace loom::act
