/*
 * Shows the title screen and handles its buttons. init measures the window and then picks the
 * portrait or the landscape layout; only the portrait one adds pictures and menus. Handlers find
 * the top bar, the sound switch and the help overlay again by tag, so no pointers to them are kept
 * and a missing node is simply not found. onEnter starts the music and the back key listener, and
 * onExit removes the listeners. The sound switch takes its first position from SoundManager and
 * writes each change back there.
 */
#include "Screens/TitleLayer.h"

#include "Bridge/GameSceneCode.h"
#include "Bridge/HostBridge.h"
#include "Screens/DesktopKeys.h"
#include "Screens/HelpLayer.h"
#include "Screens/MenuFocus.h"
#include "Screens/SceneFlow.h"
#include "Screens/ScreenLayout.h"
#include "Utils/GameViewHelper.h"
#include "Utils/MenuItemSpriteFrame.h"
#include "Utils/SoundManager.h"
#include "core/controller.h"
#include "input/event_dispatcher.h"
#include "platform/log.h"
#include "render/sprite.h"
#include "ui/menu.h"

namespace {

constexpr float kWideButtonScale = 0.9f;
// Height of the main menu's centre as a share of the background's height.
constexpr float kMainMenuShare = 137.5f / 568.0f;
constexpr float kMainMenuGap = 17.0f;
constexpr float kTopBarGap = 30.0f;
constexpr float kTopBarInset = 50.0f + 10.0f;
// Distance from the bar's centre down to the logo's top edge, in heights of the sound switch.
constexpr float kLogoBelowBar = 0.9f;
constexpr float kLogoSideInset = 10.0f;
constexpr float kSmallLogoScale = 0.8f;
// Must match the place of the "on" picture in the list given to ToggleMenuItem::create.
constexpr unsigned kSoundOnIndex = 0;

MenuItemSpriteFrame* greyButton(const char* frame, TitleLayer* owner,
                                void (TitleLayer::*handler)(loom::Ref*), int tag) {
    MenuItemSpriteFrame* button = MenuItemSpriteFrame::create(frame, frame, owner, handler);
    if (!button) return nullptr;
    button->setSelectedColor(MenuItemSpriteFrame::kPressedGrey);
    button->setTag(tag);
    return button;
}

void addCentered(loom::Node* parent, const char* frame, loom::Vec2 at, int tag) {
    if (auto* sprite = loom::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(at);
        // The tag doubles as the draw order, so changing a tag's number can also change what
        // covers what.
        parent->addChild(sprite, tag, tag);
    }
}

}  // namespace

TitleLayer* TitleLayer::create() {
    return loom::makePooled(new TitleLayer(), [](TitleLayer& title) { return title.init(); });
}

loom::Scene* TitleLayer::scene() {
    return create();
}

TitleLayer::~TitleLayer() = default;

bool TitleLayer::init() {
    if (!Scene::init()) return false;
    // Stays at zero unless the portrait layout gets as far as placing the logo.
    logoPosition = {0, 0};
    winSize = loom::Controller::instance().getWinSize();
    center = {winSize.width * 0.5f, winSize.height * 0.5f};
    isPortrait = GameViewHelper::isOrientationPortrait();
    if (isPortrait) {
        initPortraitLayout();
    } else {
        initLandscapeLayout();
    }
    return true;
}

loom::Vec2 TitleLayer::scaleRatio() {
    return ScreenLayout::scaleRatio();
}

void TitleLayer::initPortraitLayout() {
    bool wide = GameViewHelper::isAspectRatioWidePortrait();
    float buttonScale = wide ? kWideButtonScale : 1.0f;

    addCentered(this, "main_back_all.png", center, kTagBackground);
    // addCentered returns nothing, so the background is looked up by tag; it is null when its
    // picture is missing, and the window's height is used instead.
    loom::Node* background = getChildByTag(kTagBackground);
    float bgH = background ? ScreenLayout::boxSize(background).height : winSize.height;
    addCentered(this, "title_back_2.png", center, kTagBackdrop);

    MenuItemSpriteFrame* start =
        greyButton("title_btn_start.png", this, &TitleLayer::startTouched, kTagStart);
    MenuItemSpriteFrame* help =
        greyButton("title_btn_help.png", this, &TitleLayer::helpTouched, kTagHelp);
    // The main menu needs both buttons. If one is missing the menu is left out, but the layout
    // goes on to the top bar.
    if (start && help) {
        start->setScale(buttonScale);
        MenuFocus::markFirstChoice(start);
        help->setScale(buttonScale);
        if (loom::Menu* menu = loom::Menu::create({start, help})) {
            menu->alignItemsVerticallyWithPadding(kMainMenuGap);
            // With a 568-high background this gives 137.5 on a 568-high window and 137.5 × 480 /
            // 568 = 116 on a 480-high one.
            menu->setPosition(winSize.width * 0.5f, bgH * kMainMenuShare * scaleRatio().y);
            addChild(menu, kTagMainMenu, kTagMainMenu);
        }
    }

    // The switch's pictures show no tint when pressed: they carry no selected colour.
    MenuItemSpriteFrame* on = MenuItemSpriteFrame::create("title_btn_sound_on.png", "", "");
    MenuItemSpriteFrame* off = MenuItemSpriteFrame::create("title_btn_sound_off.png", "", "");
    MenuItemSpriteFrame* ranking =
        greyButton("title_btn_worldranking.png", this, &TitleLayer::rankingTouched, kTagRanking);
    MenuItemSpriteFrame* share =
        greyButton("title_btn_twitter.png", this, &TitleLayer::twitterTouched, kTagShare);
    // From here on a missing part ends the layout: without the bar there is nothing to measure the
    // logo's place from, so neither appears.
    if (!on || !off || !ranking || !share) return;
    loom::ToggleMenuItem* sound = loom::ToggleMenuItem::create(
        [this](loom::Ref* sender) { soundTouched(sender); }, {on, off});
    if (!sound) return;
    // soundTouched searches the bar for this tag.
    sound->setTag(kTagSound);
    SoundManager* sounds = SoundManager::getInstance();
    // The switch covers effects and music together, so it shows "on" only when both are enabled.
    bool soundOn = sounds->isSoundEnable() && sounds->isBackgroundMusicEnable();
    sound->setSelectedIndex(soundOn ? kSoundOnIndex : 1);

    loom::Menu* bar = loom::Menu::create({sound, ranking, share});
    if (!bar) return;
    bar->alignItemsHorizontallyWithPadding(kTopBarGap);
    float toggleH = ScreenLayout::boxSize(sound).height;
    // For a switch 40 high on a 568-high window the bar's centre is at 568 - 20 - 60 = 488; squat
    // screens halve the inset to 30.
    bar->setPosition(center.x,
                     winSize.height - toggleH * 0.5f - (wide ? kTopBarInset * 0.5f : kTopBarInset));
    addChild(bar, kTagTopBar, kTagTopBar);

    logoPosition = {winSize.width - kLogoSideInset, bar->getPositionY() - toggleH * kLogoBelowBar};
    if (auto* logo = loom::Sprite::createWithSpriteFrameName("title_title.png")) {
        // Anchored at the top centre, so the smaller scale shrinks the logo away from the bar and
        // its top edge stays put.
        logo->setAnchorPoint({0.5f, 1.0f});
        logo->setPosition(center.x, logoPosition.y);
        if (wide || GameViewHelper::isIphone4s()) logo->setScale(kSmallLogoScale);
        addChild(logo, kTagLogo, kTagLogo);
    }
}

// Landscape windows get no layout: the title only plays its music.
void TitleLayer::initLandscapeLayout() {}

void TitleLayer::onEnter() {
    Scene::onEnter();
    onSceneEnter(GameSceneCodeTitle);
    SoundManager::getInstance()->playBackgroundMusic(SceneFlow::kTitleMusic, true);
    DesktopKeys::listen(this, {DesktopKeys::kBack}, [this] {
        // Back closes the help first, and quits from the title itself.
        if (auto* help = dynamic_cast<HelpLayer*>(getChildByTag(kTagHelpOverlay))) {
            help->closeHelp(nullptr);
        } else {
            DesktopKeys::requestQuit();
        }
    });
}

void TitleLayer::onExit() {
    // The back key callback captures this scene, so it must not stay registered once the scene has
    // left.
    loom::Controller::instance().getEventDispatcher().removeListenersFor(this);
    Scene::onExit();
}

void TitleLayer::startTouched(loom::Ref*) {
    SceneFlow::playEnterEffect();
    reportFlurryWithEvent("T_GAME_START");
    // False leaves the title music running into the select screen instead of starting it over.
    SceneFlow::toSelect(false);
}

void TitleLayer::helpTouched(loom::Ref*) {
    SceneFlow::playEnterEffect();
    reportFlurryWithEvent("T_HELP");
    // The overlay's tag shows that help is already open, so a repeated tap adds no second one.
    if (getChildByTag(kTagHelpOverlay)) return;
    if (HelpLayer* help = HelpLayer::create()) addChild(help, kTagHelpOverlay, kTagHelpOverlay);
}

void TitleLayer::rankingTouched(loom::Ref*) {
    SceneFlow::playEnterEffect();
    rankingShowLeaderBoard(1);
    reportFlurryWithEvent("T_WORLD_RANKING");
    showInterstitialAdEveryTime();
}

void TitleLayer::twitterTouched(loom::Ref*) {
    SceneFlow::playEnterEffect();
    reportFlurryWithEvent("T_TWITTER");
    // The temporary string lives until the call returns; the pointer must not be kept beyond that.
    launchTwitterWithMessage(shareText().c_str());
}

std::string TitleLayer::shareText() {
    return std::string("女子高生が弾幕シューティング！？\n最強系JKがここに！！") + "\n#" +
           "Brevlin" + "\n";
}

void TitleLayer::soundTouched(loom::Ref*) {
    loom::Node* bar = getChildByTag(kTagTopBar);
    // The switch is a child of the bar, not of the scene, hence the two lookups. Either may come
    // back null, and then nothing changes.
    auto* toggle =
        bar ? dynamic_cast<loom::ToggleMenuItem*>(bar->getChildByTag(kTagSound)) : nullptr;
    if (!toggle) return;
    // The index is taken as the position after the tap, so it names the state to apply, not the
    // one being left.
    unsigned index = toggle->getSelectedIndex();
    loom::logLine(loom::LogLevel::Debug, "Screens", "%s toggle.selected:%u", "soundTouched", index);
    SoundManager* sounds = SoundManager::getInstance();
    if (index == kSoundOnIndex) {
        // Both flags are set before playback is requested, so the request does not reach a manager
        // that is still switched off.
        sounds->setSoundEnable(true);
        sounds->setBackgroundMusicEnable(true);
        sounds->playBackgroundMusic(SceneFlow::kTitleMusic, true);
        reportFlurryWithEvent("T_SOUND_ON");
    } else {
        sounds->setSoundEnable(false);
        sounds->setBackgroundMusicEnable(false);
        sounds->stopBackgroundMusic();
        reportFlurryWithEvent("T_SOUND_OFF");
    }
}
