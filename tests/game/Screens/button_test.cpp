/*
 * Presses sprite buttons with simulated touches and checks their look, when their callback runs,
 * and how an overlay shields the ones beneath it. Most tests start with showButton(), which puts a
 * new button in a new scene and stores its centre, so it has to come before any touch aimed at
 * that point. The button's callback counts taps and copies the look of that moment, which lets a
 * test check the state seen by the callback and not just the one left afterwards. Ticks between
 * touches decide how far a press or release animation has got.
 */
#include <gtest/gtest.h>

#include "Screens/ModalLayer.h"
#include "Utils/MenuItemSpriteFrame.h"
#include "actions/actions.h"
#include "core/scene.h"
#include "render/sprite.h"
#include "screens_test.h"
#include "ui/menu.h"

namespace {

// Enough for a press or release animation to reach its end; the quick-press test ticks fewer to
// stay inside one.
constexpr int kPressTicks = 6;  // 0.1 s
constexpr loom::Color3B kGrey = MenuItemSpriteFrame::kPressedGrey;

// Held by value, so a look taken in the callback survives later changes to the button.
struct Look {
    float scaleX;
    float scaleY;
    loom::Color3B color;
};

Look lookOf(const loom::Node* node) {
    return {node->getScaleX(), node->getScaleY(), node->getColor()};
}

class ButtonTest : public ScreensTest {
protected:
    // One button alone in a menu in the running scene, held at half size while pressed.
    MenuItemSpriteFrame* showButton(const std::string& selectedName, float restingScale = 1.0f) {
        scene = runEmptyScene();
        // The callback reads the button member when it is tapped, by which time the member holds
        // the finished item.
        button =
            MenuItemSpriteFrame::create("main_btn_pause.png", selectedName, [this](loom::Ref*) {
                ++taps;
                lookAtTap = lookOf(button);
            });
        button->setSelectedColor(kGrey);
        // The ratio multiplies the resting scale: a button resting at 0.9 is held at 0.45.
        button->setSelectedScaleRatio(0.5f);
        button->setScale(restingScale);
        scene->addChild(loom::Menu::create({button}));
        tick();
        // Worked out once the button has its parents and scale, since its place in the world
        // depends on them.
        at = worldCenter(button);
        return button;
    }

    loom::Scene* scene = nullptr;
    MenuItemSpriteFrame* button = nullptr;
    loom::Vec2 at;
    int taps = 0;
    Look lookAtTap{};
};

TEST_F(ButtonTest, PressTintsAndShrinksAndATapRestoresTheRestingLookBeforeTheCallback) {
    struct Case {
        const char* selectedName;
        float restingScale;
    };
    // An empty selected name loses only the picture swap, not the tint.
    for (Case c : {Case{"main_btn_pause.png", 1.0f}, Case{"", 0.9f}}) {
        SCOPED_TRACE(c.selectedName);
        // Both cases run in one fixture, and showButton() does not reset the count.
        taps = 0;
        showButton(c.selectedName, c.restingScale);
        down(at.x, at.y);
        tick(kPressTicks);
        EXPECT_FLOAT_EQ(button->getScaleX(), c.restingScale * 0.5f);
        EXPECT_EQ(button->getColor(), kGrey);
        // The picture drawn takes the tint through the cascade.
        EXPECT_EQ(button->getNormalImage()->getDisplayedColor(), kGrey);

        up(at.x, at.y);
        // Stops here without a tap, because lookAtTap would then hold a look from before.
        ASSERT_EQ(taps, 1);
        // No tick passes between the lift and the callback, so the resting size must be set at
        // once and not reached by an animation.
        EXPECT_FLOAT_EQ(lookAtTap.scaleX, c.restingScale);
        EXPECT_FLOAT_EQ(lookAtTap.scaleY, c.restingScale);
        EXPECT_EQ(lookAtTap.color, loom::Color3B::white());
        // A press action left running would go on changing the scale after it was restored.
        EXPECT_EQ(button->getActionByTag(MenuItemSpriteFrame::kPressActionTag), nullptr);
    }
}

TEST_F(ButtonTest, QuickSecondPressDoesNotCreepSmallerOrDarker) {
    showButton("main_btn_pause.png");
    const loom::Vec2 off{at.x, at.y + 200.0f};
    // If a press took the current size for the resting one, a button caught at 0.75 on its way
    // back would shrink to 0.375. Repeated rounds would make such an error grow.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        down(at.x, at.y);
        tick(kPressTicks);
        EXPECT_FLOAT_EQ(button->getScaleX(), 0.5f);
        // Off the button: the release animation starts; back on before it ends.
        move(off.x, off.y);
        // Two ticks leave the size between pressed and resting, but the tint is already gone.
        tick(2);
        EXPECT_EQ(button->getColor(), loom::Color3B::white());
        move(at.x, at.y);
        // The resting values must hold although the button itself is still partly shrunk.
        EXPECT_FLOAT_EQ(button->getRestingScale().x, 1.0f);
        EXPECT_EQ(button->getRestingColor(), loom::Color3B::white());
        tick(kPressTicks);
        EXPECT_FLOAT_EQ(button->getScaleX(), 0.5f);
        move(off.x, off.y);
        // Lifting off the button is no tap, so the count stays 0 through all rounds.
        up(off.x, off.y);
        tick(kPressTicks);
        EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
        EXPECT_EQ(button->getColor(), loom::Color3B::white());
    }
    EXPECT_EQ(taps, 0);
}

TEST_F(ButtonTest, DisabledButtonShowsNothingAndDoesNothing) {
    showButton("main_btn_pause.png");
    button->setEnabled(false);
    down(at.x, at.y);
    tick(kPressTicks);
    up(at.x, at.y);
    // Even when driven directly, past the menu's own check.
    button->selected();
    tick(kPressTicks);
    button->activate();
    EXPECT_EQ(taps, 0);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_EQ(button->getColor(), loom::Color3B::white());
}

TEST_F(ButtonTest, TargetAndSelectorFormsCallTheMember) {
    struct Target {
        void touched(loom::Ref* sender) { senders.push_back(sender); }
        std::vector<loom::Ref*> senders;
    } target;
    scene = runEmptyScene();
    auto* plain = MenuItemSpriteFrame::create("main_btn_pause.png", "main_btn_pause.png", &target,
                                              &Target::touched);
    auto* withDisabled =
        MenuItemSpriteFrame::create("main_btn_pause.png", "main_btn_pause.png",
                                    "main_btn_pause.png", &target, &Target::touched);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(withDisabled, nullptr);
    // Without a third picture name there is no disabled image, so code using it has to allow for
    // null.
    EXPECT_EQ(plain->getDisabledImage(), nullptr);
    EXPECT_NE(withDisabled->getDisabledImage(), nullptr);
    plain->activate();
    withDisabled->activate();
    // Each item passes itself as the sender, in the order they were activated.
    EXPECT_EQ(target.senders, (std::vector<loom::Ref*>{plain, withDisabled}));
}

// The smallest overlay: the modal base as every overlay inherits it.
class TestOverlay : public ModalLayer {
public:
    static TestOverlay* create() {
        return loom::makePooled(new TestOverlay(), [](TestOverlay& o) { return o.init(); });
    }
};

TEST_F(ButtonTest, OverlaySwallowsTouchesUntilClosedAndItsOwnButtonsStillWork) {
    showButton("main_btn_pause.png");
    TestOverlay* overlay = TestOverlay::create();
    int overlayTaps = 0;
    auto* own = MenuItemSpriteFrame::create("main_btn_pause.png", "main_btn_pause.png",
                                            [&](loom::Ref*) { ++overlayTaps; });
    loom::Menu* ownMenu = loom::Menu::create({own});
    ownMenu->setPosition(40, 40);
    overlay->addChild(ownMenu);
    overlay->addChild(loom::Sprite::create());
    // The sprite just added is the last child. Its long rotation is still running when the overlay
    // closes, so a count of 0 later shows that closing stopped it.
    overlay->getChildren().back()->runAction(loom::act::rotateBy(10.0f, 90.0f));
    scene->addChild(overlay, 10);
    tick();

    // One tap lands on the button below and one on an empty spot; the overlay must keep both from
    // it.
    tap(at.x, at.y);
    tap(5, 560);
    EXPECT_EQ(taps, 0);
    loom::Vec2 ownAt = worldCenter(own);
    tap(ownAt.x, ownAt.y);
    EXPECT_EQ(overlayTaps, 1);

    // Closing takes the overlay out of its parent, so these references keep it and its sprite
    // alive for the checks that follow.
    loom::RefPtr<TestOverlay> kept(overlay);
    loom::RefPtr<loom::Node> spinning(overlay->getChildren().back());
    overlay->menuCloseCallBack(nullptr);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_FALSE(overlay->isRunning());
    EXPECT_EQ(spinning->getNumberOfRunningActions(), 0u);
    // The same tap that was swallowed before now reaches the button.
    tap(at.x, at.y);
    EXPECT_EQ(taps, 1);
}

}  // namespace
