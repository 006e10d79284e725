#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace loom {

class Node;

// Per-node update callbacks, keyed callbacks and one-shot timers. A tick walks a
// snapshot: entries added during a tick first run in the next one; entries removed
// during a tick (or whose node was cleaned up) are skipped at once.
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
    struct Entry {
        Node* target;
        std::function<void(float)> callback;  // empty: Node::update
        std::string key;
        float interval = 0;
        float elapsed = 0;
        bool once = false;
        bool removed = false;
    };
    void add(Entry entry);
    // Marks the entries of `target` matching `match` removed (they are erased after the tick).
    template <typename Match>
    void remove(const Node* target, Match match);
    bool runs(const Entry& entry) const;
    void compact();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // scheduled during a tick; they join after it
    std::unordered_set<const Node*> paused_;
    std::unordered_set<const Node*> updateTargets_;  // nodes with a live Node::update entry
    bool ticking_ = false;
    bool dirty_ = false;  // an entry is marked removed
};

}  // namespace loom
