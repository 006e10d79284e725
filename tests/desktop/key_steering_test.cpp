// The keys' and the pad's finger, as the recording sees it.
#include "key_steering.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/controller.h"

namespace {

using P = loom::TouchPhase;
using Control = KeySteering::Control;
using Source = KeySteering::Source;

struct Seen {
    P phase;
    loom::Vec2 point;
    int finger = 0;
    bool operator==(const Seen&) const = default;
};

class KeySteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller().setFrameSize({640, 1136});
        controller().setDesignSizeFixedWidth({320, 480});  // 320 x 568 points
        controller().setTouchObserver([this](P phase, loom::Vec2 point, int finger) {
            seen.push_back({phase, point, finger});
        });
    }
    void TearDown() override {
        controller().setTouchObserver({});
        controller().reset();
    }
    static loom::Controller& controller() { return loom::Controller::instance(); }
    // The touches of one step.
    std::vector<Seen> step(bool steering = true) {
        seen.clear();
        keys.step(steering);
        return seen;
    }

    KeySteering keys;
    std::vector<Seen> seen;
};

TEST_F(KeySteeringTest, AHeldKeyPutsTheFingerDownAndMovesItEveryTick) {
    EXPECT_EQ(step(), std::vector<Seen>{}) << "nothing held";
    keys.set(Source::Keyboard, Control::Right, true);
    EXPECT_EQ(step(), (std::vector<Seen>{{P::Began, {160, 284}}}));
    EXPECT_EQ(step(), (std::vector<Seen>{{P::Moved, {168, 284}}}));
    keys.set(Source::Keyboard, Control::Slow, true);
    EXPECT_EQ(step(), (std::vector<Seen>{{P::Moved, {172, 284}}})) << "Shift halves the speed";
    keys.set(Source::Keyboard, Control::Slow, false);
    keys.set(Source::Pad, Control::Up, true);
    // A diagonal goes no faster than a straight move: 8 / sqrt(2) each way.
    const std::vector<Seen> diagonal = step();
    ASSERT_EQ(diagonal.size(), 1u);
    EXPECT_NEAR(diagonal[0].point.x, 172 + 5.65685f, 1.0f / 64);
    EXPECT_NEAR(diagonal[0].point.y, 284 + 5.65685f, 1.0f / 64);
    keys.set(Source::Keyboard, Control::Right, false);
    keys.set(Source::Pad, Control::Up, false);
    EXPECT_EQ(step(), (std::vector<Seen>{{P::Ended, diagonal[0].point}})) << "all let go";
}

TEST_F(KeySteeringTest, FireAloneHoldsTheFingerStillAndMenusLiftIt) {
    keys.set(Source::Keyboard, Control::Fire, true);
    EXPECT_EQ(step(), (std::vector<Seen>{{P::Began, {160, 284}}}));
    EXPECT_EQ(step(), std::vector<Seen>{}) << "held still: no moves";
    EXPECT_EQ(step(false), (std::vector<Seen>{{P::Ended, {160, 284}}})) << "paused";
    EXPECT_EQ(step(false), std::vector<Seen>{});
    EXPECT_EQ(step(), (std::vector<Seen>{{P::Began, {160, 284}}})) << "resumed, still held";
}

TEST_F(KeySteeringTest, TheStickSteersPastItsDeadZoneFasterTheFurtherItGoes) {
    struct Case {
        float deflection;
        float speed;
    };
    for (Case c : {Case{0.2f, 0.0f}, Case{0.625f, 4.0f}, Case{1.0f, 8.0f}}) {
        SCOPED_TRACE(c.deflection);
        keys.setStickX(c.deflection);
        EXPECT_NEAR(keys.velocity().x, c.speed, 1e-4f);
        EXPECT_EQ(keys.wantsFinger(), c.speed > 0);
    }
    keys.setStickX(0);
    keys.setStickY(-1);  // pushed away: up the screen
    EXPECT_NEAR(keys.velocity().y, 8.0f, 1e-4f);
}

// The mouse or a finger on the screen coming down takes the ship over; the keys wait
// to be let go. Beside the keys' finger, that finger is lifted unnoticed (a cancel); a
// touch on the keys' own finger number cancels it in the dispatcher already.
TEST_F(KeySteeringTest, AnotherTouchTakesTheFingerOver) {
    struct Case {
        const char* name;
        int finger;
        std::vector<Seen> atTheNextStep;
    };
    const Case cases[] = {
        {"beside the keys' finger", 1, {{P::Cancelled, {160, 284}}}},
        {"on the keys' finger", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.set(Source::Keyboard, Control::Left, true);
        step();
        controller().deliverTouch(P::Began, {40, 40}, c.finger);
        EXPECT_EQ(step(), c.atTheNextStep) << "no moves sent to the other touch";
        controller().deliverTouch(P::Ended, {40, 40}, c.finger);
        EXPECT_EQ(step(), std::vector<Seen>{}) << "held on from before: the keys wait";
        keys.set(Source::Keyboard, Control::Left, false);
        EXPECT_EQ(step(), std::vector<Seen>{}) << "nor a lift of the other touch";
        keys.set(Source::Keyboard, Control::Left, true);
        EXPECT_EQ(step(), (std::vector<Seen>{{P::Began, {160, 284}}})) << "pressed anew";
        keys.set(Source::Keyboard, Control::Left, false);
        step();
    }
    // One that came and went between two steps took the ship over as well: nothing is
    // down to wait for, so the keys' finger comes down anew and the drag is theirs again.
    keys.set(Source::Keyboard, Control::Left, true);
    step();
    controller().deliverTouch(P::Began, {40, 40}, 1);
    controller().deliverTouch(P::Ended, {40, 40}, 1);
    EXPECT_EQ(step(), (std::vector<Seen>{{P::Cancelled, {160, 284}}, {P::Began, {160, 284}}}));
}

}  // namespace
