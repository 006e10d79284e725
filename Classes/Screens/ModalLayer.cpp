#include "Screens/ModalLayer.h"

#include "core/controller.h"
#include "core/touch_dispatcher.h"

bool ModalLayer::init() {
    return Layer::init();
}

void ModalLayer::onEnter() {
    Layer::onEnter();
    loom::TouchListener* listener = loom::TouchListener::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    // The overlay's own buttons are its children and are offered the touch
    // first; whatever they leave stops here.
    listener->onBegan = [](const loom::Touch&) { return true; };
    loom::Controller::instance().getTouchDispatcher().addListener(listener, this);
}

void ModalLayer::onExit() {
    loom::Controller::instance().getTouchDispatcher().removeListenersFor(this);
    Layer::onExit();
}

void ModalLayer::menuCloseCallBack(loom::Ref*) {
    removeFromParent(true);
}
