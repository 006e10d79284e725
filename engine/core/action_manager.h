#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/walked_list.h"

namespace loom {

class Action;
class Node;

// Runs the actions of every node, targets in the order they first got an action,
// each target's actions in the order they were added (so runs are reproducible).
// A step walks a snapshot: actions added during the step start in the next tick;
// removals take effect at once and the objects stay alive until the step ends.
// The step of a tick opens before the scheduler runs (beginStep), so an action
// added by a scheduled update counts its first tick in the next one, as one added
// by another action or between ticks does.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target at once.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Also forgets the target's paused mark (call it before a node dies).
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Actions added from now until update() returns wait for the next tick.
    void beginStep();
    void update(float dt);
    void clear();

private:
    using Actions = WalkedList<Action*>;  // retained
    struct Record {
        Record(Node* owner, bool isPaused) : target(owner), paused(isPaused) {}
        Node* target;
        bool paused;  // mirrors the target's mark, so a step reads nothing beyond the record
        Actions actions;
        // Open while actions added during the step wait in the record for its end.
        std::optional<Actions::Walk> stepHold;
    };
    using Records = StableWalkedList<Record>;
    Record* recordFor(const Node* target) const;
    // Removes one action; it is released once the current step ends.
    void retire(Record& record, Actions::Handle action);
    void endStep();
    void releaseGraveyard();

    Records records_;
    std::unordered_map<const Node*, Records::Handle> byTarget_;
    std::unordered_set<const Node*> paused_;
    std::optional<Records::Walk> step_;  // open from beginStep() until update() returns
    std::vector<Record*> held_;          // records holding actions added during the step
    std::vector<Record*> emptied_;    // records that lost their last action, dropped after a step
    std::vector<Action*> graveyard_;  // released once the current step ends
    bool releasing_ = false;
};

}  // namespace loom
