#include "core/scheduler.h"

#include <algorithm>

#include "core/node.h"

namespace loom {
namespace {

// Absorbs float drift when summed 1/60 s steps meet an interval.
constexpr float kEpsilon = 1e-6f;

}  // namespace

Scheduler::TargetState* Scheduler::findState(const Node* target) {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

const Scheduler::TargetState* Scheduler::findState(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

void Scheduler::forget(Callbacks::Handle handle) {
    std::erase(handle->state->callbacks, handle);
    callbacks_.remove(handle);
}

void Scheduler::dropIfIdle(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    const TargetState& state = it->second;
    if (!state.update && state.callbacks.empty() && !state.paused) targets_.erase(it);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || isUpdateScheduled(target)) return;
    TargetState& state = targets_[target];
    state.update = updates_.add({target, state.paused});
}

void Scheduler::unscheduleUpdate(Node* target) {
    TargetState* state = findState(target);
    if (!state || !state->update) return;
    updates_.remove(std::exchange(state->update, {}));
    dropIfIdle(target);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    const TargetState* state = findState(target);
    return state && state->update;
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, const std::string& key,
                         float interval, bool once) {
    if (!target || !callback) return;
    // Scheduling a key again replaces it (and restarts its timer).
    unschedule(target, key);
    TargetState& state = targets_[target];
    state.callbacks.push_back(callbacks_.add(
        {target, std::move(callback), key, interval, 0.0f, once, state.paused, &state}));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    TargetState* state = findState(target);
    if (!state) return;
    auto it = std::find_if(state->callbacks.begin(), state->callbacks.end(),
                           [&](Callbacks::Handle h) { return h->key == key; });
    if (it == state->callbacks.end()) return;
    forget(*it);
    dropIfIdle(target);
}

void Scheduler::unscheduleAll(Node* target) {
    TargetState* state = findState(target);
    if (!state) return;
    updates_.remove(std::exchange(state->update, {}));
    for (Callbacks::Handle handle : state->callbacks) callbacks_.remove(handle);
    state->callbacks.clear();
    dropIfIdle(target);
}

void Scheduler::setPaused(Node* target, bool paused) {
    TargetState& state = targets_[target];
    state.paused = paused;
    if (state.update) state.update->paused = paused;
    for (Callbacks::Handle handle : state.callbacks) handle->paused = paused;
    dropIfIdle(target);
}

void Scheduler::pauseTarget(Node* target) {
    setPaused(target, true);
}

void Scheduler::resumeTarget(Node* target) {
    if (findState(target)) setPaused(target, false);
}

bool Scheduler::isTargetPaused(const Node* target) const {
    const TargetState* state = findState(target);
    return state && state->paused;
}

void Scheduler::tick(float dt) {
    // Both passes walk what was scheduled before the tick.
    Updates::Walk updatesWalk(updates_);
    callbacks_.walk([&](Callbacks::Handle handle) {
        Callback& c = *handle;
        if (c.paused) return;
        c.elapsed += dt;
        if (c.elapsed + kEpsilon < c.interval) return;
        const float passed = c.interval > 0.0f ? c.elapsed : dt;
        if (c.once) {
            // Removed first so the callback may schedule the same key again.
            forget(handle);
            dropIfIdle(c.target);
        } else {
            c.elapsed = c.interval > 0.0f ? c.elapsed - c.interval : 0.0f;
        }
        // A removed entry, its function included, lives until the walk ends.
        c.call(passed);
    });
    updates_.walk([&](Updates::Handle handle) {
        if (!handle->paused) handle->target->update(dt);
    });
}

void Scheduler::clear() {
    updates_.clear();
    callbacks_.clear();
    targets_.clear();
    updates_.sweep();
    callbacks_.sweep();
}

}  // namespace loom
