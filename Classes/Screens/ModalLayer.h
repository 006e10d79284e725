#pragma once

#include "core/scene.h"

namespace loom {
class Ref;
}

// Base of the full-screen overlays: while in the running scene it claims every
// touch its own buttons (drawn above it) leave, so nothing beneath reacts.
class ModalLayer : public loom::Layer {
public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Removes the overlay from its parent with clean-up; the sender is ignored.
    virtual void menuCloseCallBack(loom::Ref* sender);

protected:
    ModalLayer() = default;
};
