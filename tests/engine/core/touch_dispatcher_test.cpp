// Touches through Controller::deliverTouch: who is offered a touch first, who
// claims it, and who no longer hears of it once it is swallowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test.h"
#include "loom.h"

namespace loom::test {
namespace {

using Heard = std::vector<std::string>;

// A square pad that claims touches inside its own rectangle (in world space).
class Pad : public Node {
public:
    // The constructor only stores its arguments; setUp runs through makePooled and registers the
    // listener. The lambda may capture swallow by reference because it is passed straight to
    // makePooled and needed just for the set-up.
    static Pad* create(Heard* heard, std::string name, bool swallow = true) {
        return makePooled(new Pad(heard, std::move(name)),
                          [&](Pad& p) { return p.setUp(swallow); });
    }

    // Read at each press, so a test can change it after the pad is made. When false, the pad still
    // writes "began" but turns the touch down.
    bool claims = true;
    // Runs inside the began handler, after the line is written and before the answer is given,
    // which lets a test change the tree in the middle of an offer.
    std::function<void()> onBeganExtra;

private:
    Pad(Heard* heard, std::string name) : heard_(heard), name_(std::move(name)) {}

    // The journal gets a "began" line for each offer, claimed or not, while "moved", "ended" and
    // "cancelled" lines show who is still being told about the touch. Both kinds of line together
    // give the order of asking and the outcome.
    bool setUp(bool swallow) {
        setContentSize({100, 100});
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        listener->onBegan = [this](const Touch& t) {
            // The press is converted into the pad's own space, so the same 100 x 100 square works
            // wherever the pad stands. A pad moved to x = 200 takes a press at world x = 250 as
            // 50, inside, and one at 50 as -150, outside.
            const bool inside = Rect(0, 0, 100, 100).contains(convertToNodeSpace(t.getLocation()));
            heard_->push_back(name_ + " began");
            if (onBeganExtra) onBeganExtra();
            return inside && claims;
        };
        listener->onMoved = [this](const Touch&) { heard_->push_back(name_ + " moved"); };
        listener->onEnded = [this](const Touch&) { heard_->push_back(name_ + " ended"); };
        listener->onCancelled = [this](const Touch&) { heard_->push_back(name_ + " cancelled"); };
        // Registered with the pad as owner: its place in the tree, visibility and running state
        // decide when this listener is asked.
        Controller::instance().getTouchDispatcher().addListener(listener, this);
        return true;
    }

    Heard* heard_;
    std::string name_;
};

class Touches : public EngineTest {
protected:
    // The base set-up comes first, then a running scene, since nodes outside a running scene are
    // offered nothing.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
    }

    // The pads of a test share heard_, so its lines show their order relative to one another.
    Pad* pad(const std::string& name, Node* parent, int z = 0, bool swallow = true) {
        Pad* p = Pad::create(&heard_, name, swallow);
        parent->addChild(p, z);
        return p;
    }

    Heard heard_;
    Scene* scene_ = nullptr;
};

TEST_F(Touches, TopmostIsOfferedFirstAndASwallowingClaimStopsTheOffer) {
    struct Case {
        const char* name;
        bool topSwallows;
        bool topClaims;
        Heard heard;
    };
    const Case cases[] = {
        {"swallowed", true, true, {"top began", "top moved", "top ended"}},
        {"shared",
         false,
         true,
         {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
        {"declined", true, false, {"top began", "bottom began", "bottom moved", "bottom ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard_.clear();
        // Takes out the pads of the case before, which would otherwise be offered this touch too.
        scene_->removeAllChildren();
        // Added first but drawn above: z decides, not the order of adding.
        Pad* top = pad("top", scene_, 1, c.topSwallows);
        top->claims = c.topClaims;
        pad("bottom", scene_, 0);
        down(50, 50);
        move(60, 60);
        up(60, 60);
        EXPECT_EQ(heard_, c.heard);
    }
}

TEST_F(Touches, ChildrenDrawnAfterTheirParentComeBeforeIt) {
    // The parent lies between its children in drawing order: z -1 is drawn before it, z 0 after
    // it. Offers run the other way, so the order is front, parent, behind.
    Pad* parent = pad("parent", scene_);
    pad("behind", parent, -1);
    pad("front", parent, 0);
    // Pads swallow by default, so one claim would end the offer early. With all three declining,
    // the whole order shows.
    for (Node* n : parent->getChildren()) static_cast<Pad*>(n)->claims = false;
    parent->claims = false;
    down(50, 50);
    EXPECT_EQ(heard_, (Heard{"front began", "parent began", "behind began"}));
}

TEST_F(Touches, OnlyRunningVisibleNodesAreOffered) {
    Node* holder = Node::create();
    scene_->addChild(holder);
    Pad* shown = pad("shown", scene_);
    // It must decline: "under hidden" is drawn below it, and a swallowing claim here would hide
    // whether that pad is skipped for its invisible parent.
    shown->claims = false;
    pad("hidden", scene_)->setVisible(false);
    pad("under hidden", holder);
    holder->setVisible(false);
    // Its listener is registered at creation, but the pad never joins the scene. The RefPtr keeps
    // it alive, so its silence comes from not running and not from being gone.
    RefPtr<Pad> offstage = Pad::create(&heard_, "offstage");
    down(50, 50);
    EXPECT_EQ(heard_, (Heard{"shown began"}));
}

TEST_F(Touches, MovesAndEndsGoOnlyToTheClaimer) {
    pad("right", scene_)->setPosition(200, 0);
    // Added last, so it is asked first. It claims and swallows the press at 50, which is why the
    // right pad has no "began" line.
    pad("left", scene_);
    down(50, 50);
    move(250, 50);  // now over the right pad
    up(250, 50);
    EXPECT_EQ(heard_, (Heard{"left began", "left moved", "left ended"}));
    heard_.clear();
    move(250, 50);  // no finger down: nobody hears
    EXPECT_TRUE(heard_.empty());
}

// A new press of a finger that is down (its lift was lost) cancels its old touch for the
// claimers first, so none is left believing that finger is still on the glass.
TEST_F(Touches, ANewPressWhileOneIsDownCancelsTheOldTouchFirst) {
    pad("right", scene_)->setPosition(200, 0);
    pad("left", scene_);
    down(50, 50);
    // At x = 250 the left pad is asked again but declines, as its square ends at 100, while the
    // right pad covers 200 to 300.
    down(250, 50);
    up(250, 50);
    // The second press is offered to both pads (left first, as drawn last) and lands right.
    EXPECT_EQ(heard_,
              (Heard{"left began", "left cancelled", "left began", "right began", "right ended"}));
}

TEST_F(Touches, EachFingerIsOfferedAndFollowedOnItsOwn) {
    pad("pad", scene_);
    Controller& c = controller();
    const TouchDispatcher& touches = c.getTouchDispatcher();
    c.deliverTouch(TouchPhase::Began, {10, 10}, 0);
    c.deliverTouch(TouchPhase::Began, {20, 20}, 1);  // the first finger stays down
    // Fingers 0 and 1 are down, so 2 is free; once finger 1 lifts, 1 is free again.
    EXPECT_EQ(touches.freeFinger(), 2);
    ASSERT_NE(touches.newestTouch(), nullptr);
    EXPECT_EQ(touches.newestTouch()->finger, 1);
    c.deliverTouch(TouchPhase::Moved, {12, 10}, 0);
    c.deliverTouch(TouchPhase::Ended, {20, 20}, 1);
    c.deliverTouch(TouchPhase::Moved, {14, 10}, 0);  // still followed after the other lifted
    c.deliverTouch(TouchPhase::Moved, {30, 30}, 1);  // a finger that is up: nothing
    EXPECT_EQ(touches.freeFinger(), 1);
    c.deliverTouch(TouchPhase::Ended, {14, 10}, 0);
    c.deliverTouch(TouchPhase::Began, {10, 10}, kMaxFingers);  // not a finger: dropped
    // The one pad holds two touches at once, and a line carries no finger number. The six lines
    // leave no room for the move of the lifted finger or the press of finger kMaxFingers.
    EXPECT_EQ(heard_, (Heard{"pad began", "pad began", "pad moved", "pad ended", "pad moved",
                             "pad ended"}));
    EXPECT_EQ(touches.newestTouch(), nullptr);
}

TEST_F(Touches, RemovingAClaimerMidTouchEndsItsPart) {
    // Neither pad swallows, so both claim the press and b, with the higher z, hears it first.
    Pad* a = pad("a", scene_, 0, false);
    pad("b", scene_, 1, false);
    down(50, 50);
    a->removeFromParent();  // cleanup removes its listener
    move(55, 55);
    up(55, 55);
    EXPECT_EQ(heard_, (Heard{"b began", "a began", "b moved", "b ended"}));
}

TEST_F(Touches, AHandlerRemovingTheNextListenerIsSafe) {
    Pad* top = pad("top", scene_, 1, false);
    Pad* bottom = pad("bottom", scene_, 0);
    // The top pad does not swallow, so the offer would go on to the bottom one, which has just
    // left the tree.
    top->onBeganExtra = [&] { bottom->removeFromParent(); };
    down(50, 50);
    up(50, 50);
    EXPECT_EQ(heard_, (Heard{"top began", "top ended"}));
}

TEST_F(Touches, TouchLocationsAndDeltaAreInDesignPoints) {
    // Keeps a copy of each touch as it was delivered, so the values can be compared after the
    // gesture.
    struct Catcher : Layer {
        std::vector<Touch> touches;
        bool onTouchBegan(const Touch& t) override {
            touches.push_back(t);
            return true;
        }
        void onTouchMoved(const Touch& t) override { touches.push_back(t); }
    };
    auto* layer = new Catcher();
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    scene_->addChild(layer);
    down(10, 20);
    move(15, 18);
    ASSERT_EQ(layer->touches.size(), 2u);
    EXPECT_EQ(layer->touches[1].getLocation(), (Vec2{15, 18}));
    // The delta is this position less the one before: 15 - 10 = 5 and 18 - 20 = -2. The start
    // stays at the first press.
    EXPECT_EQ(layer->touches[1].getDelta(), (Vec2{5, -2}));
    EXPECT_EQ(layer->touches[1].startLocation, (Vec2{10, 20}));
}

TEST_F(Touches, LayerListensWhileRunningAndSwallowsUnlessToldNot) {
    struct Catcher : Layer {
        Heard* heard;
        std::string name;
        bool onTouchBegan(const Touch&) override {
            heard->push_back(name);
            return true;
        }
    };
    auto make = [&](const char* name) {
        // Made without a create function, so init and autorelease are called by hand; the scene
        // takes its own reference in addChild.
        auto* layer = new Catcher();
        layer->init();
        layer->autorelease();
        layer->heard = &heard_;
        layer->name = name;
        layer->setTouchEnabled(true);
        return layer;
    };
    Catcher* lower = make("lower");
    Catcher* upper = make("upper");
    scene_->addChild(lower);
    scene_->addChild(upper);
    tap(5, 5);
    EXPECT_EQ(heard_, (Heard{"upper"}));

    heard_.clear();
    // Changed while the layer is already listening, and it must count from the next tap on.
    upper->setSwallowsTouches(false);
    tap(5, 5);
    EXPECT_EQ(heard_, (Heard{"upper", "lower"}));

    heard_.clear();
    upper->setTouchEnabled(false);
    tap(5, 5);
    EXPECT_EQ(heard_, (Heard{"lower"}));

    // Out of the scene and back: the listener follows the running state.
    heard_.clear();
    // Holds the layer while it has no parent, so that it can be added again below.
    RefPtr<Catcher> keep(lower);
    lower->removeFromParent(false);
    tap(5, 5);
    scene_->addChild(lower);
    tap(5, 5);
    // Two taps but one line: the first came while the layer was out of the scene, and the upper
    // layer is still switched off.
    EXPECT_EQ(heard_, (Heard{"lower"}));
}

}  // namespace
}  // namespace loom::test
