// The scheduler through the controller's tick: order, timers, pause, and changes
// made while a tick is walking its entries.
#include <gtest/gtest.h>

#include "engine_test.h"
#include "loom.h"
#include "probe.h"

namespace loom::test {
namespace {

class Scheduling : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
    }

    ProbeNode* add(const std::string& name) {
        ProbeNode* n = ProbeNode::create(&journal_, name);
        scene_->addChild(n);
        return n;
    }

    // 1-based ticks (from now) on which `count` grew, over `ticks` ticks.
    std::vector<int> firingTicks(const int& count, int ticks) {
        std::vector<int> at;
        for (int t = 1; t <= ticks; ++t) {
            const int before = count;
            tick();
            for (int i = before; i < count; ++i) at.push_back(t);
        }
        return at;
    }

    Journal journal_;
    Scene* scene_ = nullptr;
};

TEST_F(Scheduling, CallbacksRunBeforeUpdatesEachInTheOrderScheduled) {
    ProbeNode* c = add("c");
    ProbeNode* a = add("a");
    ProbeNode* b = add("b");
    c->scheduleUpdate();
    a->scheduleUpdate();
    b->scheduleUpdate();
    b->schedule([&](float) { journal_.push_back("b timer"); }, "t");
    a->schedule([&](float) { journal_.push_back("a timer"); }, "t");
    journal_.clear();
    tick();
    EXPECT_EQ(journal_, (Journal{"b timer", "a timer", "c update", "a update", "b update"}));
}

TEST_F(Scheduling, TimersFireOnTheTickTheirTimeIsReached) {
    struct Case {
        const char* name;
        float interval;
        bool once;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        {"every tick", 0.0f, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"once after 0.1 s", 0.1f, true, {6}},
        {"once at once", 0.0f, true, {1}},
        {"every 0.05 s", 0.05f, false, {3, 6, 9}},
        {"every second", 1.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeNode* node = add("n");
        int count = 0;
        if (c.once) {
            node->scheduleOnce([&](float) { ++count; }, c.interval, "k");
        } else {
            node->schedule([&](float) { ++count; }, "k", c.interval);
        }
        EXPECT_EQ(firingTicks(count, 10), c.ticks);
        node->removeFromParent();
    }
}

TEST_F(Scheduling, SchedulingAKeyAgainRestartsIt) {
    ProbeNode* node = add("n");
    int first = 0, second = 0;
    node->scheduleOnce([&](float) { ++first; }, 0.1f, "k");
    tick(4);
    node->scheduleOnce([&](float) { ++second; }, 0.1f, "k");
    EXPECT_EQ(firingTicks(second, 10), (std::vector<int>{6}));
    EXPECT_EQ(first, 0);
}

TEST_F(Scheduling, EnginePauseFreezesTimersAndActions) {
    ProbeNode* node = add("n");
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "k");
    node->runAction(act::moveBy(0.5f, {30, 0}));
    tick(3);
    const float x = node->getPositionX();
    controller().pause();
    EXPECT_TRUE(controller().isPaused());
    tick(100);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getPositionX(), x);
    controller().resume();
    tick(2);
    EXPECT_EQ(fired, 0);
    tick(1);
    EXPECT_EQ(fired, 1) << "the timer counts running ticks only: 3 + 3";
    EXPECT_GT(node->getPositionX(), x);
}

TEST_F(Scheduling, StoppedLoopRunsNothing) {
    ProbeNode* node = add("n");
    node->scheduleUpdate();
    controller().stopAnimation();
    tick(5);
    EXPECT_TRUE(only(journal_, " update").empty());
    controller().startAnimation();
    tick(1);
    EXPECT_EQ(only(journal_, " update").size(), 1u);
}

TEST_F(Scheduling, ChangesDuringATickTakeEffectSafely) {
    ProbeNode* a = add("a");
    ProbeNode* b = add("b");
    ProbeNode* c = add("c");
    a->scheduleUpdate();
    b->scheduleUpdate();
    c->scheduleUpdate();
    ProbeNode* late = nullptr;
    a->onUpdate = [&] {
        // Removed entries are skipped at once; new ones wait for the next tick.
        b->unscheduleUpdate();
        a->unscheduleUpdate();
        late = add("late");
        late->scheduleUpdate();
        late->schedule([&](float) { journal_.push_back("late timer"); }, "t");
        c->removeFromParent();
    };
    tick();
    EXPECT_EQ(only(journal_, " update"), (Journal{"a update"}));
    journal_.clear();
    a->onUpdate = nullptr;
    tick();
    EXPECT_EQ(journal_, (Journal{"late timer", "late update"}));
}

TEST_F(Scheduling, TimerMayUnscheduleItselfAndOthersMidTick) {
    ProbeNode* node = add("n");
    std::vector<std::string> fired;
    node->schedule(
        [&](float) {
            fired.push_back("first");
            node->unschedule("first");
            node->unschedule("second");
        },
        "first");
    node->schedule([&](float) { fired.push_back("second"); }, "second");
    node->schedule([&](float) { fired.push_back("third"); }, "third");
    tick(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third", "third"}));
}

TEST_F(Scheduling, NodeOutsideTheRunningSceneDoesNotTick) {
    RefPtr<ProbeNode> node = ProbeNode::create(&journal_, "outside");
    node->scheduleUpdate();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.0f, "k");
    tick(3);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(fired, 0);
    scene_->addChild(node.get());
    tick();
    EXPECT_EQ(only(journal_, " update").size(), 1u);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace loom::test
