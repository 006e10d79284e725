// The scheduler through the controller's tick: order, timers, pause, and changes
// made while a tick is walking its entries.
#include <gtest/gtest.h>

#include "engine_test.h"
#include "loom.h"
#include "probe.h"

namespace loom::test {
namespace {

// Drives the scheduler through whole controller ticks and checks on which tick, and in which
// order, timers, updates and actions run. Nodes go into a running empty scene, and they and the
// test callbacks write to one journal or bump local counters. The expected numbers fit a tick of
// 1/60 s: 0.1 s is reached on the sixth tick and 0.05 s on the third. Callbacks capture test
// locals by reference, so a node used inside a loop is removed before those locals go out of
// scope.
class Scheduling : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
    }

    // The scene keeps the node alive after the first tick, so the returned plain pointer holds
    // good until the node is removed.
    ProbeNode* add(const std::string& name) {
        ProbeNode* n = ProbeNode::create(&journal_, name);
        scene_->addChild(n);
        return n;
    }

    // 1-based ticks (from now) on which `count` grew, over `ticks` ticks.
    std::vector<int> firingTicks(const int& count, int ticks) {
        // The counter is the caller's own, taken by reference, and changes inside tick. A tick is
        // listed once per firing: a count going from 0 to 2 during tick 3 gives {3, 3}, so a
        // double firing shows up.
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
    // Timers are scheduled b before a although a joined the scene first, so the expected order can
    // only come from scheduling, not from the tree.
    b->schedule([&](float) { journal_.push_back("b timer"); }, "t");
    a->schedule([&](float) { journal_.push_back("a timer"); }, "t");
    // Drops whatever was written while the nodes were being set up, because the whole journal is
    // compared below.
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
    // Ten ticks cover about 0.17 s, so the 0.05 s timer fires three times and the one-second timer
    // not at all. An interval of zero means the very next tick.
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
        // Ends the timer before count, which its callback refers to, goes out of scope.
        node->removeFromParent();
    }
}

TEST_F(Scheduling, SchedulingAKeyAgainRestartsIt) {
    ProbeNode* node = add("n");
    int first = 0, second = 0;
    node->scheduleOnce([&](float) { ++first; }, 0.1f, "k");
    // Uses up four of the six ticks the first wait needs. Had the second call kept that progress,
    // it would fire after two more ticks instead of six.
    tick(4);
    node->scheduleOnce([&](float) { ++second; }, 0.1f, "k");
    EXPECT_EQ(firingTicks(second, 10), (std::vector<int>{6}));
    // The replaced callback is dropped, not run early or alongside the new one.
    EXPECT_EQ(first, 0);
}

TEST_F(Scheduling, EnginePauseFreezesTimersAndActions) {
    ProbeNode* node = add("n");
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "k");
    node->runAction(act::moveBy(0.5f, {30, 0}));
    tick(3);
    // Compared for exact equality after the pause: with no action stepping, the float must not
    // change at all.
    const float x = node->getPositionX();
    controller().pause();
    EXPECT_TRUE(controller().isPaused());
    tick(100);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getPositionX(), x);
    controller().resume();
    // Three ticks before the pause and two after make five, one short of the six that 0.1 s needs.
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
    // Exactly one update: the five ticks spent stopped are not made up for.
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
    // Changes the schedule from inside the walk in four ways: an entry still to come, the running
    // entry itself, a new node with both kinds of entry, and a node taken out of the scene.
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
    // The line for c's destruction was written when the first tick drained the pool, so clearing
    // here leaves just the second tick's lines to compare.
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
            // Removes the entry whose callback is running, and then one due later in the same
            // tick. So tick 1 gives first and third, and tick 2 gives third alone.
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
    // No parent holds this node, so without the RefPtr it would die at the end of the first tick.
    RefPtr<ProbeNode> node = ProbeNode::create(&journal_, "outside");
    node->scheduleUpdate();
    int fired = 0;
    // Due on the first tick it is allowed to run, so three silent ticks show that it is being held
    // back rather than still counting.
    node->scheduleOnce([&](float) { ++fired; }, 0.0f, "k");
    tick(3);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(fired, 0);
    scene_->addChild(node.get());
    tick();
    EXPECT_EQ(only(journal_, " update").size(), 1u);
    EXPECT_EQ(fired, 1);
}

// A wait started inside a tick (by an update, a timer, an action or a touch) and one
// started between ticks both count their first step in the tick after the one that
// started them: a 0.1 s delay lands 6 ticks on, whoever started it.
TEST_F(Scheduling, WaitsCountFromTheTickAfterTheOneThatStartedThem) {
    struct Case {
        const char* name;
        int startedAt;  // tick that runs the starter; 0: before the first
        // A plain function pointer, so the lambdas below cannot capture anything; the node and the
        // starter reach them as arguments.
        void (*arm)(ProbeNode* node, std::function<void()> starter);
    };
    const Case cases[] = {
        {"between ticks", 0, [](ProbeNode*, std::function<void()> starter) { starter(); }},
        {"in a touch handler", 0,
         [](ProbeNode* node, std::function<void()> starter) {
             TouchListener* listener = TouchListener::create();
             listener->onBegan = [starter](const Touch&) {
                 starter();
                 return true;
             };
             Controller::instance().getTouchDispatcher().addListener(listener, node);
             Controller::instance().deliverTouch(TouchPhase::Began, {10, 10});
             Controller::instance().deliverTouch(TouchPhase::Ended, {10, 10});
         }},
        {"in a scheduled update", 1,
         [](ProbeNode* node, std::function<void()> starter) {
             node->onUpdate = [node, starter] {
                 std::function<void()> once = starter;  // clearing onUpdate frees the capture
                 node->onUpdate = nullptr;
                 once();
             };
             node->scheduleUpdate();
         }},
        {"in a timer", 1,
         [](ProbeNode* node, std::function<void()> starter) {
             node->scheduleOnce([starter](float) { starter(); }, 0.0f, "start");
         }},
        {"in a call-back action", 1,
         [](ProbeNode* node, std::function<void()> starter) {
             node->runAction(act::call(starter));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeNode* node = add(c.name);
        int actionFired = 0;
        int timerFired = 0;
        // Starts an action and a timer of equal length at the same moment, so both clocks are held
        // to the same rule.
        c.arm(node, [node, &actionFired, &timerFired] {
            node->runAction(act::sequence({act::delay(0.1f), act::call([&] { ++actionFired; })}));
            node->scheduleOnce([&](float) { ++timerFired; }, 0.1f, "wait");
        });
        std::vector<int> actionAt, timerAt;
        for (int t = 1; t <= 10; ++t) {
            const int actionsBefore = actionFired;
            const int timersBefore = timerFired;
            tick();
            if (actionFired > actionsBefore) actionAt.push_back(t);
            if (timerFired > timersBefore) timerAt.push_back(t);
        }
        // Started between ticks gives 0 + 6 = 6, started inside tick 1 gives 1 + 6 = 7. The braces
        // make a list holding that one number; parentheses would make a list of that many zeros.
        EXPECT_EQ(actionAt, std::vector<int>{c.startedAt + 6});
        EXPECT_EQ(timerAt, std::vector<int>{c.startedAt + 6});
        node->removeFromParent();
    }
}

}  // namespace
}  // namespace loom::test
