/*
 * Drives the game from launch to the result screen by ticking it until each expected screen has
 * settled. Each wait has a tick limit, so a screen that never arrives fails the test instead of
 * hanging it. The random generator is seeded for the run and handed back to the system source
 * afterwards.
 */
#include "host_fault_run.h"

#include "Game/GameScene.h"
#include "Screens/ClearLayer.h"
#include "Screens/SceneFlow.h"
#include "Screens/TitleLayer.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/RandomHelper.h"
#include "core/controller.h"
#include "core/scene.h"

namespace {

constexpr int kTicksPerSecond = 60;
// An idle ship is shot down well within this.
constexpr int kRunLimit = 120 * kTicksPerSecond;
constexpr int kScreenLimit = 10 * kTicksPerSecond;

// Null while a transition runs, so the waits below go on until the new scene stands alone.
loom::Scene* settledScene() {
    loom::Controller& controller = loom::Controller::instance();
    return controller.isInTransition() ? nullptr : controller.getRunningScene();
}

bool onResultScreen() {
    loom::Scene* scene = settledScene();
    return scene && loom::nodeCast<ClearLayer>(scene->getChildByTag(ClearLayer::kTagInScene));
}

}  // namespace

void HostFaultRun::SetUp() {
    EngineTest::SetUp();
    RandomHelper::seed(1);
    controller().setFrameSize({1080, 1920});
}

void HostFaultRun::TearDown() {
    // Undoes the fixed seed so that later tests in this process do not inherit it.
    RandomHelper::useSystem();
    EngineTest::TearDown();
}

// `done` is checked before each tick, so a condition that already holds costs none, and once more
// after the last.
bool HostFaultRun::tickUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) tick();
    return done();
}

void HostFaultRun::playARun() {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_TRUE(tickUntil([] { return loom::nodeCast<TitleLayer>(settledScene()); }, kScreenLimit));

    PrivateUserDefault::setCurrentStage(1);
    SceneFlow::toPlay();
    ASSERT_TRUE(tickUntil([] { return loom::nodeCast<GameScene>(settledScene()); }, kScreenLimit));
    auto* game = loom::nodeCast<GameScene>(settledScene());
    // The start screen is built on the scene's first action step; a lifted finger starts.
    ASSERT_TRUE(tickUntil([game] { return game->getNumberOfRunningActions() == 0; }, kScreenLimit));
    tap(160, 100);
    ASSERT_TRUE(game->getIsGameStart());

    ASSERT_TRUE(tickUntil(onResultScreen, kRunLimit)) << "the run never reached its result";
    tick(kTicksPerSecond);
    app_.applicationDidEnterBackground();
    app_.applicationWillEnterForeground();
    tick(10);
}
