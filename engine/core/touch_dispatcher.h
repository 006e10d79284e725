#pragma once

#include <functional>
#include <vector>

#include "base/ref.h"
#include "input/touch.h"

namespace loom {

class Node;

// A listener bound to a node, offered touches one at a time: each finger's began
// comes on its own, and the handler claims that finger's touch by returning true;
// its moves, end or cancel then go to its claimers only. A listener that follows
// one finger refuses the began of another while it holds one.
class TouchListener : public Ref {
public:
    static TouchListener* create();

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    // A swallowing claimer hides the touch from every listener after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    TouchListener() = default;
    bool swallow_ = false;
    bool enabled_ = true;
};

// Delivers touches at scene-graph priority: listeners of the node drawn on top
// first, a node's children before the node itself. Only listeners whose node is
// running (in the running scene) and visible along its ancestors are offered touches.
// Fingers are told apart by their number; a began for a finger already down cancels
// that finger's touch first.
class TouchDispatcher {
public:
    // Retains the listener until removed.
    void addListener(TouchListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    // Removes the listeners registered for `node` itself (not its children's).
    void removeListenersFor(Node* node);
    void clear();

    void touchBegan(Vec2 location, int finger = 0);
    void touchMoved(Vec2 location, int finger = 0);
    void touchEnded(Vec2 location, int finger = 0);
    void touchCancelled(Vec2 location, int finger = 0);
    // The finger is up, and its claimers are not told (no scene may hear it).
    void forget(int finger);

    // The touches under way, in the order they came down. A source that began one
    // (the mouse, the keys) checks its id to know whether it is still its own.
    std::vector<Touch> touchesDown() const;
    bool isUnderWay(int touchId) const;
    // The touch that came down last of those still down; null when none is.
    const Touch* newestTouch() const;
    // The id of the touch that began last, down or lifted since: a source whose own
    // touch is not the last to begin knows another has come down after it.
    int lastTouchId() const { return lastId_; }
    // The lowest finger number not down (kMaxFingers when every one is).
    int freeFinger() const;

private:
    struct Entry {
        TouchListener* listener;  // retained
        Node* node;
    };
    // Offerable listeners, highest priority first, kept alive for the walk.
    std::vector<RefPtr<TouchListener>> ordered() const;
    bool isRegistered(const TouchListener* listener) const;
    const Entry* find(const TouchListener* listener) const;
    struct Held {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };
    std::vector<Held>::iterator held(int finger);  // end() when the finger is up
    // Hands the finger's touch to its claimers and forgets it (ended, cancelled).
    void finish(Vec2 location, int finger, bool cancelled);

    std::vector<Entry> entries_;
    std::vector<Held> down_;  // in the order they came down
    int lastId_ = 0;
};

}  // namespace loom
