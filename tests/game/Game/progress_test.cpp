// Distance and percentage, waves and paths, rockets, the warning and the speed ramp.
#include <gtest/gtest.h>

#include <algorithm>

#include "Actors/EnemySprite.h"
#include "Actors/PlayerSprite.h"
#include "Game/PlayControls.h"
#include "core/controller.h"
#include "play_test.h"

namespace {

constexpr float kH = 568;
// Indexed by stage number minus one: stage 1 has 19 paths, stage 2 has 39 and stage 3 has 38.
constexpr int kPathCount[] = {19, 39, 38};

// Builds a throwaway ship just to read its height, giving 0 if none could be created. A stage file
// places a ship by its lower edge, so the tests subtract half of this height from the centre they
// want.
float largeHeight(int id) {
    EnemySprite* probe = EnemySprite::create(id, EnemySpriteTypeLarge, GunTypeDefault);
    return probe ? probe->getContentSize().height : 0;
}

class StageTest : public PlayTest {
protected:
    // Skipping here keeps the test body from running. Invincibility is needed because these tests
    // leave the ship unsteered for many seconds, and its death would end the run before the stage
    // reached the part under test.
    void SetUp() override {
        PlayTest::SetUp();
        if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
        PlayControls::setInvincible(true);
    }
    // A stage whose length after the first enemy is `length`: the large ship "5" sits on
    // screen from the start (it is the first enemy) with its centre length + 0.6 above
    // mid-screen (the first frame's scroll is discounted).
    StageFile stageOfLength(int stage, float length) {
        StageFile file;
        file.pathCount = kPathCount[stage - 1];
        float h = largeHeight(5);
        file.groups[0].push_back(StageFile::ship(140, kH / 2 + length + 0.6f - h / 2, 5, "l", 0));
        return file;
    }
    void start(int stage, const StageFile& file) {
        writeStage(stage, file);
        ASSERT_NE(runStage(stage), nullptr);
        tick();
        tap(160, 100);
    }
};

TEST_F(StageTest, ProgressCountsFromTheFirstEnemyAndStopsAt99) {
    StageFile file;
    float y5 = 900;  // its centre; on screen once it has scrolled below 568
    file.groups[0].push_back(StageFile::ship(140, y5 - largeHeight(5) / 2, 5, "l", 0));
    start(1, file);
    // At 0.6 a frame the centre comes on screen after (900 - 568) / 0.6, about 553 ticks. Until
    // then the distance does not drop below 900 - 284 = 616; then it falls at once by all that has
    // scrolled so far, to about 284.
    int before = tickUntil([&] { return layer()->getTotalDistance() < y5 - kH / 2; }, 1000);
    ASSERT_GT(before, 500);
    float scrolled = 0.6f * static_cast<float>(before);
    EXPECT_NEAR(layer()->getTotalDistance(), y5 - kH / 2 - scrolled, 0.05f);
    EXPECT_EQ(layer()->getScore(), 0);
    EXPECT_EQ(scene()->getScore(), 0);

    float length = layer()->getTotalDistance();
    tick(100);
    // The percentage runs over the length left when the first enemy appeared, not over the whole
    // file: 60 points of about 284 give 60 / 284 * 99 = 20.9, cut to 20.
    int expected = static_cast<int>(0.6f * 100 / length * 99);
    EXPECT_EQ(layer()->getScore(), expected);
    EXPECT_EQ(scene()->getScore(), expected);
    tickUntil([&] { return layer()->getScore() == 99; }, 1000);
    // These ticks scroll at least another 120 points, so a percentage that went on counting would
    // show.
    tick(200);
    EXPECT_EQ(layer()->getScore(), 99);  // distance alone never makes 100
    EXPECT_EQ(scene()->getScore(), 99);
}

TEST_F(StageTest, AShortStageWhoseLastStepOvershootsStillStopsAt99) {
    // 12.3 points at 0.6 a frame: the last step carries the distance 0.3 past the length,
    // which the bar alone would show as 101 % and read back as 100.
    start(1, stageOfLength(1, 12.3f));
    int highest = 0;
    // The score is read after each tick because a 100 shown for a single frame would escape a
    // check at the end. The length is covered on step 21, as 12.3 / 0.6 is 20.5.
    for (int t = 0; t < 60; ++t) {
        tick();
        highest = std::max(highest, layer()->getScore());
    }
    EXPECT_EQ(highest, 99);
    EXPECT_EQ(scene()->getScore(), 99);
}

struct RocketCase {
    int stage;
    float length;
    size_t launchers;
};

class RocketTest : public StageTest, public ::testing::WithParamInterface<RocketCase> {};

// The length decides how long 92 is shown, since a frame adds 0.6 / length * 99. At 600 that is
// 0.099, so 92 lasts about ten frames; at 60 it is 0.99, and only frame 93, at 92.07, shows 92; at
// 12 it is 4.95, which jumps from 89.1 to 94.05.
TEST_P(RocketTest, TenLaunchersOnlyAtExactly92OnStages2And3) {
    start(GetParam().stage, stageOfLength(GetParam().stage, GetParam().length));
    int seen92 = 0;
    // The longest case needs 600 / 0.6 = 1000 ticks to reach 99, so the limit leaves a hundred to
    // spare.
    for (int i = 0; i < 1100 && layer()->getScore() < 99; ++i) {
        tick();
        if (layer()->getScore() == 92) ++seen92;
    }
    EXPECT_EQ(layer()->getRocketLaunchers().size(), GetParam().launchers) << "92 % seen " << seen92;
    for (size_t i = 0; i < layer()->getRocketLaunchers().size(); ++i) {
        EnemySprite* launcher = layer()->getRocketLaunchers()[i];
        EXPECT_TRUE(launcher->getIsGunAdded());
        EXPECT_TRUE(launcher->getIsRocketLauncher());
        // The launchers stand 32 points apart, from x 16 for the first to x 304 for the tenth, and
        // above the top edge. Where none is expected the loop does not run.
        EXPECT_FLOAT_EQ(launcher->getPositionX(), 16.0f + 32.0f * static_cast<float>(i));
        EXPECT_GT(launcher->getPositionY(), kH);
    }
}

INSTANTIATE_TEST_SUITE_P(Rockets, RocketTest,
                         ::testing::Values(RocketCase{1, 600, 0},   // stage 1: never
                                           RocketCase{2, 600, 10},  // 92 held for frames
                                           RocketCase{3, 60, 10},   // 92 for one frame
                                           RocketCase{3, 12, 0},    // 89 → 94: skipped
                                           RocketCase{2, 12, 0}),
                         [](const auto& instance) {
                             // The length is cut to a whole number, as a test name cannot hold a
                             // decimal point. Two cases of one stage that differ only in the
                             // fraction would get the same name, which googletest rejects.
                             return "Stage" + std::to_string(instance.param.stage) + "Length" +
                                    std::to_string(static_cast<int>(instance.param.length));
                         });

struct WarningCase {
    int stage;
    // At 60 ticks a second, 90 is a delay of 1.5 s and 150 one of 2.5 s.
    int ticksAfterTrigger;
};

class WarningTest : public StageTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningTest, ComesAfterTheDelayThenSpeedsRampFor420Frames) {
    int stage = GetParam().stage;
    StageFile file = stageOfLength(stage, 30);
    // Five large ships that scroll out below, alive.
    for (int name : {1, 2, 3, 4, 6}) {
        // Each ship's top edge starts at y 10, so at 0.6 a frame it is below the screen after
        // about 17 ticks, well before the 30 points of length are covered in 50. Ship 5 is left
        // out of the list because stageOfLength has already placed it.
        file.groups[0].push_back(StageFile::ship(10.0f * static_cast<float>(name),
                                                 10 - largeHeight(name), name, "l", 0));
    }
    start(stage, file);
    ASSERT_GT(tickUntil([&] { return layer()->getLargeShipsDone() == 5; }, 100), 0);
    // The count falling back to zero marks the tick that met the trigger. Five has to be seen
    // first, because a count that had not yet risen would pass this wait at once.
    ASSERT_GT(tickUntil([&] { return layer()->getLargeShipsDone() == 0; }, 200), 0);
    EXPECT_EQ(layer()->getScore(), 99);
    // The delay counts from the tick after the one that met the trigger.
    EXPECT_EQ(tickUntil([&] { return layer()->getIsWarningShown(); }, 400),
              GetParam().ticksAfterTrigger);
    auto warnings = audio().effectTicks("SE_Warning.mp3");
    ASSERT_EQ(warnings.size(), 1u);
    uint64_t first = warnings[0];
    EXPECT_EQ(first, controller().getTickCount());

    // Counts the ticks on which the speed changed. Watching 500 ticks leaves 80 after the ramp,
    // which shows that it stops as well as how long it lasts.
    int ramp = 0;
    float last = layer()->getStageSpeed();
    for (int i = 0; i < 500; ++i) {
        tick();
        if (layer()->getStageSpeed() != last) ++ramp;
        last = layer()->getStageSpeed();
    }
    EXPECT_EQ(ramp, 420);
    EXPECT_NEAR(layer()->getStageSpeed(), 4.8f, 1e-3f);
    EXPECT_NEAR(layer()->getBackSpeed(), 8.4f, 1e-3f);
    // The list is a copy taken before the ramp, so it has to be read again to hold the second
    // warning, due 120 ticks or 2 s after the first.
    warnings = audio().effectTicks("SE_Warning.mp3");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[1] - first, 120u);
}

INSTANTIATE_TEST_SUITE_P(Warning, WarningTest,
                         ::testing::Values(WarningCase{1, 90}, WarningCase{2, 90},
                                           WarningCase{3, 150}),
                         [](const auto& instance) {
                             return "Stage" + std::to_string(instance.param.stage);
                         });

TEST_F(StageTest, PathsStartInOrderWithTheGroupsDelay) {
    StageFile file = stageOfLength(1, 3000);
    for (int i = 0; i < 3; ++i) {
        file.groups[0].push_back(
            StageFile::ship(40.0f + 60.0f * static_cast<float>(i), 800, 1, "s", 1));
    }
    file.groups[0].push_back(StageFile::ship(250, 800, 2, "s", 15));  // also group 1
    file.groups[0].push_back(StageFile::ship(250, 900, 3, "s", 16));  // group 2's path
    file.paths[1] = {{{100, 700}, {100, 400}}, 20.0f, 1.5f};
    file.paths[15] = {{{200, 700}, {200, 400}}, 20.0f, 0.0f};
    file.paths[16] = {{{300, 700}, {300, 400}}, 20.0f, 0.0f};
    writeStage(1, file);
    ASSERT_NE(runStage(1), nullptr);
    // Paths run from the moment the scene shows, before the first tap.
    std::vector<EnemySprite*> ships = enemies();
    // Drops ship 5, which stageOfLength puts first, so that the indexes below match the five ships
    // added here.
    ships.erase(ships.begin());
    std::vector<loom::Vec2> placed;
    for (EnemySprite* s : ships) placed.push_back(s->getPosition());
    // A ship that never moves keeps -1. The 200 ticks run past the third ship's start at 180.
    std::vector<int> leftAt(ships.size(), -1);
    for (int t = 1; t <= 200; ++t) {
        tick();
        for (size_t i = 0; i < ships.size(); ++i) {
            if (leftAt[i] < 0 && ships[i]->getPosition() != placed[i]) leftAt[i] = t;
        }
    }
    // Ship k is at the path's start 1.5 s × k in (its delay's last step starts the curve);
    // the first one takes its first step at once. Path 16 waits for group 2.
    EXPECT_EQ(leftAt, (std::vector<int>{1, 90, 180, 1, -1}));
}

TEST_F(StageTest, APathStopsScrollingWhileItsLargeShipIsLow) {
    StageFile file = stageOfLength(1, 3000);
    file.groups[0].push_back(StageFile::ship(200, 300, 3, "l", 2));
    file.paths[1] = {{{50, 700}, {50, 650}}, 30.0f, 0.0f};
    file.paths[2] = {{{200, 300}, {200, 290}}, 30.0f, 0.0f};
    start(1, file);
    tick(5);
    EXPECT_EQ(layer()->getHeldMovePoint(), 2);
    // The list counts from zero, so [1] is path 2, the held one, and [0] is path 1. Both sets of
    // points are copied to compare after ten ticks, in which a free path sinks 10 * 0.6 = 6
    // points.
    auto held = layer()->getMovePointPaths()[1]->points();
    auto moving = layer()->getMovePointPaths()[0]->points();
    tick(10);
    EXPECT_EQ(layer()->getMovePointPaths()[1]->points(), held);
    EXPECT_NEAR(layer()->getMovePointPaths()[0]->points()[0].y, moving[0].y - 6.0f, 1e-3f);
}

TEST_F(StageTest, ALargeShipDriftingOutAtTheSideCountsAsDone) {
    StageFile file = stageOfLength(1, 3000);
    file.groups[0].push_back(StageFile::ship(250, 300, 3, "l", 0).drifting(5.0f));
    start(1, file);
    EnemySprite* drifter = enemiesOfType(EnemySpriteTypeLarge).back();
    ASSERT_EQ(drifter->getEnemyId(), 3);
    // In 100 ticks the scroll lowers the ship by only 60 points from y 300, so it can leave in
    // time only by the side. The one enemy left is ship 5.
    ASSERT_GT(tickUntil([&] { return layer()->getEnemies().size() == 1; }, 100), 0);
    EXPECT_EQ(layer()->getLargeShipsDone(), 1);
}

TEST_F(StageTest, APathWithoutDurationRunsOnce) {
    StageFile file = stageOfLength(1, 3000);
    file.groups[0].push_back(StageFile::ship(100, 800, 1, "s", 1));
    file.paths[1] = {{{100, 500}, {120, 450}}, std::nullopt, std::nullopt};
    writeStage(1, file);
    ASSERT_NE(runStage(1), nullptr);
    EnemySprite* ship = enemies().back();
    // Half a second is enough for the path to end: no action still runs, as a repeating one would,
    // and the ship rests exactly on the last point.
    tick(30);
    EXPECT_EQ(ship->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ship->getPosition(), loom::Vec2(120, 450));
}

}  // namespace
