/*
 * Sets up the engine for whole-stage tests, runs a stage and looks into its game layer. A test
 * writes its stage file, calls runStage() and then startAndSettle(), after which the queries read
 * the live layer. Run ends and reported scores arrive through callbacks that append to the
 * fixture's lists.
 */
#include "play_test.h"

#include <cstdio>
#include <cstdlib>

#include "Actors/EnemyBullet.h"
#include "Actors/EnemySprite.h"
#include "Actors/PlayerBullet.h"
#include "Actors/PlayerSprite.h"
#include "Bridge/HostMethods.h"
#include "Game/PlayControls.h"
#include "GameProcess.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/RandomHelper.h"
#include "Utils/SoundManager.h"
#include "core/scene.h"
#include "data/search_paths.h"
#include "graphics/frame_cache.h"

namespace {

constexpr const char* kSheets[] = {"main_back_all.plist",    "main_gameimage_0.plist",
                                   "main_gameimage_1.plist", "main_gameimage_2.plist",
                                   "title_gameimage.plist",  "help_gameimage.plist"};

}  // namespace

void PlayTest::SetUp() {
    EngineTest::SetUp();
    // The test's own folder stands first, so its stage_1.tmx is found before one of the same name
    // in "stages".
    controller().getSearchPaths().setFolders(
        {folder_.path(), "particle", "images", "stages", "fonts", "sounds"});
    // A sheet that fails to load is passed over here; hasPictures() tells the test about it later.
    for (const char* sheet : kSheets) (void)controller().getFrameCache().addSheet(sheet);
    RandomHelper::seed(1);
    SoundManager::getInstance()->loadState();
    PlayControls::setInvincible(false);
    PlayControls::setRunEndListener([this](int stage, long long score, bool cleared) {
        runEnds.emplace_back(stage, score, cleared);
    });
    HostRegistry::install().registerMethod(
        kHostClass, HostMethods::rankingReportScore.name, HostMethods::rankingReportScore.signature,
        [this](const std::vector<loom::HostArg>& args) {
            // The host call carries the score first and the board second, and the pair keeps that
            // order.
            reportedScores.emplace_back(args[0].asLong(), args[1].asInt());
        });
}

void PlayTest::TearDown() {
    // The pointer does not own the scene, so it is dropped before the engine is torn down.
    scene_ = nullptr;
    resetGameProcessState();
    EngineTest::TearDown();
}

// One player frame stands for all the sheets.
bool PlayTest::hasPictures() {
    return controller().getFrameCache().getFrame("main_player_1.png") != nullptr;
}

void PlayTest::writeStage(int stage, const StageFile& file) {
    file.write(folder_.path(), "stage_" + std::to_string(stage) + ".tmx");
}

// The stage is stored first, since the scene is given only the game mode. On failure scene_ is
// null as well, so a later layer() aborts.
GameScene* PlayTest::runStage(int stage) {
    PrivateUserDefault::setCurrentStage(stage);
    scene_ = GameScene::sceneWithGameMode(GameModeNormal);
    if (scene_) controller().runWithScene(scene_);
    return scene_;
}

// One tick lets the new scene run before the tap, then up to 200 more pass until the layer reports
// control.
void PlayTest::startAndSettle() {
    tick();
    tap(160, 100);
    tickUntil([this] { return layer()->getIsControlEnabled(); }, 200);
}

GameLayer* PlayTest::layer() const {
    GameLayer* found = scene_ ? scene_->getGameLayer() : nullptr;
    if (!found) {
        // Every caller goes on to use it: stop here with the reason, not at a null further on.
        std::fprintf(stderr, "no game layer: the stage did not start\n");
        std::abort();
    }
    return found;
}

// Unlike layer(), this gives null when there is no layer, so a test may ask for the player at any
// time.
PlayerSprite* PlayTest::player() const {
    GameLayer* found = scene_ ? scene_->getGameLayer() : nullptr;
    return found ? found->getPlayer() : nullptr;
}

// The vector is the caller's own, but the ships in it still belong to the game, so the pointers
// should not be kept across ticks.
std::vector<EnemySprite*> PlayTest::enemies() const {
    return {layer()->getEnemies().begin(), layer()->getEnemies().end()};
}

std::vector<EnemySprite*> PlayTest::enemiesOfType(int type) const {
    std::vector<EnemySprite*> found;
    for (EnemySprite* ship : layer()->getEnemies()) {
        if (ship->getType() == type) found.push_back(ship);
    }
    return found;
}

// Both kinds of bullet are children of the same layer, so the class tells them apart.
int PlayTest::enemyBulletCount() const {
    int n = 0;
    for (loom::Node* child : layer()->getChildren()) {
        if (dynamic_cast<EnemyBullet*>(child)) ++n;
    }
    return n;
}

int PlayTest::playerBulletCount() const {
    int n = 0;
    for (loom::Node* child : layer()->getChildren()) {
        if (dynamic_cast<PlayerBullet*>(child)) ++n;
    }
    return n;
}
