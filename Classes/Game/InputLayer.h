#pragma once

#include "base/geometry.h"
#include "core/scene.h"

class GameScene;
class TouchDelegate;

// The invisible layer over the stage that takes every touch, passes it to the
// touch delegate while in play, and turns the first lifted finger into the start.
class InputLayer : public loom::Layer {
public:
    enum TouchStatus : int {
        TouchStatusNone = 1,
        TouchStatusLeft = 2,
        TouchStatusRight = 4,
    };

    static InputLayer* create();
    bool init() override;

    virtual TouchDelegate* getTouchDelegate() const { return touchDelegate; }
    virtual void setTouchDelegate(TouchDelegate* delegate) { touchDelegate = delegate; }
    TouchStatus getTouchStatus() const { return touchStatus; }

    // The layer's parent's parent, when it is a GameScene.
    GameScene* getGameScene() const;
    bool isInGame() const;
    void setTouchStatus(loom::Vec2 point, bool touching);
    void setTouchMoved(loom::Vec2 point);

    bool onTouchBegan(const loom::Touch& touch) override;
    void onTouchMoved(const loom::Touch& touch) override;
    void onTouchEnded(const loom::Touch& touch) override;
    void onTouchCancelled(const loom::Touch& touch) override;

protected:
    InputLayer() = default;

private:
    bool gameStartRequested = false;
    TouchStatus touchStatus = TouchStatusNone;
    loom::Vec2 lastMovedPos;
    TouchDelegate* touchDelegate = nullptr;  // not owned
};
