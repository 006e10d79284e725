#include "Screens/DesktopKeys.h"

#include "Game/GameScene.h"
#include "core/controller.h"
#include "input/event_dispatcher.h"
#include "ui/menu.h"

namespace {

// A tap as the menu delivers it: press, release, activation.
void pressFirstItem(loom::Menu* menu) {
    if (!menu || !menu->isEnabled() || !menu->isVisible()) return;
    for (loom::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<loom::MenuItem*>(child);
        if (!item || !item->isEnabled() || !item->isVisible()) continue;
        item->selected();
        item->unselected();
        item->activate();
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
    listen(game, {kEscape, kP}, [game] { pressFirstItem(game->getPauseMenu()); });
}

void requestQuit() {
    loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(kQuit);
}

}  // namespace DesktopKeys
