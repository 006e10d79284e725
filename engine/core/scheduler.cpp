/*
 * Runs timers, keyed callbacks and node updates from one flat list, where an entry without a
 * callback stands for Node::update. A tick goes through the list twice, callbacks first and
 * updates second. While ticking_ is set the list neither grows nor shrinks: add diverts to
 * pending_, remove just marks, and compact applies both afterwards. That lets a callback schedule
 * or unschedule freely while tick holds a reference into the list.
 */
#include "core/scheduler.h"

#include <algorithm>

#include "core/node.h"

namespace loom {
namespace {

// Absorbs float drift when summed 1/60 s steps meet an interval.
constexpr float kEpsilon = 1e-6f;

}  // namespace

void Scheduler::add(Entry entry) {
    if (ticking_) {
        pending_.push_back(std::move(entry));
    } else {
        entries_.push_back(std::move(entry));
    }
}

template <typename Match>
void Scheduler::remove(const Node* target, Match match) {
    // Searching both lists lets an entry added earlier in the same tick be withdrawn before it
    // runs.
    for (std::vector<Entry>* list : {&entries_, &pending_}) {
        for (Entry& e : *list) {
            if (e.target == target && !e.removed && match(e)) {
                // Marked rather than erased: the callback now running may belong to this very
                // entry, and erasing would destroy it mid-call.
                e.removed = true;
                dirty_ = true;
                if (!e.callback) updateTargets_.erase(target);
            }
        }
    }
    if (!ticking_) compact();
}

bool Scheduler::runs(const Entry& entry) const {
    return !entry.removed && (paused_.empty() || !paused_.contains(entry.target));
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || isUpdateScheduled(target)) return;
    updateTargets_.insert(target);
    add({target, {}, {}, 0.0f, 0.0f, false, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    remove(target, [](const Entry& e) { return !e.callback; });
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return updateTargets_.contains(target);
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, const std::string& key,
                         float interval, bool once) {
    if (!target || !callback) return;
    // Scheduling a key again replaces it (and restarts its timer).
    unschedule(target, key);
    add({target, std::move(callback), key, interval, 0.0f, once, false});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    // Update entries have an empty key, so the callback test keeps an empty `key` from matching
    // them.
    remove(target, [&](const Entry& e) { return e.callback && e.key == key; });
}

void Scheduler::unscheduleAll(Node* target) {
    remove(target, [](const Entry&) { return true; });
}

void Scheduler::pauseTarget(Node* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(Node* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return paused_.contains(target);
}

void Scheduler::tick(float dt) {
    ticking_ = true;
    // Indices, not iterators: nothing is appended to entries_ while ticking, and
    // entries removed meanwhile are only marked.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.callback || !runs(e)) continue;
        e.elapsed += dt;
        // With interval 0.05 and steps of 1/60, the third step fires even if the sum lands a hair
        // under 0.05.
        if (e.elapsed + kEpsilon < e.interval) continue;
        const float elapsed = e.elapsed;
        if (e.once) {
            // Marked first so the callback may schedule the same key again.
            e.removed = true;
            dirty_ = true;
        } else {
            // Carries the overshoot: interval 0.5 reached at 0.6 leaves 0.1 for the next round.
            // There is one call per tick at most, however large dt is.
            e.elapsed = e.interval > 0.0f ? e.elapsed - e.interval : 0.0f;
        }
        e.callback(e.interval > 0.0f ? elapsed : dt);
    }
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.callback || !runs(e)) continue;
        e.target->update(dt);
    }
    ticking_ = false;
    compact();
}

void Scheduler::compact() {
    // Most ticks neither add nor remove anything: then there is nothing to walk.
    if (!dirty_ && pending_.empty()) return;
    dirty_ = false;
    // erase_if keeps the survivors in order and pending entries join at the end, which preserves
    // the scheduling order.
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (Entry& e : pending_) {
        if (!e.removed) entries_.push_back(std::move(e));
    }
    pending_.clear();
}

void Scheduler::clear() {
    for (Entry& e : entries_) e.removed = true;
    dirty_ = true;
    updateTargets_.clear();
    pending_.clear();
    paused_.clear();
    if (!ticking_) compact();
}

}  // namespace loom
