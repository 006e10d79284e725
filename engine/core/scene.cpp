#include "core/scene.h"

#include "core/controller.h"
#include "core/touch_dispatcher.h"

namespace loom {

Scene* Scene::create() {
    return makePooled(new Scene(), [](Scene& s) { return s.init(); });
}

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Controller::instance().getWinSize());
    return true;
}

Layer* Layer::create() {
    return makePooled(new Layer(), [](Layer& l) { return l.init(); });
}

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Controller::instance().getWinSize());
    return true;
}

Layer::~Layer() {
    // Once the controller is gone there is no dispatcher to leave, and the RefPtr member alone
    // lets go of the listener.
    if (Controller::exists()) unregisterListener();
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
    }
}

void Layer::setSwallowsTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Layer::onTouchBegan(const Touch&) {
    return false;
}
void Layer::onTouchMoved(const Touch&) {}
void Layer::onTouchEnded(const Touch&) {}
void Layer::onTouchCancelled(const Touch&) {}

void Layer::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerListener();
}

void Layer::onExit() {
    unregisterListener();
    Node::onExit();
}

void Layer::cleanup() {
    Node::cleanup();
    listener_ = RefPtr<TouchListener>();
}

void Layer::registerListener() {
    // Both setTouchEnabled and onEnter lead here; this keeps a layer to one listener.
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallowTouches_);
    // The callbacks capture a bare this, so the listener must leave the dispatcher before the
    // layer dies.
    listener_->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener_->onMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener_->onEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    Controller::instance().getTouchDispatcher().addListener(listener_.get(), this);
}

void Layer::unregisterListener() {
    if (!listener_) return;
    Controller::instance().getTouchDispatcher().removeListener(listener_.get());
    listener_ = RefPtr<TouchListener>();
}

}  // namespace loom
