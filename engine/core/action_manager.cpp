/*
 * Steps actions grouped by target: a record holds one target's actions and byTarget_ finds it.
 * beginStep opens a walk over the records, update steps the actions of those not paused, and
 * endStep closes the walk and drops records left empty. Removed actions keep the manager's
 * reference in graveyard_ until releaseGraveyard gives it up, so an action may remove itself while
 * it runs.
 */
#include "core/action_manager.h"

#include "core/action.h"

namespace loom {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    clear();
}

ActionManager::Record* ActionManager::recordFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &*it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Record* record = recordFor(target);
    if (!record) {
        // A target can be paused before it has any action, so a new record copies the mark from
        // paused_.
        Records::Handle added = records_.emplace(target, isTargetPaused(target));
        byTarget_[target] = added;
        record = &*added;
    }
    action->retain();
    // The first action added to a record during a step opens the hold; held_ lists the record so
    // that endStep can close it.
    if (step_ && !record->stepHold) {
        record->stepHold.emplace(record->actions);
        held_.push_back(record);
    }
    record->actions.add(action);
    // This pauses the whole target, its earlier actions included. Passing false does not lift a
    // pause that is already set.
    if (paused) pauseTarget(target);
    action->startWithTarget(target);
}

// Moves the list's reference to graveyard_ without releasing it. An emptied record is only noted,
// because it may get a new action before endStep looks at it.
void ActionManager::retire(Record& record, Actions::Handle action) {
    graveyard_.push_back(*action);
    record.actions.remove(action);
    if (record.actions.empty()) emptied_.push_back(&record);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Record* record = recordFor(action->getTarget());
    if (!record) return;
    for (auto it = record->actions.begin(); it != record->actions.end(); ++it) {
        if (*it == action) {
            retire(*record, record->actions.handleOf(it));
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Done before the lookup, so the mark goes even when the target has no record.
    paused_.erase(target);
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    // The pointer may be reused by a new node: a new record starts fresh.
    Records::Handle handle = found->second;
    byTarget_.erase(found);
    for (Action* action : handle->actions) graveyard_.push_back(action);
    handle->actions.clear();
    records_.remove(handle);
    // Outside a step only this record changed: its actions go now, so tearing down a layer
    // of many nodes stays linear.
    if (!step_) releaseGraveyard();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Record* record = recordFor(target);
    if (!record) return;
    // Takes only the first match in the order of adding; a second action with the same tag stays.
    for (auto it = record->actions.begin(); it != record->actions.end(); ++it) {
        if ((*it)->getTag() == tag) {
            retire(*record, record->actions.handleOf(it));
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Record* record = recordFor(target);
    if (!record) return nullptr;
    for (Action* action : record->actions) {
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Record* record = recordFor(target);
    return record ? record->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    paused_.insert(target);
    if (Record* record = recordFor(target)) record->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    paused_.erase(target);
    if (Record* record = recordFor(target)) record->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return paused_.count(target) != 0;
}

void ActionManager::beginStep() {
    // The tick opens the step before the scheduler runs, and update calls this again: the second
    // call keeps the walk already open.
    if (!step_) step_.emplace(records_);
}

void ActionManager::update(float dt) {
    beginStep();
    records_.walk([&](Records::Handle handle) {
        Record& record = *handle;
        // Read once per record: a target paused by an earlier target's action is skipped in this
        // same step.
        if (record.paused) return;
        record.actions.walk([&](Actions::Handle slot) {
            Action* action = *slot;
            action->step(dt);
            // The step may have removed it, or every action of its target.
            if (slot.isRemoved()) return;
            if (action->isDone()) {
                // Retired before stop() so that the reference in graveyard_ keeps the action alive
                // through that call.
                retire(record, slot);
                action->stop();
            }
        });
    });
    endStep();
}

void ActionManager::endStep() {
    for (Record* record : held_) record->stepHold.reset();
    held_.clear();
    // A target whose actions all ended goes to the back of the order when it gets a new one.
    for (Record* record : emptied_) {
        if (!record->actions.empty()) continue;
        auto found = byTarget_.find(record->target);
        // A record can be listed twice, or its target can have a newer record by now; only the one
        // the map still points to is dropped.
        if (found == byTarget_.end() || &*found->second != record) continue;
        records_.remove(found->second);
        byTarget_.erase(found);
    }
    emptied_.clear();
    step_.reset();
    releaseGraveyard();
}

void ActionManager::releaseGraveyard() {
    // Releasing may destroy nodes, whose clean-up calls back into this manager; the
    // outermost call releases what those add.
    if (releasing_) return;
    releasing_ = true;
    std::vector<Action*> dead;
    while (!graveyard_.empty()) {
        // The swap leaves graveyard_ free to grow during the loop. If a release destroys a node,
        // that node's actions land there and the next round releases them.
        dead.swap(graveyard_);
        for (Action* action : dead) action->release();
        dead.clear();
    }
    releasing_ = false;
}

void ActionManager::clear() {
    for (Record& record : records_) {
        for (Action* action : record.actions) graveyard_.push_back(action);
        record.actions.clear();
    }
    records_.clear();
    byTarget_.clear();
    paused_.clear();
    // During a step, endStep does the rest, since the walk is still open.
    if (step_) return;
    emptied_.clear();
    records_.sweep();
    releaseGraveyard();
}

}  // namespace loom
