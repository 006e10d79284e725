// A recorded run played again must match digest for digest, and a single
// changed touch must show up as a desync at the first digest after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "Game/AutoPilot.h"
#include "Game/GameMode.h"
#include "Game/GameScene.h"
#include "Game/PlayControls.h"
#include "Replay/ReplayPlayer.h"
#include "Replay/ReplayRecorder.h"
#include "Screens/DesktopKeys.h"
#include "Screens/PauseLayer.h"
#include "Utils/PrivateUserDefault.h"
#include "engine_test.h"
#include "graphics/frame_cache.h"
#include "input/event_dispatcher.h"

namespace {

constexpr const char* kPlaySheets[] = {"main_back_all.plist", "main_gameimage_0.plist",
                                       "main_gameimage_1.plist", "main_gameimage_2.plist",
                                       "help_gameimage.plist"};

class ReplayRun : public loom::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* sheet : kPlaySheets) {
            ASSERT_TRUE(controller().getFrameCache().addSheet(sheet)) << sheet;
        }
    }

    // Flies stage 1 with the autopilot for `ticks` ticks and returns the recording;
    // `beforeTick` runs with the tick's number before each one.
    Replay record(int ticks, const std::function<void(int)>& beforeTick = {}) {
        std::optional<Replay> recorded;
        ReplayRecorder recorder([&](const Replay& r) { recorded = r; });
        controller().setTouchObserver([&](loom::TouchPhase phase, loom::Vec2 at, int finger) {
            recorder.onTouch(phase, at, finger);
        });
        PrivateUserDefault::setCurrentStage(1);
        PlayControls::setInvincible(true);
        controller().runWithScene(GameScene::sceneWithGameMode(GameModeNormal));
        AutoPilot pilot;
        for (int i = 0; i < ticks; ++i) {
            recorder.beginTick();
            pilot.step();
            if (beforeTick) beforeTick(i);
            controller().tick();
            recorder.endTick();
        }
        recorder.finish();
        PlayControls::setInvincible(false);
        controller().setTouchObserver(nullptr);
        controller().reset();
        return recorded.value_or(Replay{});
    }

    // Plays it back on a fresh engine; returns the first mismatching tick, if any.
    std::optional<uint32_t> verify(const Replay& replay, uint32_t& checked) {
        ReplayPlayer player(replay, nullptr);
        EXPECT_TRUE(player.start());
        while (!player.done()) {
            player.beginTick();
            controller().tick();
            player.endTick();
        }
        checked = player.digestsChecked();
        PlayControls::setInvincible(false);
        controller().reset();
        return player.firstMismatch();
    }
};

TEST_F(ReplayRun, PlaysBackDigestForDigest) {
    const Replay replay = record(1900);
    ASSERT_EQ(replay.stage, 1);
    ASSERT_EQ(replay.ticks, 1900u);
    ASSERT_GT(replay.events.size(), 10u);
    uint32_t checked = 0;
    EXPECT_EQ(verify(replay, checked), std::nullopt);
    EXPECT_EQ(checked, 6u);
}

TEST_F(ReplayRun, APausePressedByKeyPlaysBack) {
    bool paused = false;
    const Replay replay = record(1900, [&](int tick) {
        if (tick == 600) {
            controller().getEventDispatcher().dispatchCustomEvent(DesktopKeys::kPause);
            paused = controller().isPaused();
        }
        // Back to the game from the overlay, with a tap on its button.
        auto* game = dynamic_cast<GameScene*>(controller().getRunningScene());
        loom::Node* overlay = game ? game->getChildByTag(GameScene::kTagPauseLayer) : nullptr;
        loom::Node* menu = overlay ? overlay->getChildByTag(PauseLayer::kTagPauseMenu) : nullptr;
        loom::Node* back = menu ? menu->getChildByTag(PauseLayer::kTagBackGame) : nullptr;
        if (tick == 700 && back) {
            loom::Vec2 at = back->convertToWorldSpace(
                {back->getContentSize().width / 2, back->getContentSize().height / 2});
            controller().deliverTouch(loom::TouchPhase::Began, at);
            controller().deliverTouch(loom::TouchPhase::Ended, at);
        }
    });
    ASSERT_TRUE(paused);
    uint32_t checked = 0;
    EXPECT_EQ(verify(replay, checked), std::nullopt);
    EXPECT_EQ(checked, 6u);
}

// A second finger on the glass beside the autopilot's for a while: each finger's touches
// are told apart on playback as they were, and played as one finger they are not the run.
TEST_F(ReplayRun, ASecondFingerPlaysBackAsItWasTouched) {
    constexpr int kDown = 700;
    constexpr int kUp = 760;
    Replay replay = record(1900, [&](int tick) {
        const loom::Vec2 at{200.0f - static_cast<float>(tick - kDown), 300};
        if (tick == kDown) controller().deliverTouch(loom::TouchPhase::Began, at, 1);
        if (tick > kDown && tick < kUp) controller().deliverTouch(loom::TouchPhase::Moved, at, 1);
        if (tick == kUp) controller().deliverTouch(loom::TouchPhase::Ended, at, 1);
    });
    const auto secondFinger = std::count_if(replay.events.begin(), replay.events.end(),
                                            [](const ReplayEvent& e) { return e.finger == 1; });
    ASSERT_EQ(secondFinger, kUp - kDown + 1);
    uint32_t checked = 0;
    EXPECT_EQ(verify(replay, checked), std::nullopt);
    EXPECT_EQ(checked, 6u);

    for (ReplayEvent& e : replay.events) e.finger = 0;
    const auto mismatch = verify(replay, checked);
    ASSERT_TRUE(mismatch.has_value());
    EXPECT_EQ(*mismatch, (kDown / Replay::kDigestInterval + 1) * Replay::kDigestInterval);
}

TEST_F(ReplayRun, OneChangedTouchDesyncsAtTheNextDigest) {
    Replay replay = record(1900);
    // Drag 8 points further up at one moment: steering is relative, so the rest of that
    // touch is shifted with it and the ship ends up 8 points higher.
    size_t first = 0;
    while (first < replay.events.size() &&
           !(replay.events[first].kind == ReplayEvent::Moved && replay.events[first].tick >= 700)) {
        ++first;
    }
    ASSERT_LT(first, replay.events.size());
    const uint32_t at = replay.events[first].tick;
    for (size_t i = first; i < replay.events.size() && replay.events[i].kind == ReplayEvent::Moved;
         ++i) {
        replay.events[i].y64 += 8 * 64;
    }
    uint32_t checked = 0;
    const auto mismatch = verify(replay, checked);
    ASSERT_TRUE(mismatch.has_value());
    EXPECT_EQ(*mismatch, (at / Replay::kDigestInterval + 1) * Replay::kDigestInterval);
}

}  // namespace
