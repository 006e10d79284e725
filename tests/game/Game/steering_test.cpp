// The ship: fly-in and settling, relative steering with its clamp, the gun's rhythm.
#include <gtest/gtest.h>

#include "Actors/EnemySprite.h"
#include "Actors/PlayerBullet.h"
#include "Actors/PlayerSprite.h"
#include "Game/InputLayer.h"
#include "hidden_window.h"
#include "play_test.h"
#include "window_input.h"

namespace {

// A stage with nothing near the screen: one large ship far up sets the length.
StageFile quietStage() {
    StageFile file;
    file.groups[0].push_back(StageFile::ship(100, 5000, 5, "l", 0));
    return file;
}

class ShipTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
        writeStage(1, quietStage());
        ASSERT_NE(runStage(1), nullptr);
    }
};

TEST_F(ShipTest, FliesInToEightHeightsThenSinksFor41Frames) {
    ASSERT_FLOAT_EQ(layer()->getPlayerSize().height, 40.0f);  // the committed picture
    EXPECT_FLOAT_EQ(player()->getPositionY(), -40.0f);        // below the window until the start
    tick();
    tap(160, 100);
    ASSERT_GT(tickUntil([&] { return layer()->getEntryCounter() == 0; }, 200), 0);
    EXPECT_FLOAT_EQ(player()->getPositionY(), 320.0f);
    int frames = tickUntil([&] { return layer()->getIsControlEnabled(); }, 100);
    EXPECT_EQ(frames, 41);
    EXPECT_NEAR(player()->getPositionY(), 182.24f, 1e-3f);
    EXPECT_EQ(layer()->getEntryCounter(), -1);
}

struct DragCase {
    const char* name;
    loom::Vec2 drag;
    loom::Vec2 expected;  // from the settled ship at (160, 182.24); w = 34, h = 40
};

class DragTest : public ShipTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, MovesByTheFingersDisplacementWithinTheClamp) {
    startAndSettle();
    loom::Vec2 start = player()->getPosition();
    down(40, 420);  // anywhere: putting a finger down does not move the ship
    tick();
    EXPECT_EQ(player()->getPosition(), start);
    move(40 + GetParam().drag.x, 420 + GetParam().drag.y);
    tick();
    EXPECT_NEAR(player()->getPositionX(), GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(player()->getPositionY(), GetParam().expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steering, DragTest,
                         ::testing::Values(DragCase{"RightAndUp", {30, 20}, {190, 202.24f}},
                                           // below 1.5 h: 1.75 h
                                           DragCase{"DownToTheFloor", {0, -150}, {160, 70}},
                                           // H − 2.25 h
                                           DragCase{"UpToTheCeiling", {0, 500}, {160, 478}},
                                           DragCase{"LeftToTheSide", {-400, 0}, {17, 182.24f}},
                                           DragCase{"RightToTheSide", {400, 0}, {303, 182.24f}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(ShipTest, GunFiresWhenMoreThanATenthHasPassedFourBulletsOneSound) {
    startAndSettle();
    down(100, 100);  // control is on: firing starts with the touch
    std::vector<int> volleyTicks;
    std::vector<int> bulletsAt;
    for (int t = 1; t <= 21; ++t) {
        size_t before = audio().countEffect("SE_Shot.mp3");
        tick();
        if (audio().countEffect("SE_Shot.mp3") > before) {
            volleyTicks.push_back(t);
            bulletsAt.push_back(playerBulletCount());
        }
    }
    // Six steps make 0.1 s (not more), so each volley comes on the seventh.
    EXPECT_EQ(volleyTicks, (std::vector<int>{7, 14, 21}));
    EXPECT_EQ(bulletsAt, (std::vector<int>{4, 8, 12}));
    up(100, 100);
    size_t shots = audio().countEffect("SE_Shot.mp3");
    tick(30);
    EXPECT_EQ(audio().countEffect("SE_Shot.mp3"), shots);  // no finger, no fire
}

TEST_F(ShipTest, BulletsLeaveFromTheGunPointsInWorldSpace) {
    startAndSettle();
    down(100, 100);
    tickUntil([&] { return playerBulletCount() == 4; }, 10);
    loom::Vec2 ship = player()->getPosition();
    std::vector<loom::Vec2> starts;
    for (loom::Node* child : layer()->getChildren()) {
        if (dynamic_cast<PlayerBullet*>(child)) starts.push_back(child->getPosition());
    }
    ASSERT_EQ(starts.size(), 4u);
    // Fired inside this tick, the bullets take their first step of the rise in the next.
    float left = ship.x - 17;
    float bottom = ship.y - 20;
    EXPECT_NEAR(starts[0].x, left - 0.25f * 34, 1e-3f);
    EXPECT_NEAR(starts[0].y, bottom + 2.3f * 40, 1e-2f);
    EXPECT_NEAR(starts[3].x, left + 1.25f * 34, 1e-3f);
    EXPECT_NEAR(starts[1].y, bottom + 1.55f * 40, 1e-2f);
}

// Two fingers on a touchscreen, through the window's input as the desktop passes them:
// each finger's press re-anchors the drag on it, the moves of either steer, and lifting
// either stops the gun although the other is still down.
TEST_F(ShipTest, ASecondFingerTakesOverTheDragAndEitherLiftStopsTheGun) {
    const loom::test::HiddenWindow hidden(640, 1136);
    ASSERT_TRUE(hidden.renderer()) << SDL_GetError();
    hidden.renderer()->setViewport({0, 0, 640, 1136});  // the whole window: 2 pixels a point
    WindowInput input(hidden.window(), *hidden.renderer());
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x * 2 / 640;
        e.tfinger.y = (568 - y) * 2 / 1136;
        ASSERT_TRUE(input.handle(e));
    };
    auto firing = [&] {
        const size_t shots = audio().countEffect("SE_Shot.mp3");
        tick(10);
        return audio().countEffect("SE_Shot.mp3") > shots;
    };
    startAndSettle();
    const loom::Vec2 start = player()->getPosition();
    auto movedBy = [&](float dx, float dy) {
        tick();
        EXPECT_NEAR(player()->getPositionX() - start.x, dx, 1e-3f);
        EXPECT_NEAR(player()->getPositionY() - start.y, dy, 1e-3f);
    };

    finger(SDL_FINGERDOWN, 7, 100, 100);
    EXPECT_TRUE(firing());
    finger(SDL_FINGERDOWN, 8, 200, 150);
    movedBy(0, 0);  // re-anchored on the second finger: no jump
    finger(SDL_FINGERMOTION, 8, 210, 150);
    movedBy(10, 0);
    // The first finger's move is a move of the drag as well: the ship goes by its distance
    // from the last point the drag knew, the second finger's.
    finger(SDL_FINGERMOTION, 7, 105, 100);
    movedBy(10 + (105 - 210), 0 + (100 - 150));
    finger(SDL_FINGERUP, 8, 210, 150);
    EXPECT_FALSE(firing()) << "the first finger is still down, but the gun has stopped";
    finger(SDL_FINGERMOTION, 7, 125, 100);  // still steers after the other lifted
    movedBy(-95 + 20, -50);

    finger(SDL_FINGERDOWN, 8, 200, 150);  // down again: the gun fires again
    EXPECT_TRUE(firing());
    finger(SDL_FINGERUP, 7, 125, 100);  // now the first finger lifts
    EXPECT_FALSE(firing());
    finger(SDL_FINGERMOTION, 8, 215, 150);
    movedBy(-75 + 15, -50);
    finger(SDL_FINGERUP, 8, 215, 150);
}

TEST_F(ShipTest, FingerDownWhenControlArrivesFiresAtOnce) {
    tick();
    tap(160, 100);
    tickUntil([&] { return layer()->getEntryCounter() == 0; }, 200);
    down(160, 100);  // during the settling: stored, no fire yet
    tick(10);
    EXPECT_EQ(audio().countEffect("SE_Shot.mp3"), 0u);
    tickUntil([&] { return layer()->getIsControlEnabled(); }, 100);
    tick(7);
    EXPECT_EQ(audio().countEffect("SE_Shot.mp3"), 1u);
}

TEST_F(ShipTest, AShipKilledInTheFrameControlArrivesIsNotReArmed) {
    tick();
    tap(160, 100);
    ASSERT_GT(tickUntil([&] { return layer()->getEntryCounter() == 40; }, 200), 0);
    down(160, 100);  // a finger already down when control arrives
    EnemySprite* rammer = EnemySprite::create(1, EnemySpriteTypeMedium, GunTypeDefault);
    rammer->setPosition(player()->getPosition());
    layer()->addEnemy(rammer, GameLayer::kTagEnemy);
    tick();  // the body test kills the ship, then control arrives
    EXPECT_TRUE(player()->getIsDead());
    EXPECT_TRUE(layer()->getIsControlEnabled());
    EXPECT_FALSE(player()->getChildByTag(1)->isUpdateScheduled());
    tick(20);
    EXPECT_EQ(audio().countEffect("SE_Shot.mp3"), 0u);
}

TEST_F(ShipTest, LiftingTwiceOnTheStartScreenStartsOnce) {
    tick();
    EXPECT_NE(scene()->getChildByTag(GameScene::kTagHelp), nullptr);
    tap(160, 100);
    tap(160, 100);
    EXPECT_TRUE(scene()->getIsGameStart());
    EXPECT_EQ(scene()->getChildByTag(GameScene::kTagHelp), nullptr);
    EXPECT_EQ(player()->getNumberOfRunningActions(), 1u);  // one fly-in
    tick(3);
    EXPECT_EQ(player()->getNumberOfRunningActions(), 1u);
}

TEST_F(ShipTest, ALiftBeforeTheStartScreenLeavesNoStartScreenBehind) {
    tap(160, 100);  // before the scene's first action step
    tick(3);
    EXPECT_TRUE(scene()->getIsGameStart());
    for (int tag : {GameScene::kTagDimming, GameScene::kTagHelp, GameScene::kTagTapToStart}) {
        EXPECT_EQ(scene()->getChildByTag(tag), nullptr) << tag;
    }
}

TEST_F(ShipTest, TouchStatusHalvesAndChangesOnlyOnChange) {
    struct Recorder : TouchDelegate {
        std::vector<int> set, changed;
        void setTouchStatus(InputLayer::TouchStatus s) override { set.push_back(s); }
        void changeTouchStatus(InputLayer::TouchStatus s) override { changed.push_back(s); }
    } recorder;
    startAndSettle();
    InputLayer* input = layer()->getInputLayer();
    input->setTouchDelegate(&recorder);
    down(160, 100);  // exactly half the width: left
    up(160, 100);
    down(100, 100);
    up(300, 100);
    down(300, 100);
    up(300, 100);
    input->setTouchDelegate(layer());
    EXPECT_EQ(recorder.set, (std::vector<int>{2, 1, 2, 1, 4, 1}));
    EXPECT_EQ(recorder.changed, (std::vector<int>{2, 1, 2, 1, 4, 1}));
    recorder.set.clear();
    recorder.changed.clear();
    input->setTouchDelegate(&recorder);
    down(10, 100);
    move(20, 100);
    up(20, 100);
    input->setTouchDelegate(layer());
    EXPECT_EQ(recorder.set, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(recorder.changed, (std::vector<int>{2, 1}));
}

}  // namespace
