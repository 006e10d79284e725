/*
 * Turns touches into steering for the delegate and the first lift into the start of play. Each
 * touch event first asks isInGame, which combines this layer's own start flag with the scene's
 * state. In play, the raw event goes to the delegate before the side and the movement derived from
 * it. The scene is found through the parents, so the layer must sit in a child of the scene.
 */
#include "Game/InputLayer.h"

#include "Game/GameScene.h"
#include "Game/TouchDelegate.h"
#include "core/controller.h"
#include "input/touch.h"

InputLayer* InputLayer::create() {
    return loom::makePooled(new InputLayer(), [](InputLayer& layer) { return layer.init(); });
}

bool InputLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    gameStartRequested = false;
    touchStatus = TouchStatusNone;
    lastMovedPos = {};
    touchDelegate = nullptr;
    return true;
}

GameScene* InputLayer::getGameScene() const {
    loom::Node* gameLayer = getParent();
    return gameLayer ? loom::nodeCast<GameScene>(gameLayer->getParent()) : nullptr;
}

bool InputLayer::isInGame() const {
    if (!gameStartRequested) return false;
    GameScene* scene = getGameScene();
    return scene && scene->getIsGameStart() && !scene->getIsGameOver();
}

// The delegate hears the side on every call, but changeTouchStatus only when it differs from the
// last one. In a window 320 wide, x = 160 is left and x = 161 is right; a lift gives
// TouchStatusNone.
void InputLayer::setTouchStatus(loom::Vec2 point, bool touching) {
    TouchStatus status = TouchStatusNone;
    if (touching) {
        float half = 0.5f * loom::Controller::instance().getWinSize().width;
        status = point.x <= half ? TouchStatusLeft : TouchStatusRight;
    }
    if (touchDelegate) touchDelegate->setTouchStatus(status);
    if (status != touchStatus) {
        touchStatus = status;
        if (touchDelegate) touchDelegate->changeTouchStatus(status);
    }
}

void InputLayer::setTouchMoved(loom::Vec2 point) {
    loom::Vec2 delta;
    // A last position of zero means that no move has been stored yet, so the first move reports no
    // movement. After that, going from (100, 50) to (104, 50) reports (4, 0).
    if (lastMovedPos.length() != 0.0f) delta = point - lastMovedPos;
    lastMovedPos = point;
    if (touchDelegate) touchDelegate->changeTouchMoved(delta);
}

bool InputLayer::onTouchBegan(const loom::Touch& touch) {
    // Claimed even before play, so that the lift which starts the game reaches us.
    if (isInGame()) {
        if (touchDelegate) touchDelegate->touchBegan(touch.location);
        setTouchStatus(touch.location, true);
    }
    return true;
}

void InputLayer::onTouchMoved(const loom::Touch& touch) {
    if (!isInGame()) return;
    if (touchDelegate) touchDelegate->touchMoved(touch.location);
    setTouchStatus(touch.location, true);
    setTouchMoved(touch.location);
}

// The lift that starts play is not passed to the delegate, which saw no beginning of that touch
// either.
void InputLayer::onTouchEnded(const loom::Touch& touch) {
    if (isInGame()) {
        if (touchDelegate) touchDelegate->touchEnded(touch.location);
        setTouchStatus(touch.location, false);
        return;
    }
    GameScene* scene = getGameScene();
    if (!gameStartRequested && scene) {
        // Set before the call, so gameStart is requested once per init, and lifts after the run is
        // over do not start it again.
        gameStartRequested = true;
        scene->gameStart();
    }
}

// A cancelled touch changes nothing: the steering keeps its state until the next lift.
void InputLayer::onTouchCancelled(const loom::Touch&) {}
