/*
 * Wraps a callback as an action of zero duration whose whole effect happens in one update, the
 * first to reach progress 1. The factories differ only in the callback, which is handed the node
 * the action was started on.
 */
#include "actions/actions.h"
#include "actions/pooled.h"
#include "core/node.h"

namespace loom::act {
namespace {

// Fires once when it completes; restarting (inside a repeat) arms it again.
class Instant final : public TimedAction {
public:
    explicit Instant(std::function<void(Node*)> effect)
        : TimedAction(0.0f), effect_(std::move(effect)) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        fired_ = false;
    }

    void update(float t) override {
        if (fired_ || t < 1.0f) return;
        // Set before the effect runs, so an update reached from inside the effect cannot fire it
        // again.
        fired_ = true;
        if (Node* target = getTarget()) effect_(target);
    }

private:
    std::function<void(Node*)> effect_;
    bool fired_ = false;
};

}  // namespace

TimedAction* call(std::function<void()> callback) {
    return detail::pooled<Instant>([callback = std::move(callback)](Node*) {
        // An empty function is accepted here; calling it would throw.
        if (callback) callback();
    });
}

TimedAction* removeSelf(bool cleanup) {
    return detail::pooled<Instant>([cleanup](Node* target) { target->removeFromParent(cleanup); });
}

TimedAction* hide() {
    return detail::pooled<Instant>([](Node* target) { target->setVisible(false); });
}

TimedAction* show() {
    return detail::pooled<Instant>([](Node* target) { target->setVisible(true); });
}

}  // namespace loom::act
