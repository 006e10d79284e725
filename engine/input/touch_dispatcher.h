#pragma once

#include <functional>
#include <vector>

#include "base/ref.h"
#include "input/touch.h"

namespace loom {

class Node;

// A one-touch-at-a-time listener bound to a node. The began handler claims the
// touch by returning true; moved/ended/cancelled then go to the claimer only.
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
class TouchDispatcher {
public:
    // Retains the listener until removed.
    void addListener(TouchListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    // Removes the listeners registered for `node` itself (not its children's).
    void removeListenersFor(Node* node);
    void clear();

    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled(Vec2 location);

    // The touch under way: a source that began one (the mouse, the keys) checks the id
    // to know whether the touch it holds is still its own and not yet lifted.
    bool isDown() const { return down_; }
    const Touch& currentTouch() const { return touch_; }

private:
    struct Entry {
        TouchListener* listener;  // retained
        Node* node;
    };
    // Offerable listeners, highest priority first, kept alive for the walk.
    std::vector<RefPtr<TouchListener>> ordered() const;
    bool isRegistered(const TouchListener* listener) const;
    const Entry* find(const TouchListener* listener) const;
    // Hands the touch to the current claimers and forgets them (ended, cancelled).
    void finish(Vec2 location, bool cancelled);

    std::vector<Entry> entries_;
    std::vector<RefPtr<TouchListener>> claimers_;
    Touch touch_;
    int lastId_ = 0;
    bool down_ = false;
};

}  // namespace loom
