// The controller: display metrics, scene replacement with fades, and what may
// (not) happen while a fade runs.
#include <gtest/gtest.h>

#include <optional>

#include "engine_test.h"
#include "loom.h"
#include "probe.h"

namespace loom::test {
namespace {

// Drives the controller through display metrics, scene replacement and reset, and checks what
// happens on which tick. The Fades fixture runs one probe scene and has a second ready; both log
// their hooks to a shared journal, which the tests clear and read back. A fade of 0.8 s takes 48
// ticks: the old scene stays up for the first half, the scenes switch on tick 24, and the new one
// is uncovered over the second half. Touches are held back until the fade has ended.
TEST(DisplayMetrics, FixedWidthKeepsTheWidthAndRoundsTheHeightUp) {
    struct Case {
        Size frame;
        float height;
    };
    // The height is 320 × frame height / frame width, rounded up: 750 x 1334 gives 569.17, so 570,
    // while 640 x 1136 gives 568 exactly.
    const Case cases[] = {
        {{640, 1136}, 568}, {{640, 960}, 480},   {{1080, 1920}, 569},
        {{750, 1334}, 570}, {{1242, 2688}, 693}, {{320, 480}, 480},
    };
    Controller& c = Controller::instance();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.frame.width << " x " << k.frame.height);
        c.setFrameSize(k.frame);
        c.setDesignSizeFixedWidth({320, 480});
        EXPECT_EQ(c.getWinSize(), (Size{320, k.height}));
        EXPECT_EQ(c.getVisibleSize(), c.getWinSize());
        EXPECT_EQ(c.getFrameSize(), k.frame);
    }
}

class Fades : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        outgoing_ = ProbeScene::create(&journal_, "old");
        controller().runWithScene(outgoing_);
        // Drops the hooks of the old scene's own entry, so the journal starts with the
        // replacement.
        journal_.clear();
        incoming_ = ProbeScene::create(&journal_, "new");
    }

    // Hook lines with the tick they came in (counted from the replace).
    Journal hooksBy(int ticks) {
        Journal out;
        int t = 0;
        size_t seen = 0;
        // seen stays between calls, so a line is taken once; t is captured by reference and labels
        // it with the current tick.
        auto take = [&] {
            for (; seen < journal_.size(); ++seen) {
                const std::string& line = journal_[seen];
                if (line.ends_with(" update") || line.ends_with(" draw")) continue;
                out.push_back(std::to_string(t) + ": " + line);
            }
        };
        // Collects what replaceScene logged by itself, before a tick has run; these lines get the
        // label 0.
        take();
        for (t = 1; t <= ticks; ++t) {
            tick();
            take();
        }
        return out;
    }

    Journal journal_;
    ProbeScene* outgoing_ = nullptr;
    ProbeScene* incoming_ = nullptr;
};

TEST_F(Fades, HooksComeInOrderAtTheMiddleAndTheEnd) {
    controller().replaceScene(incoming_, 0.8f);
    EXPECT_TRUE(controller().isInTransition());
    // 0.4 s is 24 ticks: the switch comes on the 24th, the end on the 48th; the old
    // scene is destroyed when that tick's pool drains.
    EXPECT_EQ(hooksBy(60), (Journal{"0: old leave", "24: old exit", "24: new enter",
                                    "24: old destroyed", "48: new finish"}));
    EXPECT_FALSE(controller().isInTransition());
    EXPECT_EQ(controller().getRunningScene(), incoming_);
}

TEST_F(Fades, ZeroSecondsSwitchesAtOnce) {
    controller().replaceScene(incoming_, 0.0f);
    EXPECT_FALSE(controller().isInTransition());
    EXPECT_EQ(controller().getRunningScene(), incoming_);
    // All four hooks have run inside replaceScene; only the destruction waits for the first tick's
    // pool drain.
    EXPECT_EQ(hooksBy(1), (Journal{"0: old leave", "0: old exit", "0: new enter", "0: new finish",
                                   "1: old destroyed"}));
}

TEST_F(Fades, ReplacingFromInsideTheOutgoingScenesUpdateIsSafe) {
    ProbeNode* actor = ProbeNode::create(&journal_, "actor");
    outgoing_->addChild(actor);
    actor->scheduleUpdate();
    // The node replaces the very scene it belongs to while its own update is on the stack, so
    // neither may be freed before the update returns.
    actor->onUpdate = [&] {
        controller().replaceScene(incoming_, 0.0f);
        actor->setPosition(5, 5);  // still alive until the end of the tick
    };
    tick();
    EXPECT_EQ(controller().getRunningScene(), incoming_);
    EXPECT_EQ(only(journal_, " destroyed"), (Journal{"old destroyed", "actor destroyed"}));
}

TEST_F(Fades, OutgoingSceneStopsTickingButIsDrawnUnderTheOverlay) {
    ProbeNode* actor = ProbeNode::create(&journal_, "actor");
    outgoing_->addChild(actor);
    actor->scheduleUpdate();
    actor->runAction(act::repeatForever(act::moveBy(1.0f, {60, 0})));
    ProbeNode* guest = ProbeNode::create(&journal_, "guest");
    incoming_->addChild(guest);
    guest->scheduleUpdate();
    NullRenderer renderer;
    controller().setRenderer(&renderer);
    const RefPtr<Scene> keep(incoming_);  // waits two ticks before it is used
    tick(2);
    const float x = actor->getPositionX();
    // The actor must have moved before the fade; otherwise the later check that x stays put would
    // prove nothing.
    ASSERT_GT(x, 0.0f);

    controller().replaceScene(incoming_, 0.8f);
    std::vector<int> alphas;
    for (int t = 1; t <= 50; ++t) {
        // Cleared every tick, so the update and draw lines compared below belong to this tick
        // alone.
        journal_.clear();
        tick();
        controller().draw();
        const Journal updates = only(journal_, " update");
        const Journal draws = only(journal_, " draw");
        SCOPED_TRACE(t);
        // Tick 24, where the scenes switch, is in neither branch; its overlay is still recorded.
        if (t < 24) {
            EXPECT_TRUE(updates.empty());
            EXPECT_EQ(draws, (Journal{"old draw", "actor draw"}));
            EXPECT_EQ(actor->getPositionX(), x);
        } else if (t > 24) {
            EXPECT_EQ(updates, (Journal{"guest update"}));
            EXPECT_EQ(draws, (Journal{"new draw", "guest draw"}));
        }
        // -1 stands for a tick without an overlay, as it cannot be mistaken for an alpha.
        alphas.push_back(renderer.overlays.empty() ? -1 : renderer.overlays[0].a);
    }
    // Black rises to full at the middle, falls back, then is gone.
    EXPECT_EQ(alphas[0], 11);  // 1/24 of the way
    // Index 11 is tick 12, half of the rise: 255 / 2 is about 128.
    EXPECT_NEAR(alphas[11], 128, 1);
    EXPECT_EQ(alphas[23], 255);
    EXPECT_NEAR(alphas[35], 128, 1);
    // Index 46 is tick 47, one step before the end, so the alpha is 255 / 24 = 10.6 again, rounded
    // to 11.
    EXPECT_EQ(alphas[46], 11);
    EXPECT_EQ(alphas[47], -1);
    for (size_t i = 1; i < 24; ++i) EXPECT_GT(alphas[i], alphas[i - 1]);
    for (size_t i = 24; i < 47; ++i) EXPECT_LT(alphas[i], alphas[i - 1]);
    // 52 ticks have run, but the first two were not followed by a draw.
    EXPECT_EQ(renderer.frames, 52 - 2);
}

TEST_F(Fades, NoTouchReachesEitherSceneWhileFading) {
    struct Catcher : Layer {
        int began = 0;
        // Counts the touch, then returns true through the comma operator.
        bool onTouchBegan(const Touch&) override { return ++began, true; }
    };
    // Made by hand because Catcher has no create(): after autorelease, the scene it is added to
    // keeps it alive.
    auto* before = new Catcher();
    before->init();
    before->autorelease();
    before->setTouchEnabled(true);
    outgoing_->addChild(before);
    auto* after = new Catcher();
    after->init();
    after->autorelease();
    after->setTouchEnabled(true);
    incoming_->addChild(after);

    tap(10, 10);
    EXPECT_EQ(before->began, 1);
    controller().replaceScene(incoming_, 0.8f);
    // The last tap comes after 47 ticks, still inside the fade; the 48th tick ends it, so the next
    // tap gets through. The layer in the old scene is not read again, since that scene is gone
    // after tick 24.
    for (int t = 0; t < 48; ++t) {
        tap(10, 10);
        tick();
    }
    EXPECT_EQ(after->began, 0);
    tap(10, 10);
    EXPECT_EQ(after->began, 1);
}

// A finger held into a fade and lifted during it is up afterwards: the next finger to
// come down is finger 0 again, and nothing waits for the lost lift.
TEST_F(Fades, AFingerLiftedWhileFadingIsFreeAfterwards) {
    controller().deliverTouch(TouchPhase::Began, {10, 10}, 0);
    controller().replaceScene(incoming_, 0.8f);
    tick(10);
    controller().deliverTouch(TouchPhase::Ended, {10, 10}, 0);
    // With the 10 ticks before the lift this makes 50, two past the end of the fade.
    tick(40);
    const TouchDispatcher& touches = controller().getTouchDispatcher();
    EXPECT_EQ(touches.newestTouch(), nullptr);
    const std::optional<Touch> next = controller().beginTouch({10, 10});
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->finger, 0);
}

TEST_F(Fades, ReplacingAgainDuringTheFirstHalfSwapsTheWaitingScene) {
    controller().replaceScene(incoming_, 0.8f);
    tick(10);
    journal_.clear();
    ProbeScene* third = ProbeScene::create(&journal_, "third");
    controller().replaceScene(third, 0.8f);
    // The fade goes on instead of starting over: 10 of 24 ticks are done, so the switch comes 14
    // later and the end at 14 + 24 = 38. The scene that was waiting is dropped at once.
    EXPECT_EQ(hooksBy(40), (Journal{"0: new destroyed", "14: old exit", "14: third enter",
                                    "14: old destroyed", "38: third finish"}));
    EXPECT_EQ(controller().getRunningScene(), third);
}

TEST_F(Fades, ResetExitsTheRunningSceneAndClearsEverything) {
    ProbeNode* actor = ProbeNode::create(&journal_, "actor");
    outgoing_->addChild(actor);
    actor->scheduleUpdate();
    // Paused on purpose, so that reset has a pause to undo.
    controller().pause();
    controller().reset();
    EXPECT_EQ(controller().getRunningScene(), nullptr);
    EXPECT_FALSE(controller().isPaused());
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
    // The new scene was not handed to the controller, so it lived in the release pool alone;
    // emptying the pool destroys it.
    EXPECT_EQ(only(journal_, " destroyed"),
              (Journal{"new destroyed", "old destroyed", "actor destroyed"}));
    // A first scene can run again.
    controller().runWithScene(Scene::create());
    EXPECT_NE(controller().getRunningScene(), nullptr);
}

}  // namespace
}  // namespace loom::test
