/*
 * Turns the key events into callbacks and into taps on menu buttons. listen filters each event by
 * the current claim, the owner's running state and the scene transition; pauseOnKeys builds on it
 * and picks a button for tapItem, which sends a began and an ended touch through the controller.
 * The claim is one pointer shared by all listeners, so a newer claim replaces an older one.
 */
#include "Screens/DesktopKeys.h"

#include "Game/GameScene.h"
#include "Screens/PauseLayer.h"
#include "core/controller.h"
#include "core/touch_dispatcher.h"
#include "input/event_dispatcher.h"
#include "ui/menu.h"

namespace {

// Compared only, never followed; the claimant ends its claim before it goes.
const loom::Node* gKeysClaimedBy = nullptr;

// One hidden ancestor is enough to make a node not live. Null counts as live, so callers test for
// it first.
bool isLive(const loom::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

loom::MenuItem* firstItem(loom::Node* menu) {
    if (!menu) return nullptr;
    for (loom::Node* child : menu->getChildren()) {
        if (auto* item = dynamic_cast<loom::MenuItem*>(child)) return item;
    }
    return nullptr;
}

// The paused game's "back to the game" button, if the pause menu is up.
loom::MenuItem* resumeItem(GameScene* game) {
    // A loading overlay has no pause menu under this tag, so the result is null and pauseOnKeys
    // turns to the game's own pause button.
    loom::Node* overlay = game->getChildByTag(GameScene::kTagPauseLayer);
    loom::Node* menu = overlay ? overlay->getChildByTag(PauseLayer::kTagPauseMenu) : nullptr;
    loom::Node* item = menu ? menu->getChildByTag(PauseLayer::kTagBackGame) : nullptr;
    return dynamic_cast<loom::MenuItem*>(item);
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
                // Tested when the event arrives, not at registration, so listeners added before a
                // claim fall silent and work again once it is released.
                if (gKeysClaimedBy && gKeysClaimedBy != owner) return;
                if (owner->isRunning() && !loom::Controller::instance().isInTransition()) onKey();
            },
            owner);
    }
}

void tapItem(loom::MenuItem* item) {
    if (!item || !item->isEnabled() || !isLive(item)) return;
    auto* menu = dynamic_cast<loom::Menu*>(item->getParent());
    if (!menu || !menu->isEnabled()) return;
    loom::Controller& controller = loom::Controller::instance();
    const loom::TouchDispatcher& touches = controller.getTouchDispatcher();
    // The fingers down are lifted first: the button is the key's alone.
    for (const loom::Touch& touch : touches.touchesDown()) {
        controller.deliverTouch(loom::TouchPhase::Ended, touch.location, touch.finger);
    }
    // The centre is taken in the item's own space, (50, 20) for a 100 by 40 button, then converted
    // so that its parents' placement counts.
    const loom::Size size = item->getContentSize();
    const loom::Vec2 at = item->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    if (auto touch = controller.beginTouch(at)) {
        controller.deliverTouch(loom::TouchPhase::Ended, at, touch->finger);
    }
}

void tapFirstItem(loom::Node* menu) {
    tapItem(firstItem(menu));
}

void pauseOnKeys(GameScene* game) {
    listen(game, {kBack, kPause}, [game] {
        if (loom::MenuItem* resume = resumeItem(game)) {
            tapItem(resume);
        } else {
            tapFirstItem(game->getPauseMenu());
        }
    });
}

void requestQuit() {
    loom::Controller::instance().getEventDispatcher().dispatchCustomEvent(kQuit);
}

void claimKeys(loom::Node* owner) {
    gKeysClaimedBy = owner;
}

// Comparing first keeps a late release by an earlier claimant from ending a newer claim.
void releaseKeys(loom::Node* owner) {
    if (gKeysClaimedBy == owner) gKeysClaimedBy = nullptr;
}

}  // namespace DesktopKeys
