/*
 * Builds a dimmed overlay in one of two forms, chosen by isLoading: a pause menu, or a waiting
 * picture and spinner that give way to a play button after a random delay. The children are added
 * under fixed tags, and prepareDone finds them again by tag when the wait ends. The button
 * callbacks pass the choice to the delegate; going back to the game or to the title also stops the
 * sound and removes the overlay, while the other two leave it up.
 */
#include "Screens/PauseLayer.h"

#include "Bridge/GameSceneCode.h"
#include "Bridge/HostBridge.h"
#include "Screens/MenuFocus.h"
#include "Screens/ScreenLayout.h"
#include "Utils/MenuItemSpriteFrame.h"
#include "Utils/RandomHelper.h"
#include "Utils/SoundManager.h"
#include "actions/actions.h"
#include "core/controller.h"
#include "render/color_rect.h"
#include "render/sprite.h"
#include "ui/menu.h"

namespace {

// Out of 255: the pause dim covers about half, the loading dim about four fifths, so the game
// shows less while loading.
constexpr uint8_t kPauseDimAlpha = 128;
constexpr uint8_t kLoadingDimAlpha = 208;
constexpr float kMenuHeightShare = 0.3f;
constexpr float kPauseButtonGap = 15.0f;
constexpr float kMoreAppsGap = 10.0f;
constexpr float kHeadingGap = 24.0f;  // between the heading and the buttons below it
// In pixels, divided by the content scale before use: at a scale of 2 the panel is 250 by 150
// points.
constexpr loom::Size kPanelPixels{500.0f, 300.0f};
constexpr float kSpinnerSeconds = 1.5f;
// Half a turn per 1.5 s step, repeated without end, makes a full turn every 3 s.
constexpr float kSpinnerDegrees = 180.0f;
// The wait is 4.0 to 5.0 s in tenths.
constexpr int kWaitTenthsMin = 40;
constexpr int kWaitTenthsMax = 50;

// The tag doubles as the z-order, so the tag values also decide which child is drawn on top.
// Changing one can reorder the overlay.
template <typename T>
void addIfMade(loom::Node* parent, T* child, int tag) {
    if (child) parent->addChild(child, tag, tag);
}

}  // namespace

PauseLayer* PauseLayer::create(PauseDelegate* delegate, bool isLoading) {
    return loom::makePooled(new PauseLayer(), [&](PauseLayer& layer) {
        return layer.initWithDelegate(delegate, isLoading);
    });
}

PauseLayer::~PauseLayer() = default;

bool PauseLayer::initWithDelegate(PauseDelegate* owner, bool isLoading) {
    if (!ModalLayer::init()) return false;
    // May be null: each callback tests it before the call.
    delegate = owner;
    loom::Vec2 center = ScreenLayout::visibleCenter();
    loom::Size win = loom::Controller::instance().getWinSize();
    uint8_t alpha = isLoading ? kLoadingDimAlpha : kPauseDimAlpha;
    addIfMade(this, loom::ColorRect::create({0, 0, 0, alpha}, win.width, win.height), kTagDim);
    if (isLoading) {
        buildLoading(center, win);
    } else {
        buildPauseMenu(center, win);
    }
    return true;
}

void PauseLayer::buildPauseMenu(loom::Vec2 center, loom::Size win) {
    auto* backGame = MenuItemSpriteFrame::create("main_btn_backgame.png", "main_btn_backgame.png",
                                                 this, &PauseLayer::restartTouched);
    auto* backTitle = MenuItemSpriteFrame::create(
        "main_btn_backtitle.png", "main_btn_backtitle.png", this, &PauseLayer::titleTouched);
    auto* moreApps = MenuItemSpriteFrame::create("main_btn.png", "main_btn.png", this,
                                                 &PauseLayer::moreAppsTouched);
    // The menu needs all three buttons. If one could not be made, the overlay shows only its dim,
    // and initWithDelegate still succeeds.
    if (!backGame || !backTitle || !moreApps) return;
    // DesktopKeys looks up this tag under kTagPauseMenu to resume by key, so the button must stay
    // a direct child of that menu.
    backGame->setTag(kTagBackGame);
    MenuFocus::markFirstChoice(backGame);
    backTitle->setTag(kTagBackTitle);
    moreApps->setTag(kTagMoreApps);
    for (MenuItemSpriteFrame* button : {backGame, backTitle, moreApps}) {
        button->setSelectedColor(MenuItemSpriteFrame::kPressedGrey);
    }

    loom::Menu* pair = loom::Menu::create({backGame, backTitle});
    if (!pair) return;
    pair->alignItemsHorizontallyWithPadding(kPauseButtonGap);
    pair->setPosition(center.x, win.height * kMenuHeightShare);
    addChild(pair, kTagPauseMenu, kTagPauseMenu);

    loom::Menu* single = loom::Menu::create({moreApps});
    if (!single) return;
    // Positions are centre to centre. With buttons 40 high, this menu sits 40 + 10 = 50 below the
    // pair, which leaves a gap of 10 between them.
    single->setPosition(
        pair->getPositionX(),
        pair->getPositionY() - ScreenLayout::boxSize(moreApps).height - kMoreAppsGap);
    addChild(single, kTagMoreAppsMenu, kTagMoreAppsMenu);

    // Without its picture (a sheet from before it) the menu simply has no heading; the sprite
    // names the missing frame in the log.
    if (auto* heading = loom::Sprite::createWithSpriteFrameName(kHeadingFrame)) {
        // Half of each height is added because both positions are centres: a button 40 high and a
        // heading 30 high give 20 + 24 + 15 = 59 above the pair.
        heading->setPosition(pair->getPositionX(),
                             pair->getPositionY() + ScreenLayout::boxSize(backGame).height * 0.5f +
                                 kHeadingGap + ScreenLayout::boxSize(heading).height * 0.5f);
        addChild(heading, kTagHeading, kTagHeading);
    }
}

void PauseLayer::buildLoading(loom::Vec2 center, loom::Size win) {
    float contentScale = loom::Controller::instance().getContentScaleFactor();
    loom::Rect box;
    // With an alpha of 0 the panel is never seen. It only supplies the box that the button,
    // picture and spinner are placed by.
    if (auto* panel = loom::ColorRect::create({0, 255, 0, 0}, kPanelPixels.width / contentScale,
                                              kPanelPixels.height / contentScale)) {
        loom::Size size = panel->getContentSize();
        panel->setPosition(center.x - size.width * 0.5f,
                           win.height * kMenuHeightShare - size.height * 0.5f);
        addChild(panel, kTagPanel, kTagPanel);
        box = panel->getBoundingBox();
    }
    loom::Vec2 boxCenter{box.midX(), box.midY()};

    if (auto* play =
            MenuItemSpriteFrame::create("loading_btn_2.png", "loading_btn_2.png",
                                        "loading_btn_2.png", this, &PauseLayer::playTouched)) {
        for (loom::Node* greyed : {play->getSelectedImage(), play->getDisabledImage()}) {
            if (greyed) greyed->setColor(MenuItemSpriteFrame::kPressedGrey);
        }
        // Hidden and disabled together until prepareDone, so neither a tap nor the key focus can
        // reach the button during the wait.
        play->setVisible(false);
        play->setEnabled(false);
        play->setTag(kTagPlay);
        if (loom::Menu* menu = loom::Menu::create({play})) {
            menu->setPosition(boxCenter);
            addChild(menu, kTagPlayMenu, kTagPlayMenu);
        }
    }

    if (auto* picture = loom::Sprite::createWithSpriteFrameName("loading_btn_1.png")) {
        picture->setPosition(boxCenter);
        addChild(picture, kTagLoadingPicture, kTagLoadingPicture);
    }
    if (auto* spinner = loom::Sprite::createWithSpriteFrameName("loading_gage.png")) {
        // The spinner's centre lies two of its own widths in from the box's left edge: 40 points
        // for a spinner 20 wide.
        spinner->setPosition(box.minX() + 2.0f * ScreenLayout::boxSize(spinner).width, box.midY());
        addChild(spinner, kTagSpinner, kTagSpinner);
        spinner->runAction(
            loom::act::repeatForever(loom::act::rotateBy(kSpinnerSeconds, kSpinnerDegrees)));
    }
    startMeterAnim();
}

// Runs the wait as an action on an invisible child layer, which has nothing to draw and serves
// only as the clock.
void PauseLayer::startMeterAnim() {
    loom::Layer* timer = loom::Layer::create();
    if (!timer) return;
    timer->setPosition(0, 0);
    timer->setVisible(false);
    addChild(timer, kTagTimer, kTagTimer);
    // The wait belongs to this child, so an overlay removed early never gets ready.
    float wait =
        static_cast<float>(RandomHelper::getRandInt(kWaitTenthsMin, kWaitTenthsMax)) * 0.1f;
    // The delay and the call run in sequence, so prepareDone comes once, after the whole wait. A
    // draw of 47 gives 4.7 s.
    timer->runAction(
        loom::act::sequence({loom::act::delay(wait), loom::act::call([this] { prepareDone(); })}));
}

// Swaps the waiting picture and spinner for the play button. Each child is looked up and tested,
// since any of them may not have been made.
void PauseLayer::prepareDone() {
    if (auto* menu = getChildByTag(kTagPlayMenu)) {
        if (auto* play = dynamic_cast<loom::MenuItem*>(menu->getChildByTag(kTagPlay))) {
            play->setEnabled(true);
            play->setVisible(true);
        }
    }
    for (int tag : {kTagLoadingPicture, kTagSpinner}) {
        if (loom::Node* node = getChildByTag(tag)) node->setVisible(false);
    }
}

void PauseLayer::restartTouched(loom::Ref* sender) {
    SoundManager::getInstance()->stopAllSound();
    onSceneEnter(GameSceneCodeGame);
    if (delegate) delegate->restartTouched();
    // Comes last because it removes the overlay with clean-up, which may end this object's life.
    // Nothing after it should touch a member.
    menuCloseCallBack(sender);
}

void PauseLayer::titleTouched(loom::Ref* sender) {
    SoundManager::getInstance()->stopAllSound();
    // Disabled before anything else is told, so a second tap cannot ask for the title twice. The
    // cast leaves a sender that is not a menu item alone.
    if (auto* button = dynamic_cast<loom::MenuItem*>(sender)) button->setEnabled(false);
    onSceneEnter(GameSceneCodeTitle);
    if (delegate) delegate->titleTouched();
    showInterstitialAdEveryTime();
    menuCloseCallBack(sender);
}

void PauseLayer::moreAppsTouched(loom::Ref*) {
    if (delegate) delegate->moreAppsTouched();
}

// Does not close the overlay, so taking it down is left to the delegate's side.
void PauseLayer::playTouched(loom::Ref*) {
    if (delegate) delegate->playTouched();
}
