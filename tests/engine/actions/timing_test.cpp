// Actions measured in ticks: the game's timings (0.1 s shot interval, 1.25 s
// result delay, ...) rely on these landing on exact frames at 1/60 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine_test.h"
#include "loom.h"

namespace loom {
namespace {

// Steps actions on a plain node and checks on which tick their effects land, at 60 ticks to the
// second. The fixture puts node_ into the running scene. Sequences carry a count() call that bumps
// a counter, and ticksOfEvents turns the counter's growth into tick numbers; tests of moves, fades
// and eases read the node's properties instead. The remaining tests cover tags, pausing, and nodes
// that enter or leave the scene around an action. Callbacks refer to counters in the test body, so
// a counter must outlive the stepping of its action.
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
            // A tick in which the counter grew by three is listed three times, which is how {1, 1,
            // 1} comes about.
            for (int i = before; i < fired; ++i) at.push_back(t);
        }
        return at;
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

struct TimingCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; the counter has to
    // come in as an argument.
    TimedAction* (*make)(int& fired);
    int ticks;
    std::vector<int> expected;
};

// The callback holds a reference to the counter, not a copy, so the caller sees the count grow
// while the action runs.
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
             // 1.25 × 60 = 75; the window of 80 ticks leaves five in which a second call would be
             // noticed.
             return act::sequence({act::delay(1.25f), count(f)});
         },
         80,
         {75}},
        {"call between two delays",
         [](int& f) {
             // The call itself takes no time: the second delay starts on tick 3 and ends on tick
             // 6, not 7.
             return act::sequence({act::delay(0.05f), count(f), act::delay(0.05f), count(f)});
         },
         10,
         {3, 6}},
        {"spawn lasts as long as its longest part",
         [](int& f) {
             // The parts run side by side, so the call waits for 0.2 s (12 ticks), not for the sum
             // of 0.3 s (18 ticks).
             return act::sequence({act::spawn({act::delay(0.1f), act::delay(0.2f)}), count(f)});
         },
         15,
         {12}},
        {"repeat 4 of 0.05 s",
         [](int& f) {
             // Each round takes up again on the tick the last one ended, giving 3, 6, 9 and 12
             // with no tick lost between rounds.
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
        // The node is shared by the cases, so it is emptied before the next action starts and
        // before fired goes out of scope.
        node_->stopAllActions();
    }
}

TEST_F(ActionTiming, RepeatForeverDoesNotDriftOverManyCycles) {
    int fired = 0;
    node_->runAction(act::repeatForever(act::sequence({act::delay(0.1f), count(fired)})));
    const std::vector<int> at = ticksOfEvents(fired, 600);
    ASSERT_EQ(at.size(), 100u);
    // Compared exactly: losing the remainder at each restart would add up over 100 cycles and push
    // the last call past tick 600.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], static_cast<int>(6 * (i + 1)));
}

TEST_F(ActionTiming, MovesScalesAndFadesReachTheirEndValues) {
    node_->setPosition(10, 20);
    node_->setOpacity(0);
    node_->runAction(act::moveBy(0.5f, {30, -20}));
    node_->runAction(act::scaleTo(0.25f, 3.0f));
    node_->runAction(act::fadeIn(1.0f));
    // Tick 15 is halfway through the move, 10 + 30 / 2 = 25, and the very end of the 0.25 s scale.
    tick(15);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 25.0f);
    EXPECT_FLOAT_EQ(node_->getScale(), 3.0f);
    tick(15);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 40.0f);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 0.0f);
    // 60 ticks in all: the fade is the longest of the three, so the node must have dropped all its
    // actions by now.
    tick(30);
    EXPECT_EQ(node_->getOpacity(), 255);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, TwoMovesOnOneNodeAddUp) {
    node_->setPosition(0, 0);
    node_->runAction(act::moveBy(1.0f, {60, 0}));
    // Both moves write the same position. Each has to add its own step to what it finds; writing
    // start plus progress would let this one put x back to 0.
    node_->runAction(act::moveBy(1.0f, {0, 60}));
    tick(60);
    EXPECT_NEAR(node_->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 60.0f, 1e-3);
}

TEST_F(ActionTiming, EaseSineOutIsAheadOfLinearAtHalfTime) {
    node_->setPosition(0, 0);
    node_->runAction(act::easeSineOut(act::moveTo(1.0f, {100, 0})));
    tick(30);
    // sin(45°) × 100 = 70.71, where a linear move would be at 50.
    EXPECT_NEAR(node_->getPositionX(), 70.71f, 0.05f);
    tick(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 100.0f);
}

// Each action over one second, read at the ticks given: the value it has reached
// then (rotations are not wrapped, so the short way round shows as a negative angle).
TEST_F(ActionTiming, EachActionPassesItsWayPointsOnTime) {
    struct Case {
        const char* name;
        TimedAction* (*make)();
        float (*read)(const Node&);
        std::vector<std::pair<int, float>> expected;  // ticks from the start, value
    };
    const auto rotation = [](const Node& n) { return n.getRotation(); };
    const auto x = [](const Node& n) { return n.getPositionX(); };
    const auto opacity = [](const Node& n) { return float(n.getOpacity()); };
    // The way points follow from the state set in the loop below: rotation 30, scale 1, opacity
    // 255, white. Turning to 350 would be +320, more than half a turn, so it goes -40 instead: 10
    // halfway, -10 at the end. Turning to 200 is +170 and stays forwards.
    const Case cases[] = {
        {"rotate by 450 from 30",
         [] { return act::rotateBy(1.0f, 450.0f); },
         rotation,
         {{30, 255.0f}, {60, 480.0f}}},
        {"rotate to 350 from 30 turns the short way",
         [] { return act::rotateTo(1.0f, 350.0f); },
         rotation,
         {{30, 10.0f}, {60, -10.0f}}},
        {"rotate to 200 from 30 turns forwards",
         [] { return act::rotateTo(1.0f, 200.0f); },
         rotation,
         {{30, 115.0f}, {60, 200.0f}}},
        {"scale y to 4",
         [] { return act::scaleTo(1.0f, 2.0f, 4.0f); },
         [](const Node& n) { return n.getScaleY(); },
         {{30, 2.5f}, {60, 4.0f}}},
        {"fade out", [] { return act::fadeOut(1.0f); }, opacity, {{30, 128.0f}, {60, 0.0f}}},
        {"fade to 55", [] { return act::fadeTo(1.0f, 55); }, opacity, {{30, 155.0f}, {60, 55.0f}}},
        {"tint to (0, 100, 255), red",
         [] {
             return act::tintTo(1.0f, {0, 100, 255});
         },
         [](const Node& n) { return float(n.getColor().r); },
         {{30, 128.0f}, {60, 0.0f}}},
        {"tint to (0, 100, 255), green",
         [] {
             // Halfway from 255 to 100 is 177.5, expected as 178.
             return act::tintTo(1.0f, {0, 100, 255});
         },
         [](const Node& n) { return float(n.getColor().g); },
         {{30, 178.0f}, {60, 100.0f}}},
        {"sine in lags behind",
         [] {
             // 1 - cos(45°) = 0.2929 of the way at half time.
             return act::easeSineIn(act::moveTo(1.0f, {100, 0}));
         },
         x,
         {{30, 29.29f}, {60, 100.0f}}},
        {"sine in-out is slow at both ends",
         [] {
             // (1 - cos(πt)) / 2 gives 0.1464 at a quarter of the time and 0.8536 at three
             // quarters.
             return act::easeSineInOut(act::moveTo(1.0f, {100, 0}));
         },
         x,
         {{15, 14.64f}, {30, 50.0f}, {45, 85.36f}, {60, 100.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows leave the node turned, scaled or faded, so the whole start state is set again
        // before the next action is made.
        node_->setPosition(0, 0);
        node_->setRotation(30);
        node_->setScale(1);
        node_->setOpacity(255);
        node_->setColor({255, 255, 255});
        node_->runAction(c.make());
        int at = 0;
        for (const auto& [ticks, value] : c.expected) {
            // Ticks in the table count from the start, so only the difference is stepped: 15, 30,
            // 45 become three steps of 15.
            tick(ticks - at);
            at = ticks;
            // The tolerance is less than one colour step: a half value of 127.5 cut down to 127
            // would miss the expected 128.
            EXPECT_NEAR(c.read(*node_), value, 0.6f) << "after " << ticks << " ticks";
        }
        tick(1);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTiming, StopByTagLeavesTheOthersRunning) {
    int fired = 0;
    // Left alone, this one would fire on tick 6 and the other on tick 12; 20 ticks cover both, so
    // a count of 1 means that one was stopped.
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
    // Three ticks of the delay are left, so 30 paused ticks would be plenty to fire the call if
    // time leaked through.
    tick(30);
    EXPECT_EQ(fired, 0);
    Controller::instance().resume();
    // The delay goes on from 3 of 6 ticks: two more are not enough, the third fires.
    tick(2);
    EXPECT_EQ(fired, 0);
    tick(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionTiming, ActionQueuedBeforeEnteringRunsAfterTheNodeEnters) {
    int fired = 0;
    RefPtr<Node> later = Node::create();  // kept alive across the pool drains
    // The node has no parent yet, so the action is held but not stepped; the call fires on the
    // first tick after addChild.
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
    // On tick 3 the action takes its own node out of the scene while it is being stepped. The
    // RefPtr keeps the node alive for the checks below.
    child->runAction(act::sequence({act::delay(0.05f), act::removeSelf(), count(fired)}));
    tick(10);
    EXPECT_EQ(child->getParent(), nullptr);
    // The one child left is node_ from the set-up.
    EXPECT_EQ(scene_->getChildren().size(), 1u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace loom

namespace loom {
namespace {

TEST_F(ActionTiming, TaggedActionIsFoundWhileItRunsAfterAnEarlierOneEnded) {
    // The value has its top bit set and does not fit a positive int, so the tag is negative and
    // must still be found by plain equality.
    constexpr int kTag = static_cast<int>(0xc0c05002u);
    Action* first = act::scaleTo(0.1f, 0.5f);
    first->setTag(kTag);
    node_->runAction(first);
    // 0.1 s is exactly 6 ticks, so the lookup right after must already miss the finished action.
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
