#pragma once

#include <vector>

#include "Game/InputLayer.h"
#include "base/geometry.h"
#include "input/touch.h"

// What the input layer tells whoever steers. Every answer is empty by default.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Every time the input layer evaluates the status.
    virtual void setTouchStatus(InputLayer::TouchStatus) {}
    // Only when the status differs from the stored one.
    virtual void changeTouchStatus(InputLayer::TouchStatus) {}
    // Finger motion since the previous move.
    virtual void changeTouchMoved(loom::Vec2) {}
    virtual void touchBegan(loom::Vec2) {}
    virtual void touchMoved(loom::Vec2) {}
    virtual void touchEnded(loom::Vec2) {}
    // Multi-touch answers; the game delivers one touch at a time and never sends these.
    virtual void touchesBegan(const std::vector<loom::Touch>&) {}
    virtual void touchesMoved(const std::vector<loom::Touch>&) {}
    virtual void touchesEnded(const std::vector<loom::Touch>&) {}
    virtual void touchesCancelled(const std::vector<loom::Touch>&) {}
};
