#pragma once

#include <vector>

namespace loom {

class Action;
class Node;

// Runs the actions of every node. Like the scheduler, a step walks a snapshot:
// actions added during the step start in the next tick's step (or, when added
// before the step, in this one); removals take effect at once.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    void clear();

private:
    struct Entry {
        Action* action;  // retained
        Node* target;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    std::vector<const Node*> paused_;
    bool updating_ = false;
};

}  // namespace loom
