#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    void beginStep() { stepOpen_ = true; }
    void update(float dt);
    void clear();

private:
    struct Slot {
        Action* action;  // retained
        bool removed = false;
        bool fresh = false;  // added during the current step
    };
    struct Record {
        Node* target;
        std::vector<Slot> slots;
        bool removed = false;
    };
    Record* recordFor(const Node* target) const;
    void compact();
    void releaseGraveyard();

    std::vector<std::unique_ptr<Record>> records_;
    std::unordered_map<const Node*, Record*> byTarget_;
    std::unordered_set<const Node*> paused_;
    std::vector<Action*> graveyard_;  // released once the current step ends
    bool updating_ = false;
    bool stepOpen_ = false;  // between beginStep() and the end of update()
    bool compacting_ = false;
    bool releasing_ = false;
    bool dirty_ = false;  // a slot or record is marked removed, or a slot is fresh
};

}  // namespace loom
