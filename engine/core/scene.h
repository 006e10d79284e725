#pragma once

#include "base/ref.h"
#include "core/node.h"
#include "core/touch_dispatcher.h"

namespace loom {

// Root of a screen. Content size is the window size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A window-sized node that can receive touches one at a time.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Registers (or removes) this layer's touch listener at scene-graph priority.
    // The listener is active while the layer is running.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Whether a claimed touch is hidden from nodes below (default true).
    void setSwallowsTouches(bool swallow);

    // Return true to claim the touch; moved/ended/cancelled then come to this layer only.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);

    void onEnter() override;
    void onExit() override;
    // Also drops the touch listener; entering again registers a fresh one.
    void cleanup() override;

protected:
    Layer() = default;
    ~Layer() override;

private:
    void registerListener();
    void unregisterListener();

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    RefPtr<TouchListener> listener_;  // set while registered
};

}  // namespace loom
