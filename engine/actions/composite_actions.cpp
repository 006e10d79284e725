/*
 * Builds the actions that run other timed actions: in order, together, a set number of times or
 * without end. Sequence, Spawn and Repeat receive a progress t from 0 to 1, turn it back into
 * seconds and work out each part's own progress from that. RepeatForever has no total length, so
 * it passes on raw time through step instead. The loops test getTarget before going on to another
 * part or round, so they end once the target is gone.
 */
#include <algorithm>
#include <cmath>

#include "actions/actions.h"
#include "actions/pooled.h"
#include "base/ref.h"

namespace loom::act {
namespace {

using Parts = std::vector<RefPtr<TimedAction>>;

float totalOf(const std::vector<TimedAction*>& actions) {
    float total = 0;
    for (TimedAction* a : actions) total += a->getDuration();
    return total;
}

float longestOf(const std::vector<TimedAction*>& actions) {
    // Stays 0 for an empty list, which makes the spawn instant.
    float longest = 0;
    for (TimedAction* a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}

// The factories leave their actions to the release pool; the RefPtr entries keep the parts alive
// beyond it.
Parts keep(const std::vector<TimedAction*>& actions) {
    Parts parts;
    for (TimedAction* a : actions) {
        if (a) parts.emplace_back(a);
    }
    return parts;
}

// One after another. Jumping over several parts in one step finishes each of
// them in order, so instant parts in the middle still fire.
class Sequence final : public TimedAction {
public:
    explicit Sequence(const std::vector<TimedAction*>& actions)
        : TimedAction(totalOf(actions)), parts_(keep(actions)) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        current_ = 0;
        partStarted_ = false;
        partStart_ = 0;
    }

    void update(float t) override {
        // With parts of 1 s and 3 s, t 0.5 gives now = 2: the first part finishes, partStart_
        // becomes 1, and the second gets (2 - 1) / 3, about 0.33.
        const double now = static_cast<double>(t) * static_cast<double>(getDuration());
        while (current_ < parts_.size() && getTarget()) {
            TimedAction* part = parts_[current_].get();
            Node* target = getTarget();
            // A part starts only when its turn comes, so it finds the target as the earlier parts
            // left it.
            if (!partStarted_) {
                part->startWithTarget(target);
                partStarted_ = true;
            }
            const double length = static_cast<double>(part->getDuration());
            // At t 1 every remaining part finishes, whatever the rounding. As long as t does not
            // go back, a part of length 0 also counts as finished here, so the division below
            // never sees it.
            const bool finished = t >= 1.0f || now + kTimeEpsilon >= partStart_ + length;
            if (!finished) {
                part->update(static_cast<float>((now - partStart_) / length));
                return;
            }
            part->update(1.0f);
            part->stop();
            // Advances by the part's length, not to now, so the time left over goes to the next
            // part.
            partStart_ += length;
            ++current_;
            partStarted_ = false;
        }
    }

    void stop() override {
        // Only a part that has begun and not finished needs stopping; update has already stopped
        // the finished ones.
        if (partStarted_ && current_ < parts_.size()) parts_[current_]->stop();
        partStarted_ = false;
        TimedAction::stop();
    }

private:
    Parts parts_;
    size_t current_ = 0;
    bool partStarted_ = false;
    double partStart_ = 0;
};

// All together; lasts as long as the longest part.
class Spawn final : public TimedAction {
public:
    explicit Spawn(const std::vector<TimedAction*>& actions)
        : TimedAction(longestOf(actions)), parts_(keep(actions)), state_(parts_.size()) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        for (size_t i = 0; i < parts_.size(); ++i) {
            parts_[i]->startWithTarget(target);
            state_[i] = Running;
        }
    }

    void update(float t) override {
        const double now = static_cast<double>(t) * static_cast<double>(getDuration());
        for (size_t i = 0; i < parts_.size() && getTarget(); ++i) {
            // Skipping finished parts keeps a shorter one from getting its last update and its
            // stop again on every later step.
            if (state_[i] != Running) continue;
            const double length = static_cast<double>(parts_[i]->getDuration());
            // A length of 0 passes this test, so now / length cannot divide by zero. With parts of
            // 1 s and 4 s, t 0.5 gives now = 2: the first finishes and the second gets 0.5.
            const bool finished = t >= 1.0f || now + kTimeEpsilon >= length;
            if (!finished) {
                parts_[i]->update(static_cast<float>(now / length));
                continue;
            }
            parts_[i]->update(1.0f);
            parts_[i]->stop();
            state_[i] = Finished;
        }
    }

    void stop() override {
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (state_[i] == Running) parts_[i]->stop();
            state_[i] = Finished;
        }
        TimedAction::stop();
    }

private:
    enum State : uint8_t { Running, Finished };
    // Must stay declared before state_, whose initializer takes its size from parts_.
    Parts parts_;
    std::vector<State> state_;
};

class Repeat final : public TimedAction {
public:
    Repeat(TimedAction* inner, unsigned times)
        : TimedAction(inner->getDuration() * static_cast<float>(times)),
          inner_(inner),
          times_(times) {}

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        done_ = 0;
        // With times 0 the inner action is never started, and stop leaves it alone too, since
        // done_ equals times_.
        if (times_ > 0) inner_->startWithTarget(target);
    }

    void update(float t) override {
        const double length = static_cast<double>(inner_->getDuration());
        const double now = static_cast<double>(t) * static_cast<double>(getDuration());
        // The number of rounds that should be over by now; all of them at t 1 or when the inner
        // action is instant. For 3 rounds of 2 s, t 0.75 gives now = 4.5, so due is 2 and the
        // third round gets (4.5 - 4) / 2 = 0.25.
        unsigned due = times_;
        if (length > 0 && t < 1.0f) {
            due =
                std::min(times_, static_cast<unsigned>(std::floor((now + kTimeEpsilon) / length)));
        }
        while (done_ < due && getTarget()) {
            inner_->update(1.0f);
            inner_->stop();
            ++done_;
            // No restart after the last round, so nothing is left running for stop to end.
            if (done_ < times_) inner_->startWithTarget(getTarget());
        }
        if (done_ < times_ && length > 0 && getTarget()) {
            inner_->update(static_cast<float>((now - done_ * length) / length));
        }
    }

    void stop() override {
        if (done_ < times_) inner_->stop();
        // Marks all rounds as over, so a second stop does not reach the inner action again.
        done_ = times_;
        TimedAction::stop();
    }

private:
    RefPtr<TimedAction> inner_;
    unsigned times_;
    unsigned done_ = 0;
};

// Restarts its inner action whenever it ends, carrying the time left over.
class RepeatForever final : public Action {
public:
    explicit RepeatForever(TimedAction* inner) : inner_(inner) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        inner_->startWithTarget(target);
    }

    void step(float dt) override {
        inner_->step(dt);
        while (inner_->isDone() && getTarget()) {
            // Read before the restart, as the new round counts its own time. An inner action of 1
            // s that has reached 1.25 s passes 0.25 s on.
            const double leftover =
                inner_->getElapsed() - static_cast<double>(inner_->getDuration());
            inner_->stop();
            inner_->startWithTarget(getTarget());
            if (inner_->getDuration() <= 0 || leftover <= TimedAction::kTimeEpsilon) {
                // The next round begins exactly now: show its first state this tick.
                inner_->update(0.0f);
                // Without this an inner action of duration 0 would be done again after each
                // restart and the loop would not end.
                break;
            }
            inner_->step(static_cast<float>(leftover));
        }
    }

    bool isDone() const override { return false; }

    void stop() override {
        inner_->stop();
        Action::stop();
    }

private:
    RefPtr<TimedAction> inner_;
};

}  // namespace

TimedAction* sequence(std::initializer_list<TimedAction*> actions) {
    return sequence(std::vector<TimedAction*>(actions));
}

TimedAction* sequence(const std::vector<TimedAction*>& actions) {
    return detail::pooled<Sequence>(actions);
}

TimedAction* spawn(std::initializer_list<TimedAction*> actions) {
    return detail::pooled<Spawn>(std::vector<TimedAction*>(actions));
}

TimedAction* repeat(TimedAction* inner, unsigned times) {
    return detail::pooled<Repeat>(inner, times);
}

// Returns a plain Action, so the type keeps it out of sequence, spawn and repeat, which need a
// duration from each part.
Action* repeatForever(TimedAction* inner) {
    return detail::pooled<RepeatForever>(inner);
}

}  // namespace loom::act
