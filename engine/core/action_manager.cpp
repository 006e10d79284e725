#include "core/action_manager.h"

#include <algorithm>

#include "core/action.h"

namespace loom {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    clear();
}

ActionManager::Record* ActionManager::recordFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Record* record = recordFor(target);
    if (!record) {
        records_.push_back(std::make_unique<Record>(Record{target, {}, false}));
        record = records_.back().get();
        byTarget_[target] = record;
    }
    action->retain();
    const bool fresh = updating_ || stepOpen_;
    record->slots.push_back(Slot{action, false, fresh});
    if (fresh) dirty_ = true;  // the fresh mark must be cleared after the step
    if (paused) paused_.insert(target);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Record* record = recordFor(action->getTarget());
    if (!record) return;
    for (Slot& slot : record->slots) {
        if (slot.action == action && !slot.removed) {
            slot.removed = true;
            dirty_ = true;
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    paused_.erase(target);
    Record* record = recordFor(target);
    if (!record) return;
    for (Slot& slot : record->slots) slot.removed = true;
    // The pointer may be reused by a new node: a new record starts fresh.
    record->removed = true;
    byTarget_.erase(target);
    dirty_ = true;
    if (updating_) return;
    // Outside a step only this record changed: its actions go now and the empty record
    // waits for the next compaction, so tearing down a layer of many nodes stays linear.
    for (Slot& slot : record->slots) graveyard_.push_back(slot.action);
    record->slots.clear();
    releaseGraveyard();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Record* record = recordFor(target);
    if (!record) return;
    for (Slot& slot : record->slots) {
        if (!slot.removed && slot.action->getTag() == tag) {
            slot.removed = true;
            dirty_ = true;
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Record* record = recordFor(target);
    if (!record) return nullptr;
    for (const Slot& slot : record->slots) {
        if (!slot.removed && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Record* record = recordFor(target);
    if (!record) return 0;
    return static_cast<size_t>(std::count_if(record->slots.begin(), record->slots.end(),
                                             [](const Slot& s) { return !s.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    paused_.insert(target);
}

void ActionManager::resumeTarget(Node* target) {
    paused_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return paused_.count(target) != 0;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const size_t recordCount = records_.size();
    for (size_t r = 0; r < recordCount; ++r) {
        Record* record = records_[r].get();
        if (record->removed || (!paused_.empty() && paused_.count(record->target))) continue;
        // Index loop: the action's callbacks may append to this very vector.
        for (size_t i = 0; i < record->slots.size(); ++i) {
            if (record->removed) break;
            if (record->slots[i].removed || record->slots[i].fresh) continue;
            Action* action = record->slots[i].action;
            action->step(dt);
            if (record->removed || record->slots[i].removed) continue;
            if (action->isDone()) {
                record->slots[i].removed = true;
                dirty_ = true;
                action->stop();
            }
        }
    }
    updating_ = false;
    stepOpen_ = false;
    compact();
}

void ActionManager::compact() {
    // Most steps remove nothing: then there is nothing to walk.
    if (compacting_ || !dirty_) return;
    compacting_ = true;
    dirty_ = false;
    for (auto& record : records_) {
        auto& slots = record->slots;
        for (Slot& slot : slots) {
            slot.fresh = false;
            if (slot.removed) graveyard_.push_back(slot.action);
        }
        slots.erase(
            std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removed; }),
            slots.end());
        if (slots.empty() && !record->removed) {
            record->removed = true;
            byTarget_.erase(record->target);
        }
    }
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const std::unique_ptr<Record>& r) { return r->removed; }),
                   records_.end());
    compacting_ = false;
    releaseGraveyard();
}

void ActionManager::releaseGraveyard() {
    // Releasing may destroy nodes, whose clean-up calls back into this manager; the
    // outermost call releases what those add.
    if (releasing_) return;
    releasing_ = true;
    std::vector<Action*> dead;
    while (!graveyard_.empty()) {
        dead.swap(graveyard_);
        for (Action* action : dead) action->release();
        dead.clear();
    }
    releasing_ = false;
}

void ActionManager::clear() {
    for (auto& record : records_) {
        for (Slot& slot : record->slots) slot.removed = true;
        record->removed = true;
    }
    dirty_ = true;
    byTarget_.clear();
    paused_.clear();
    compact();
}

}  // namespace loom
