/*
 * Runs one stage from set-up to the ship's death. setUpWithStage builds the background, ship, map,
 * gauge and input layer; gameStart then schedules update and flies the ship in, so it needs a
 * set-up that succeeded. Each update steps the ship, background, stage and gauge in that order.
 * The touch handlers record finger positions and switch firing, while the ship is moved from those
 * positions in the next update, once isControlEnabled is set after the fly-in.
 */
#include "Game/GameLayer.h"

#include <algorithm>
#include <cstdio>

#include "Actors/PlayerSprite.h"
#include "Game/GameScene.h"
#include "Game/InputLayer.h"
#include "Game/PlaySound.h"
#include "Game/StageMotion.h"
#include "Game/StageReader.h"
#include "Game/StageRules.h"
#include "Utils/DesignSize.h"
#include "Utils/PrivateUserDefault.h"
#include "actions/actions.h"
#include "core/controller.h"
#include "platform/log.h"
#include "render/sprite.h"
#include "render/tile_map.h"

namespace {

constexpr float kFlyInHeights = 8.0f;  // the fly-in ends this many ship heights up (× ry)
constexpr float kSettlingSink = 0.8f;  // × backSpeed per frame
constexpr float kDeathEndDelay = 1.0f;
constexpr float kGameOverSoundDelay = 0.85f;
constexpr float kWarningDelay = 1.5f;
constexpr float kWarningDelayStage3 = 2.5f;
constexpr int kRocketPercent = 92;

std::string formatName(const char* format, int n) {
    char text[64];
    // A name longer than 63 characters is cut off rather than written past the buffer.
    std::snprintf(text, sizeof text, format, n);
    return text;
}

using SetUp = loom::Result<void>;

}  // namespace

loom::Result<GameLayer*> GameLayer::build() {
    return loom::buildPooled(new GameLayer(), [](GameLayer& layer) { return layer.setUp(); });
}

GameLayer* GameLayer::create() {
    auto built = build();
    if (!built) {
        loom::logLine(loom::LogLevel::Error, "GameLayer", "%s", built.error().c_str());
        return nullptr;
    }
    return built.value();
}

GameLayer::~GameLayer() = default;

SetUp GameLayer::setUp() {
    if (!Node::init()) return SetUp::failure("the game layer cannot be built");
    int stored = PrivateUserDefault::getCurrentStage();
    int clamped = PrivateUserDefault::getPlayableStage();
    if (clamped != stored) {
        // The clamped stage is used for this run; the stored value is not rewritten here.
        loom::logLine(loom::LogLevel::Warn, "GameLayer",
                      "stored stage %d is not 1 to 3, playing %d", stored, clamped);
    }
    auto data = StageReader::read(formatName("stage_%d.tmx", clamped),
                                  StageRules::forStage(clamped).pathCount());
    if (!data) return SetUp::failure(data.error());
    for (const StageUnstartedShip& ship : data->unstartedShips) {
        loom::logLine(loom::LogLevel::Warn, "GameLayer", "%s", ship.warning.c_str());
    }
    stage = clamped;
    stageData = std::make_shared<const StageData>(std::move(data.value()));
    return setUpWithStage(*stageData);
}

SetUp GameLayer::setUpWithStage(const StageData& data) {
    isControlEnabled = isProgressRunning = isTouching = false;
    isStageCleared = isSpeedingUp = isWarningShown = isRocketActive = false;
    group = 1;
    largeShipsDone = 0;
    bossMovePoint = 0;
    // -1 means the ship is not settling; update counts only from 0 upwards.
    entryCounter = -1;
    winSize = loom::Controller::instance().getWinSize();
    center = {winSize.width / 2, winSize.height / 2};
    setContentSize(winSize);
    stageSpeed = kStageSpeedInitial;
    backSpeed = kBackSpeedInitial;

    createBack();
    createPlayer();
    // update, gameStart and the touch handlers use player without a null test, so set-up has to
    // stop here.
    if (!player)
        return SetUp::failure("the player ship cannot be built: no picture \"main_player_1.png\"");

    auto map = loom::TileMap::build(data.map);
    if (!map) return SetUp::failure(map.error());
    map.value()->setPosition(0, 0);
    addChild(map.value(), kTagStageMap, kTagStageMap);
    createStage(group);
    createGauge();
    bossMovePoint = StageRules::forStage(stage).bossPath();

    InputLayer* input = InputLayer::create();
    if (!input) return SetUp::failure("the input layer cannot be built");
    addChild(input, kTagInputLayer, kTagInputLayer);
    input->setTouchEnabled(true);
    input->setTouchDelegate(this);
    return {};
}

void GameLayer::createBack() {
    ground.create(*this, formatName("main_back_%d.png", stage),
                  formatName("stage_%d_bg.tmx", stage), center.x, kTagBack);
}

void GameLayer::createPlayer() {
    touchPos = {};
    prevTouchPos = {};
    player = PlayerSprite::create();
    if (!player) return;
    playerSize = player->getBoundingBox().size;
    // Waits below the window's lower edge until the fly-in of gameStart.
    player->setPosition(center.x, -playerSize.height);
    addChild(player, kTagPlayer, kTagPlayer);
}

void GameLayer::createGauge() {
    distanceGauge.create(*this, winSize, {kTagGaugeFrame, kTagGaugeBar, kTagPercentLabel});
}

void GameLayer::gameStart() {
    scheduleUpdate();
    player->addGun();
    addGun();
    float ry = scaleRatio().y;
    player->runAction(loom::act::sequence(
        {loom::act::easeSineOut(
             loom::act::moveTo(kFlyInSeconds, {center.x, kFlyInHeights * playerSize.height * ry})),
         loom::act::call([this] { entryCounter = 0; })}));
}

void GameLayer::gameEnd() {
    if (GameScene* scene = getGameScene()) scene->gameEnd(false);
}

void GameLayer::update(float) {
    rockets.sweep();
    if (player->getIsDead()) {
        // playerDied unschedules update, so this branch is not entered again on later frames.
        playerDied();
        return;
    }
    updatePlayer();
    updateBack();
    updateStage();
    updateProgress();

    if (getScore() >= kWarningPercent && largeShipsDone >= kLargeShipsForWarning) {
        // Without this reset the condition would still hold on the next frame and queue another
        // warning, since the score does not drop back.
        largeShipsDone = 0;
        runAction(
            loom::act::sequence({loom::act::delay(stage == 3 ? kWarningDelayStage3 : kWarningDelay),
                                 loom::act::call([this] { showWarning(); })}));
    }

    if (entryCounter >= 0) {
        ++entryCounter;
        // The counter starts at 0 and is raised before the test, so control comes on update
        // kSettlingFrames + 1. The ship sinks on each of these updates, the last one included.
        if (entryCounter > kSettlingFrames) {
            entryCounter = -1;
            isControlEnabled = true;
            // touchMoved goes on recording while control is off. Dropping that motion here keeps
            // the ship from jumping by all of it at the first steered frame.
            prevTouchPos = touchPos;
            // The body test of this frame may have killed the ship already.
            if (isTouching && !player->getIsDead()) player->setActive(true);
        }
        player->setPositionY(player->getPositionY() - kSettlingSink * backSpeed);
    }
}

void GameLayer::updatePlayer() {
    if (!isControlEnabled || isStageCleared) return;
    // Steering is relative: a finger going from (100, 200) to (110, 195) moves the ship by (10,
    // -5), wherever the ship is. Storing touchPos afterwards uses the motion up, so a resting
    // finger moves nothing.
    loom::Vec2 p = player->getPosition() + (touchPos - prevTouchPos);
    prevTouchPos = touchPos;
    player->setPosition(keptInPlay(p));
}

loom::Vec2 GameLayer::keptInPlay(loom::Vec2 p) const {
    float w = playerSize.width;
    float h = playerSize.height;
    // The limits are for the ship's centre: in a window 320 wide, a ship 60 wide keeps x between
    // 30 and 290.
    if (p.x > winSize.width - w / 2) p.x = winSize.width - w / 2;
    if (p.x < w / 2) p.x = w / 2;
    if (p.y > winSize.height - 2.25f * h) p.y = winSize.height - 2.25f * h;
    if (p.y < 1.5f * h) p.y = 1.75f * h;
    return p;
}

void GameLayer::updateBack() {
    ground.scroll(backSpeed);
}

void GameLayer::updateProgress() {
    // False means the gauge did not move, so the scene gets no score for this frame.
    if (!distanceGauge.advance(stageSpeed, isProgressRunning)) return;
    int p = getScore();
    if (GameScene* scene = getGameScene()) scene->updateScore(p);
    if (p == kRocketPercent && stage > 1) {
        createRocket();
        setActiveRocket(true);
    }
}

void GameLayer::playerDied() {
    // Has to come before the actions below, which run on this same layer and would be stopped with
    // the rest. It also drops a warning still waiting for its delay.
    stopAllActions();
    runAction(loom::act::sequence(
        {loom::act::delay(kDeathEndDelay), loom::act::call([this] { gameEnd(); })}));
    for (EnemySprite* enemy : enemies) enemy->stopAllActions();
    SoundManager::getInstance()->stopBackgroundMusic();
    playSoundOnce("SE_ExploL.mp3");
    // The sound starts at 0.85 s, shortly before the game ends at 1 s.
    runAction(loom::act::sequence({loom::act::delay(kGameOverSoundDelay),
                                   loom::act::call([] { playSoundOnce("SE_GameOver.mp3"); })}));
    unscheduleUpdate();
}

void GameLayer::touchBegan(loom::Vec2 point) {
    if (isStageCleared || player->getIsDead()) return;
    touchPos = point;
    // Both positions start at the same point, so putting the finger down does not move the ship.
    prevTouchPos = point;
    // Kept even while control is off: update reads it when settling ends and starts firing for a
    // finger already down.
    isTouching = true;
    if (isControlEnabled) player->setActive(true);
}

void GameLayer::touchMoved(loom::Vec2 point) {
    if (isStageCleared || player->getIsDead()) return;
    touchPos = point;
}

void GameLayer::touchEnded(loom::Vec2) {
    // After death or a cleared stage a lifted finger changes nothing, so setActive is not called
    // on a dead ship.
    if (isStageCleared || player->getIsDead()) return;
    if (isControlEnabled) player->setActive(false);
    isTouching = false;
}

InputLayer* GameLayer::getInputLayer() const {
    return loom::nodeCast<InputLayer>(getChildByTag(kTagInputLayer));
}

GameScene* GameLayer::getGameScene() const {
    // gameEnd and updateProgress test the result for null before using it.
    return loom::nodeCast<GameScene>(getParent());
}

loom::Vec2 GameLayer::scaleRatio() const {
    return designScaleRatio(winSize);
}

void GameLayer::addGun() {
    for (EnemySprite* enemy : enemies) enemy->addGun();
}

loom::TileMap* GameLayer::getStageMap() const {
    // The cast is unchecked and relies on kTagStageMap being the tag of the TileMap added in
    // setUpWithStage.
    return static_cast<loom::TileMap*>(getChildByTag(kTagStageMap));
}
