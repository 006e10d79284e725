// The run's end: death sequence, result recording, best scores, pause and the stored stage.
#include <gtest/gtest.h>

#include "Actors/PlayerSprite.h"
#include "Game/PlayControls.h"
#include "Utils/PrivateUserDefault.h"
#include "play_test.h"

namespace {

// The only enemy starts at y 5000, thousands of ticks away at the normal scroll, so nothing but
// the test's own calls can end the run.
StageFile quietStage(int pathCount = 19) {
    StageFile file;
    file.pathCount = pathCount;
    file.groups[0].push_back(StageFile::ship(100, 5000, 5, "l"));
    return file;
}

class FlowTest : public PlayTest {
protected:
    // Unlike the progress tests, this leaves invincibility alone, since the death test needs a
    // ship that can be destroyed.
    void SetUp() override {
        PlayTest::SetUp();
        if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    }
    // The stored number may lie outside 1 to 3, so the caller also names the stage that will
    // really be played, and the file is written for that one with its own path count.
    void startStage(int stored, int file) {
        writeStage(file, quietStage(file == 1 ? 19 : (file == 2 ? 39 : 38)));
        ASSERT_NE(runStage(stored), nullptr);
        tick();
        tap(160, 100);
    }
};

TEST_F(FlowTest, DeathSoundsAtOnceGameOverAfter085EndAfter1) {
    startStage(1, 1);
    tick(10);
    player()->updateHPWithAttack(0);  // any hit kills
    uint64_t hit = controller().getTickCount();
    tick();
    auto explosions = audio().effectTicks("SE_ExploL.mp3");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0], hit + 1);
    // Counted from the explosion's tick, so the run is over nine ticks after the game-over sound,
    // which comes at 51.
    EXPECT_EQ(tickUntil([&] { return scene()->getIsGameOver(); }, 100), 60);  // 1.0 s
    auto overs = audio().effectTicks("SE_GameOver.mp3");
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(overs[0] - explosions[0], 51u);  // 0.85 s after the death's tick
    player()->updateHPWithAttack(0);           // a second hit after death does nothing
    // Gives the result time to arrive. A second entry would mean that the hit after death had
    // ended the run again.
    tick(80);
    ASSERT_EQ(runEnds.size(), 1u);
    EXPECT_EQ(std::get<2>(runEnds[0]), false);
}

// The best score before the run, the score reached, and the best expected afterwards. The cases
// cover a tie, a new best and a lower score.
struct BestCase {
    long long stored;
    long long score;
    long long after;
};

class BestTest : public FlowTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestTest, StoredOnlyWhenBeaten) {
    PrivateUserDefault::setNormalBestScore(1, GetParam().stored);
    startStage(1, 1);
    scene()->updateScore(GetParam().score);
    scene()->updateScore(GetParam().score - 5);  // never lowered
    scene()->gameEnd(false);
    scene()->gameEnd(false);  // the second end is ignored
    tick(75);
    ASSERT_EQ(runEnds.size(), 1u);
    // The score is reported with its stage whether or not it is a new best; only the stored value
    // depends on beating the old one.
    EXPECT_EQ(reportedScores, (std::vector<std::pair<long long, int>>{{GetParam().score, 1}}));
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(1), GetParam().after);
    EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(1), 0);
    // Waits well past the first result, so that a late one from the second gameEnd would be
    // caught.
    tick(100);
    EXPECT_EQ(runEnds.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scores, BestTest,
                         ::testing::Values(BestCase{37, 37, 37}, BestCase{37, 38, 38},
                                           BestCase{50, 38, 50}),
                         [](const auto& instance) {
                             return "Best" + std::to_string(instance.param.stored) + "Scored" +
                                    std::to_string(instance.param.score);
                         });

// The stage number in storage and the one it must lead to: 0 is raised to 1, 7 is lowered to 3,
// and 2 stays.
struct StageCase {
    int stored;
    int played;
};

class StoredStageTest : public FlowTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StoredStageTest, IsClampedAndTheRunKeptUnderThatStage) {
    startStage(GetParam().stored, GetParam().played);
    EXPECT_EQ(layer()->getStage(), GetParam().played);
    scene()->updateScore(12);
    scene()->gameEnd(false);
    tick(80);
    EXPECT_EQ(reportedScores, (std::vector<std::pair<long long, int>>{{12, GetParam().played}}));
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(GetParam().played), 12);
    // Clamping applies to the run alone, so a stored 7 is still 7 after stage 3 has been played
    // and its best score kept.
    EXPECT_EQ(PrivateUserDefault::getCurrentStage(), GetParam().stored);  // left alone
}

INSTANTIATE_TEST_SUITE_P(Stages, StoredStageTest,
                         ::testing::Values(StageCase{0, 1}, StageCase{2, 2}, StageCase{7, 3}),
                         [](const auto& instance) {
                             return "Stored" + std::to_string(instance.param.stored);
                         });

TEST_F(FlowTest, PauseShowsOneOverlayAndNothingOnceTheRunIsOver) {
    startStage(1, 1);
    tick(5);
    scene()->pauseGame(false);
    scene()->pauseGame(false);  // going to the background while paused
    EXPECT_TRUE(controller().isPaused());
    // Counts by tag instead of looking one up, because a lookup would find the first overlay and
    // miss a second.
    int overlays = 0;
    for (loom::Node* child : scene()->getChildren()) {
        overlays += child->getTag() == GameScene::kTagPauseLayer;
    }
    EXPECT_EQ(overlays, 1);
    scene()->restartTouched();
    EXPECT_FALSE(controller().isPaused());
    // With the first overlay gone, the null check below can fail only if the pause after the end
    // has added a new one.
    scene()->removeChildByTag(GameScene::kTagPauseLayer);

    scene()->gameEnd(false);
    scene()->pauseGame(false);
    EXPECT_FALSE(controller().isPaused());
    EXPECT_EQ(scene()->getChildByTag(GameScene::kTagPauseLayer), nullptr);
    tick(80);
    EXPECT_EQ(runEnds.size(), 1u);  // the result still comes
}

TEST_F(FlowTest, LeavingForTheTitleReportsAndStoresNothing) {
    startStage(1, 1);
    scene()->updateScore(40);
    scene()->pauseGame(false);
    scene()->titleTouched();
    EXPECT_FALSE(controller().isPaused());
    // Longer than the 75 to 80 ticks in which an ended run delivers its result in the tests above,
    // so empty lists mean that none is coming.
    tick(120);
    EXPECT_TRUE(runEnds.empty());
    EXPECT_TRUE(reportedScores.empty());
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(1), 0);
}

}  // namespace
