// Actions measured in ticks: the game's timings (0.1 s shot interval, 1.25 s
// result delay, ...) rely on these landing on exact frames at 1/60 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine_test.h"
#include "loom.h"

namespace loom {
namespace {

class ActionTiming : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Controller::instance().runWithScene(scene_);
        node_ = Node::create();
        scene_->addChild(node_);
    }

    // Tick numbers (1-based, counted from now) at which `fired` grew.
    std::vector<int> ticksOfEvents(int& fired, int ticks) {
        std::vector<int> at;
        for (int t = 1; t <= ticks; ++t) {
            const int before = fired;
            tick(1);
            for (int i = before; i < fired; ++i) at.push_back(t);
        }
        return at;
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

struct TimingCase {
    const char* name;
    TimedAction* (*make)(int& fired);
    int ticks;
    std::vector<int> expected;
};

TimedAction* count(int& fired) {
    return act::call([&fired] { ++fired; });
}

TEST_F(ActionTiming, SequencesSpawnsAndRepeatsLandOnExactTicks) {
    const TimingCase cases[] = {
        {"delay 0.1 then call",
         [](int& f) {
             return act::sequence({act::delay(0.1f), count(f)});
         },
         10,
         {6}},
        {"lone call runs on the first step",
         [](int& f) { return act::sequence({count(f)}); },
         3,
         {1}},
        {"1.25 s then call",
         [](int& f) {
             return act::sequence({act::delay(1.25f), count(f)});
         },
         80,
         {75}},
        {"call between two delays",
         [](int& f) {
             return act::sequence({act::delay(0.05f), count(f), act::delay(0.05f), count(f)});
         },
         10,
         {3, 6}},
        {"spawn lasts as long as its longest part",
         [](int& f) {
             return act::sequence({act::spawn({act::delay(0.1f), act::delay(0.2f)}), count(f)});
         },
         15,
         {12}},
        {"repeat 4 of 0.05 s",
         [](int& f) {
             return act::repeat(act::sequence({act::delay(0.05f), count(f)}), 4);
         },
         20,
         {3, 6, 9, 12}},
        {"repeat of an instant fires n times at once",
         [](int& f) { return act::repeat(count(f), 3); },
         2,
         {1, 1, 1}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        node_->runAction(c.make(fired));
        EXPECT_EQ(ticksOfEvents(fired, c.ticks), c.expected);
        node_->stopAllActions();
    }
}

TEST_F(ActionTiming, RepeatForeverDoesNotDriftOverManyCycles) {
    int fired = 0;
    node_->runAction(act::repeatForever(act::sequence({act::delay(0.1f), count(fired)})));
    const std::vector<int> at = ticksOfEvents(fired, 600);
    ASSERT_EQ(at.size(), 100u);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], static_cast<int>(6 * (i + 1)));
}

TEST_F(ActionTiming, MovesScalesAndFadesReachTheirEndValues) {
    node_->setPosition(10, 20);
    node_->setOpacity(0);
    node_->runAction(act::moveBy(0.5f, {30, -20}));
    node_->runAction(act::scaleTo(0.25f, 3.0f));
    node_->runAction(act::fadeIn(1.0f));
    tick(15);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 25.0f);
    EXPECT_FLOAT_EQ(node_->getScale(), 3.0f);
    tick(15);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 40.0f);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 0.0f);
    tick(30);
    EXPECT_EQ(node_->getOpacity(), 255);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, TwoMovesOnOneNodeAddUp) {
    node_->setPosition(0, 0);
    node_->runAction(act::moveBy(1.0f, {60, 0}));
    node_->runAction(act::moveBy(1.0f, {0, 60}));
    tick(60);
    EXPECT_NEAR(node_->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 60.0f, 1e-3);
}

TEST_F(ActionTiming, EaseSineOutIsAheadOfLinearAtHalfTime) {
    node_->setPosition(0, 0);
    node_->runAction(act::easeSineOut(act::moveTo(1.0f, {100, 0})));
    tick(30);
    EXPECT_NEAR(node_->getPositionX(), 70.71f, 0.05f);
    tick(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 100.0f);
}

TEST_F(ActionTiming, StopByTagLeavesTheOthersRunning) {
    int fired = 0;
    Action* tagged = act::sequence({act::delay(0.1f), count(fired)});
    tagged->setTag(7);
    node_->runAction(tagged);
    node_->runAction(act::sequence({act::delay(0.2f), count(fired)}));
    EXPECT_EQ(node_->getActionByTag(7), tagged);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    tick(20);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionTiming, PausedEngineFreezesActionsUntilResumed) {
    int fired = 0;
    node_->runAction(act::sequence({act::delay(0.1f), count(fired)}));
    tick(3);
    Controller::instance().pause();
    tick(30);
    EXPECT_EQ(fired, 0);
    Controller::instance().resume();
    tick(2);
    EXPECT_EQ(fired, 0);
    tick(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionTiming, ActionQueuedBeforeEnteringRunsAfterTheNodeEnters) {
    int fired = 0;
    RefPtr<Node> later = Node::create();  // kept alive across the pool drains
    later->runAction(act::sequence({count(fired)}));
    tick(5);
    EXPECT_EQ(fired, 0);
    scene_->addChild(later.get());
    tick(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionTiming, RemovingItselfMidSequenceIsSafe) {
    RefPtr<Node> child = Node::create();
    scene_->addChild(child.get());
    int fired = 0;
    child->runAction(act::sequence({act::delay(0.05f), act::removeSelf(), count(fired)}));
    tick(10);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(scene_->getChildren().size(), 1u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace loom

namespace loom {
namespace {

TEST_F(ActionTiming, TaggedActionIsFoundWhileItRunsAfterAnEarlierOneEnded) {
    constexpr int kTag = static_cast<int>(0xc0c05002u);
    Action* first = act::scaleTo(0.1f, 0.5f);
    first->setTag(kTag);
    node_->runAction(first);
    tick(6);
    EXPECT_EQ(node_->getActionByTag(kTag), nullptr);
    Action* second = act::scaleTo(0.1f, 1.0f);
    second->setTag(kTag);
    node_->runAction(second);
    tick(2);
    EXPECT_EQ(node_->getActionByTag(kTag), second);
}

}  // namespace
}  // namespace loom
