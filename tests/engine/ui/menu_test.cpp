// Menus through real touches: press, slide off and back, release, disabled
// items, picture states, toggles and layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test.h"
#include "loom.h"

namespace loom::test {
namespace {

// The menu sits at the window centre (160, 284); items are 60 × 40.
constexpr Vec2 kCentre{160, 284};

// Shared ground for the tests: items record their names in fired_ when activated, and touches are
// given as offsets from the menu's centre, so a touch and an item position use the same
// coordinates.
class Menus : public EngineTest {
protected:
    // The scene has to exist before menu() is called, since menu() adds to it without a null
    // check.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
    }

    // The callback holds its own copy of the name but writes through the fixture, so fired_ keeps
    // both the order of activations and repeats.
    MenuItem* item(const std::string& name, Vec2 position) {
        MenuItem* i = MenuItem::create([this, name](Ref*) { fired_.push_back(name); });
        i->setContentSize({60, 40});
        i->setPosition(position);
        return i;
    }

    Menu* menu(std::vector<MenuItem*> items) {
        Menu* m = Menu::create(std::move(items));
        scene_->addChild(m);
        return m;
    }

    void downAt(Vec2 p) { down(kCentre.x + p.x, kCentre.y + p.y); }
    void moveTo(Vec2 p) { move(kCentre.x + p.x, kCentre.y + p.y); }
    void upAt(Vec2 p) { up(kCentre.x + p.x, kCentre.y + p.y); }

    Scene* scene_ = nullptr;
    std::vector<std::string> fired_;
};

TEST_F(Menus, ReleaseOnTheItemActivatesIt) {
    MenuItem* play = item("play", {0, 0});
    menu({play});
    EXPECT_EQ(play->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    downAt({25, 15});  // inside the 60 × 40 box around the centre
    EXPECT_TRUE(play->isSelected());
    EXPECT_TRUE(fired_.empty());
    upAt({25, 15});
    EXPECT_FALSE(play->isSelected());
    EXPECT_EQ(fired_, (std::vector<std::string>{"play"}));
}

TEST_F(Menus, ASecondFingerDoesNotTakeTheMenuFromTheFirst) {
    MenuItem* play = item("play", {0, 0});
    MenuItem* quit = item("quit", {0, 60});
    menu({play, quit});
    downAt({0, 0});
    // The helpers take no finger number, so the second finger goes straight to the controller. Its
    // point lies in quit's box (y from 40 to 80) and outside play's (y from -20 to 20).
    controller().deliverTouch(TouchPhase::Began, kCentre + Vec2{0, 60}, 1);
    EXPECT_FALSE(quit->isSelected());
    controller().deliverTouch(TouchPhase::Ended, kCentre + Vec2{0, 60}, 1);
    EXPECT_TRUE(fired_.empty());
    upAt({0, 0});
    EXPECT_EQ(fired_, (std::vector<std::string>{"play"}));
}

TEST_F(Menus, SlidingOffCancelsAndSlidingBackRestores) {
    MenuItem* play = item("play", {0, 0});
    menu({play});
    downAt({0, 0});
    // The item ends at x = 30, so 100 is well outside it.
    moveTo({100, 0});
    EXPECT_FALSE(play->isSelected());
    upAt({100, 0});
    EXPECT_TRUE(fired_.empty());

    downAt({0, 0});
    moveTo({100, 0});
    moveTo({10, 0});
    EXPECT_TRUE(play->isSelected());
    upAt({10, 0});
    EXPECT_EQ(fired_, (std::vector<std::string>{"play"}));
}

TEST_F(Menus, SlidingOntoAnotherItemMovesTheSelection) {
    MenuItem* left = item("left", {-50, 0});
    MenuItem* right = item("right", {50, 0});
    menu({left, right});
    downAt({-50, 0});
    // The boxes span x from -80 to -20 and from 20 to 80, so this one move leaves the first and
    // lands in the second.
    moveTo({50, 0});
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    upAt({50, 0});
    EXPECT_EQ(fired_, (std::vector<std::string>{"right"}));
}

TEST_F(Menus, CancelledTouchUnselectsWithoutActivating) {
    MenuItem* play = item("play", {0, 0});
    menu({play});
    downAt({0, 0});
    // The point is still inside the item, so only the phase can explain why nothing fires.
    controller().deliverTouch(TouchPhase::Cancelled, kCentre);
    EXPECT_FALSE(play->isSelected());
    EXPECT_TRUE(fired_.empty());
}

TEST_F(Menus, TouchesTheMenuDoesNotTakeReachTheLayerBelow) {
    struct Below : Layer {
        int began = 0;
        // Counts the touch, then claims it: the comma expression yields true.
        bool onTouchBegan(const Touch&) override { return ++began, true; }
    };
    auto* below = new Below();
    below->init();
    below->autorelease();
    below->setTouchEnabled(true);
    scene_->addChild(below);
    MenuItem* on = item("on", {-50, 0});
    MenuItem* off = item("off", {50, 0});
    off->setEnabled(false);
    Menu* m = menu({on, off});

    struct Case {
        const char* name;
        Vec2 at;
        bool menuEnabled;
        int belowBegan;
        std::vector<std::string> fired;
    };
    // Positions are offsets from the menu's centre. A touch the menu takes leaves the layer's
    // count at 0; one it passes on raises it to 1 and fires nothing. The point {0, 100} misses
    // both boxes, which reach only y = 20.
    const Case cases[] = {
        {"enabled item", {-50, 0}, true, 0, {"on"}},
        {"disabled item", {50, 0}, true, 1, {}},
        {"empty space", {0, 100}, true, 1, {}},
        {"disabled menu", {-50, 0}, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer, the menu and fired_ serve every row, so the counts are cleared and the
        // enabled state set before each touch.
        below->began = 0;
        fired_.clear();
        m->setEnabled(c.menuEnabled);
        downAt(c.at);
        upAt(c.at);
        EXPECT_EQ(below->began, c.belowBegan);
        EXPECT_EQ(fired_, c.fired);
        EXPECT_FALSE(off->isSelected());
    }
}

TEST_F(Menus, HitTestUsesTheItemsScaledBox) {
    MenuItem* big = item("big", {0, 0});
    big->setScale(2.0f);  // 120 × 80 now
    menu({big});
    // Unscaled, the box reaches only 30 across and 20 up from the centre, so this point would
    // miss; scaled, it reaches 60 and 40.
    downAt({55, 35});
    upAt({55, 35});
    EXPECT_EQ(fired_, (std::vector<std::string>{"big"}));
}

TEST_F(Menus, ImageItemShowsOnePictureForItsState) {
    Node* normal = Node::create();
    normal->setContentSize({80, 30});
    // These two get no size, so the button's 80 × 30 can only come from the normal picture.
    Node* selected = Node::create();
    Node* disabled = Node::create();
    ImageMenuItem* button = ImageMenuItem::create(normal, selected, disabled, [](Ref*) {});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), (Size{80, 30}));
    EXPECT_EQ(normal->getParent(), button);
    EXPECT_EQ(normal->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(normal->getPosition(), (Vec2{0, 0}));

    // Joins the names of all visible pictures, so two showing at once, or none, fails the
    // comparison as well as the wrong one.
    auto shown = [&] {
        std::string s;
        if (normal->isVisible()) s += "normal";
        if (selected->isVisible()) s += "selected";
        if (disabled->isVisible()) s += "disabled";
        return s;
    };
    EXPECT_EQ(shown(), "normal");
    button->selected();
    EXPECT_EQ(shown(), "selected");
    button->unselected();
    EXPECT_EQ(shown(), "normal");
    button->setEnabled(false);
    EXPECT_EQ(shown(), "disabled");

    // Without the optional pictures the normal one stands in.
    Node* only = Node::create();
    ImageMenuItem* plain = ImageMenuItem::create(only, nullptr, nullptr, [](Ref*) {});
    plain->selected();
    EXPECT_TRUE(only->isVisible());
    plain->setEnabled(false);
    EXPECT_TRUE(only->isVisible());
    // The normal picture is the one that can't be left out: without it create gives null.
    EXPECT_EQ(ImageMenuItem::create(nullptr, nullptr, nullptr, [](Ref*) {}), nullptr);
}

TEST_F(Menus, TintAndFadeReachTheItemsPictures) {
    Node* picture = Node::create();
    ImageMenuItem* button = ImageMenuItem::create(picture, nullptr, nullptr, [](Ref*) {});
    Menu* m = menu({button});
    // Opacity is set on the menu and colour on the item, so the picture's displayed values show
    // inheritance through two levels and through one.
    m->setOpacity(128);
    button->setColor({255, 0, 0});
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
    EXPECT_EQ(picture->getDisplayedColor(), (Color3B{255, 0, 0}));
}

TEST_F(Menus, ToggleCyclesThenCallsBack) {
    // The inner items have no callback of their own; only the toggle's is recorded.
    MenuItem* on = MenuItem::create(nullptr);
    on->setContentSize({40, 40});
    MenuItem* off = MenuItem::create(nullptr);
    off->setContentSize({60, 40});
    std::vector<unsigned> seen;
    ToggleMenuItem* toggle = ToggleMenuItem::create(
        [&](Ref* sender) {
            // Reads the index during the callback, so seen shows whether the toggle had already
            // moved on when it called.
            seen.push_back(static_cast<ToggleMenuItem*>(sender)->getSelectedIndex());
        },
        {on, off});
    menu({toggle});
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());

    // Starting from index 0, three taps go to 1, 0 and 1. The press is checked on whichever item
    // is showing at that moment.
    for (int i = 0; i < 3; ++i) {
        downAt({0, 0});
        EXPECT_TRUE(toggle->getSelectedItem()->isSelected());
        upAt({0, 0});
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());
    // The last tap pressed on and switched to off, which must not appear pressed.
    EXPECT_FALSE(off->isSelected());
    EXPECT_EQ(toggle->getContentSize(), (Size{60, 40})) << "sized as the item it shows";

    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(seen.size(), 3u) << "setting the index is not a tap";
}

TEST_F(Menus, AlignmentCentresTheRowOnTheMenu) {
    auto sized = [](float w, float h) {
        MenuItem* i = MenuItem::create(nullptr);
        i->setContentSize({w, h});
        return i;
    };
    MenuItem* a = sized(40, 10);
    MenuItem* b = sized(60, 30);
    MenuItem* c = sized(20, 20);
    c->setScale(2);  // counts as 40 × 40
    Menu* m = menu({a, b, c});

    // 40 + 10 + 60 + 10 + 40 = 160 wide, from -80 to 80.
    m->alignItemsHorizontallyWithPadding(10);
    // From the left edge at -80: a is centred at -80 + 20 = -60, b at -80 + 40 + 10 + 30 = 0, and
    // c at 80 - 20 = 60.
    EXPECT_EQ(a->getPosition(), (Vec2{-60, 0}));
    EXPECT_EQ(b->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(c->getPosition(), (Vec2{60, 0}));

    // 10 + 5 + 30 + 5 + 40 = 90 tall, first on top.
    m->alignItemsVerticallyWithPadding(5);
    // From the top edge at 45: a is centred at 45 - 5 = 40, b at 45 - 10 - 5 - 15 = 15, and c at
    // -45 + 20 = -25.
    EXPECT_EQ(a->getPosition(), (Vec2{0, 40}));
    EXPECT_EQ(b->getPosition(), (Vec2{0, 15}));
    EXPECT_EQ(c->getPosition(), (Vec2{0, -25}));
}

TEST_F(Menus, MenuLeavingMidPressDropsTheSelection) {
    MenuItem* play = item("play", {0, 0});
    Menu* m = menu({play});
    downAt({0, 0});
    // The menu goes while the finger is still down, so the selection has to clear here, without
    // waiting for the release that follows.
    m->removeFromParent();
    EXPECT_FALSE(play->isSelected());
    upAt({0, 0});
    EXPECT_TRUE(fired_.empty());
}

}  // namespace
}  // namespace loom::test
