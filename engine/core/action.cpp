/*
 * Turns tick lengths into progress for timed actions: step sums dt in a double and passes update
 * the fraction done, or exactly 1 at the end, and isDone repeats the same test.
 */
#include "core/action.h"

#include <algorithm>

namespace loom {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void TimedAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void TimedAction::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    // A zero duration ends here, before the division below could use it.
    if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= static_cast<double>(duration_)) {
        update(1.0f);
        return;
    }
    update(static_cast<float>(elapsed_ / static_cast<double>(duration_)));
}

bool TimedAction::isDone() const {
    return duration_ <= 0 || elapsed_ + kTimeEpsilon >= static_cast<double>(duration_);
}

}  // namespace loom
