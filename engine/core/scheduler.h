#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/walked_list.h"

namespace loom {

class Node;

// Per-node update callbacks, keyed callbacks and one-shot timers. A tick walks the
// entries scheduled before it: entries added during a tick first run in the next one;
// entries removed during a tick (or whose node was cleaned up) are skipped at once.
// Unscheduling costs the same however many other nodes are scheduled.
class Scheduler {
public:
    // Node::update every tick (updates run in the order they were scheduled).
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Repeating callback (interval 0: every tick), or one-shot when `once`.
    void schedule(Node* target, std::function<void(float)> callback, const std::string& key,
                  float interval, bool once);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);

    // A paused target keeps its entries but they do not advance.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One tick: timers and keyed callbacks, then updates.
    void tick(float dt);

    // Drops everything (tests, shutdown).
    void clear();

private:
    struct TargetState;
    // `paused` mirrors the target's mark, so a tick reads nothing beyond the entry.
    struct Update {
        Node* target;
        bool paused;
    };
    struct Callback {
        Node* target;
        std::function<void(float)> call;
        std::string key;
        float interval = 0;
        float elapsed = 0;
        bool once = false;
        bool paused = false;
        TargetState* state;  // valid while the entry is not removed
    };
    using Updates = StableWalkedList<Update>;
    using Callbacks = StableWalkedList<Callback>;
    // What one target has scheduled, so that unscheduling it never walks the others.
    struct TargetState {
        Updates::Handle update;
        std::vector<Callbacks::Handle> callbacks;
        bool paused = false;
    };
    TargetState* findState(const Node* target);
    const TargetState* findState(const Node* target) const;
    // Removes the callback and drops it from its target's state.
    void forget(Callbacks::Handle handle);
    // Drops a target's state once it neither schedules nor pauses anything.
    void dropIfIdle(const Node* target);
    void setPaused(Node* target, bool paused);

    Updates updates_;
    Callbacks callbacks_;
    std::unordered_map<const Node*, TargetState> targets_;  // elements never move
};

}  // namespace loom
