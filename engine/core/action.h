#pragma once

#include "base/ref.h"

namespace loom {

class Node;

// Something that changes a node over time. An action runs on one node at a time;
// create a fresh one for each node.
//
// Timing: every step advances the action by the tick's dt, the first step included,
// so at 1/60 s a 0.1 s action is done on its 6th step. An action run before the
// tick's action phase gets its first step in that same tick.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action finishes or is stopped; the target is cleared.
    virtual void stop();

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    ~Action() override = default;

private:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
};

// An action with a known duration. update(t) receives progress 0..1.
class TimedAction : public Action {
public:
    // Absorbs float drift when a duration is a whole number of ticks.
    static constexpr double kTimeEpsilon = 1e-4;

    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;

protected:
    explicit TimedAction(float duration) : duration_(duration) {}

private:
    float duration_;
    double elapsed_ = 0;
};

}  // namespace loom
