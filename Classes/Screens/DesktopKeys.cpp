#include "Screens/DesktopKeys.h"

#include "Game/GameScene.h"
#include "core/controller.h"
#include "input/event_dispatcher.h"
#include "ui/menu.h"

namespace {

// A tap on the item's centre, through the controller like a finger's, so a run's
// recording keeps it as one (a replay has no keys).
void tapFirstItem(loom::Menu* menu) {
    if (!menu || !menu->isEnabled() || !menu->isVisible()) return;
    for (loom::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<loom::MenuItem*>(child);
        if (!item || !item->isEnabled() || !item->isVisible()) continue;
        loom::Size size = item->getContentSize();
        loom::Vec2 at = item->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        loom::Controller& controller = loom::Controller::instance();
        controller.deliverTouch(loom::TouchPhase::Began, at);
        controller.deliverTouch(loom::TouchPhase::Ended, at);
        return;
    }
}

}  // namespace

namespace DesktopKeys {

void listen(loom::Node* owner, std::initializer_list<const char*> keys,
            std::function<void()> onKey) {
    loom::Controller& controller = loom::Controller::instance();
    for (const char* key : keys) {
        controller.getEventDispatcher().addCustomListener(
            key,
            [owner, onKey](void*) {
                if (owner->isRunning() && !loom::Controller::instance().isInTransition()) onKey();
            },
            owner);
    }
}

void pauseOnKeys(GameScene* game) {
    listen(game, {kEscape, kP}, [game] { tapFirstItem(game->getPauseMenu()); });
}

void requestQuit() {
    loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(kQuit);
}

}  // namespace DesktopKeys
