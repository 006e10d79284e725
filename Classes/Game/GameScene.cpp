/*
 * Runs one play of a stage from the start screen to the result screen. Setting up adds a disabled
 * pause button and the game layer, then queues the start screen; starting play clears that screen
 * and enables the button. During play the layer reports its score here, where only a higher value
 * is kept. The end comes in two steps: gameEnd() closes the run and, after a delay, gameClear()
 * stores the result and changes scene. Two flags guard the order: isGameStart stops a late start
 * screen, and isGameOver blocks pausing and a second end.
 */
#include "Game/GameScene.h"

#include "Bridge/GameSceneCode.h"
#include "Bridge/HostBridge.h"
#include "Game/GameLayer.h"
#include "Game/InputLayer.h"
#include "Game/PlayControls.h"
#include "Screens/ClearLayer.h"
#include "Screens/DesktopKeys.h"
#include "Screens/PauseLayer.h"
#include "Screens/SceneFlow.h"
#include "Screens/TitleLayer.h"
#include "Utils/GameViewHelper.h"
#include "Utils/MenuItemSpriteFrame.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/SoundManager.h"
#include "actions/actions.h"
#include "core/controller.h"
#include "data/store.h"
#include "platform/log.h"
#include "render/color_rect.h"
#include "render/sprite.h"
#include "ui/menu.h"

namespace {

constexpr float kResultDelay = 1.25f;
constexpr float kResultFade = 0.3f;
constexpr float kPauseButtonInset = 35.0f;

}  // namespace

GameScene* GameScene::sceneWithGameMode(GameMode mode) {
    return createWithGameMode(mode);
}

// Wraps the two-step construction: a failure in setUp() comes back as the error text instead of a
// half-built scene.
loom::Result<GameScene*> GameScene::build(GameMode mode) {
    return loom::buildPooled(new GameScene(),
                             [mode](GameScene& scene) { return scene.setUp(mode); });
}

GameScene* GameScene::createWithGameMode(GameMode mode) {
    auto built = build(mode);
    if (!built) {
        loom::logLine(loom::LogLevel::Error, "GameScene", "%s", built.error().c_str());
        return nullptr;
    }
    return built.value();
}

// Gives callers a scene to show even when the stage fails to load, so they need no null check for
// that case.
loom::Scene* GameScene::sceneWithGameModeOrTitle(GameMode mode) {
    if (GameScene* scene = sceneWithGameMode(mode)) return scene;
    loom::logLine(loom::LogLevel::Error, "GameScene", "cannot start the stage, back to the title");
    return TitleLayer::scene();
}

// Fails if the base scene, the menu or the game layer cannot be made. A missing button picture is
// tolerated: the menu is then created from an empty list, and play goes on without a pause button.
loom::Result<void> GameScene::setUp(GameMode mode) {
    using SetUp = loom::Result<void>;
    if (!Scene::init()) return SetUp::failure("the game scene cannot be built");
    gameMode = mode;
    score = 0;
    isGameStart = false;
    isGameOver = false;
    loom::Size win = loom::Controller::instance().getWinSize();

    std::vector<loom::MenuItem*> items;
    if (auto* button =
            MenuItemSpriteFrame::create("main_btn_pause.png", "main_btn_pause.png",
                                        [this](loom::Ref* sender) { pauseTouched(sender); })) {
        button->setSelectedColor(MenuItemSpriteFrame::kPressedGrey);
        items.push_back(button);
    }
    loom::Menu* menu = loom::Menu::create(items);
    if (!menu) return SetUp::failure("the game scene's pause menu cannot be built");
    float buttonHeight = items.empty() ? 0.0f : items.front()->getBoundingBox().size.height;
    // A button 60 tall in a window 960 high puts the menu at 960 - 45 = 915, and 35 in from the
    // right side.
    menu->setPosition(win.width - kPauseButtonInset, win.height - 0.75f * buttonHeight);
    addChild(menu, kTagPauseMenu, kTagPauseMenu);
    // Stays off until gameStart(), so the game cannot be paused by the button from the start
    // screen.
    menu->setEnabled(false);
    // Every way into play (menus, --stage, a replay) gets the desktop keys.
    DesktopKeys::pauseOnKeys(this);

    auto layer = GameLayer::build();
    // The layer's own message is passed on, so the log written by createWithGameMode() tells what
    // was wrong with the stage.
    if (!layer) return SetUp::failure(layer.error());
    addChild(layer.value(), kTagGameLayer, kTagGameLayer);

    runAction(loom::act::sequence({loom::act::call([this] { gameTapStart(); })}));
    return {};
}

void GameScene::onEnter() {
    Scene::onEnter();
    onSceneEnter(GameSceneCodeGame);
    SoundManager::getInstance()->playBackgroundMusic("BGM_InGame.mp3", true);
}

void GameScene::gameTapStart() {
    // A lift before the first action step has started play already: no start screen then.
    if (isGameStart) return;
    loom::Size win = loom::Controller::instance().getWinSize();
    loom::Vec2 c{win.width / 2, win.height / 2};
    float s = GameViewHelper::isAspectRatioWidePortrait() ? 0.9f : 1.0f;

    if (auto* dim = loom::ColorRect::create({0, 0, 0, 128}, win.width, win.height)) {
        addChild(dim, kTagDimming, kTagDimming);
    }
    // The caption stands on the top edge of the help picture, or at mid-window without one. The
    // picture must be scaled before its box is read: 600 tall at 0.9 around a centre of 480, its
    // top is at 480 + 270 = 750.
    float captionY = c.y;
    if (auto* help = loom::Sprite::createWithSpriteFrameName("help_help.png")) {
        help->setPosition(c);
        help->setScale(s);
        addChild(help, kTagHelp, kTagHelp);
        captionY = help->getBoundingBox().maxY();
    }
    if (auto* caption = loom::Sprite::createWithSpriteFrameName("main_taptostart.png")) {
        caption->setAnchorPoint({0.5f, 0.0f});
        caption->setVisible(false);
        caption->setPosition(c.x, captionY);
        caption->setScale(s);
        addChild(caption, kTagTapToStart, kTagTapToStart);
        // One pulse lasts 3 s: half a second in, one second shown, half a second out, one second
        // hidden.
        caption->runAction(loom::act::repeatForever(
            loom::act::sequence({loom::act::fadeIn(0.5f), loom::act::delay(1.0f),
                                 loom::act::fadeOut(0.5f), loom::act::delay(1.0f)})));
    }
}

void GameScene::gameStart() {
    for (int tag : {kTagTapToStart, kTagHelp, kTagDimming}) {
        // The children may be absent, either because a picture was missing or because play began
        // before the start screen was built.
        if (getChildByTag(tag)) removeChildByTag(tag, true);
    }
    // Let the sheet go only after the help sprite that draws from it has been removed.
    helpSheet.reset();
    if (GameLayer* layer = getGameLayer()) layer->gameStart();
    setPauseMenuEnabled(true);
    // If the queued gameTapStart() has not run yet, this makes it return without covering the
    // running game.
    isGameStart = true;
}

// Freezes play by four switches: pause button, touch input, controller and music. restartTouched()
// turns the same four back, so a switch added here needs its counterpart there. Pausing again
// while the overlay is up keeps the existing one.
void GameScene::pauseGame(bool flag) {
    // A pause at the end would cancel the pending result.
    if (isGameOver) return;
    onSceneEnter(GameSceneCodePause);
    if (!getChildByTag(kTagPauseLayer)) {
        if (PauseLayer* overlay = PauseLayer::create(this, flag)) {
            addChild(overlay, kTagPauseLayer, kTagPauseLayer);
        }
    }
    setPauseMenuEnabled(false);
    setInputTouchEnabled(false);
    loom::Controller::instance().pause();
    SoundManager::getInstance()->pauseBackgroundMusic();
}

void GameScene::pauseTouched(loom::Ref*) {
    pauseGame(false);
}

// Continues the paused run from where it stood; nothing is reset, neither the score nor the stage.
void GameScene::restartTouched() {
    SceneFlow::playEnterEffect();
    loom::Controller::instance().resume();
    SoundManager::getInstance()->resumeBackgroundMusic();
    setPauseMenuEnabled(true);
    setInputTouchEnabled(true);
}

void GameScene::titleTouched() {
    SceneFlow::playEnterEffect();
    // Drops whatever the scene still has queued, such as a pending gameClear(), and the flag below
    // makes a later gameEnd() return at once. Without these a result could still replace the
    // title.
    stopAllActions();
    isGameOver = true;
    // The controller is shared by all scenes, so its pause has to be lifted before leaving or it
    // would carry over to the title.
    loom::Controller::instance().resume();
    SceneFlow::toTitle();
}

void GameScene::moreAppsTouched() {
    SceneFlow::playEnterEffect();
    launchWebView("appinfo");
    reportFlurryWithEvent("P_HOUSEAD_APPS");
}

// Sets the flag before the wait, so a death and a clear close together queue a single result.
// Touch input stays on and updateScore() still works during the 1.25 s, because the score is read
// only in gameClear().
void GameScene::gameEnd(bool) {
    if (isGameOver) return;
    isGameOver = true;
    setPauseMenuEnabled(false);
    SoundManager::getInstance()->stopBackgroundMusic();
    runAction(loom::act::sequence(
        {loom::act::delay(kResultDelay), loom::act::call([this] { gameClear(); })}));
}

void GameScene::gameClear() {
    SoundManager::getInstance()->stopAllSound();
    isGameOver = true;
    setPauseMenuEnabled(false);
    setInputTouchEnabled(false);

    GameLayer* layer = getGameLayer();
    // Without a layer the stage number comes from the stored setting, so the score still goes to a
    // stage's table.
    int stage = layer ? layer->getStage() : PrivateUserDefault::getPlayableStage();
    rankingReportScore(score, stage);
    // Every finished run is reported, but the table changes only on a real improvement: equalling
    // the best writes nothing. The flush comes straight after the write, so the new best does not
    // wait for a later save.
    if (getBestPoint(gameMode, stage) < score) {
        setBestPoint(gameMode, stage, score);
        if (loom::Store* store = loom::Controller::instance().getStore()) store->flush();
    }
    PlayControls::notifyRunEnd(stage, score, layer && layer->getIsStageCleared());
    loom::Controller::instance().replaceScene(ClearLayer::sceneWithResult(gameMode, score),
                                              kResultFade);
}

void GameScene::updateScore(int64_t value) {
    if (value > score) score = value;
}

// A mode outside the two cases reads as 0, and setBestPoint() ignores it. A new mode needs a case
// in both switches.
int64_t GameScene::getBestPoint(GameMode mode, int stage) {
    switch (mode) {
        case GameModeNormal:
            return PrivateUserDefault::getNormalBestScore(stage);
        case GameModePremium:
            return PrivateUserDefault::getPremiumBestScore(stage);
    }
    return 0;
}

void GameScene::setBestPoint(GameMode mode, int stage, int64_t value) {
    switch (mode) {
        case GameModeNormal:
            PrivateUserDefault::setNormalBestScore(stage, value);
            break;
        case GameModePremium:
            PrivateUserDefault::setPremiumBestScore(stage, value);
            break;
    }
}

// Looks the child up by tag each time instead of keeping a pointer. The result can be null, for
// example during setUp() before the layer is added, and callers here test for that.
GameLayer* GameScene::getGameLayer() const {
    return loom::nodeCast<GameLayer>(getChildByTag(kTagGameLayer));
}

loom::Menu* GameScene::getPauseMenu() const {
    return loom::nodeCast<loom::Menu>(getChildByTag(kTagPauseMenu));
}

InputLayer* GameScene::getInputLayer() const {
    GameLayer* layer = getGameLayer();
    return layer ? layer->getInputLayer() : nullptr;
}

void GameScene::setPauseMenuEnabled(bool enabled) {
    if (loom::Menu* menu = getPauseMenu()) menu->setEnabled(enabled);
}

// Does nothing when the game layer or its input layer is absent, so pausing and ending need no
// checks of their own.
void GameScene::setInputTouchEnabled(bool enabled) {
    if (InputLayer* input = getInputLayer()) input->setTouchEnabled(enabled);
}
