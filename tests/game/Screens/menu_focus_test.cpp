// The keyboard's focus on the screens' buttons: where it starts, where the arrows take
// it, what an overlay hides, and the press.
#include "Screens/MenuFocus.h"

#include <gtest/gtest.h>

#include "Game/GameScene.h"
#include "Screens/DesktopKeys.h"
#include "Screens/PauseLayer.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "core/controller.h"
#include "input/event_dispatcher.h"
#include "screens_test.h"
#include "ui/menu.h"

namespace {

using Direction = MenuFocus::Direction;

// MenuFocus is used through static calls and keeps its state from one call to the next, so each
// test has to leave it reset.
class MenuFocusTest : public ScreensTest {
protected:
    void TearDown() override {
        // Reset before the base class takes down the fixture that the focus has been working on.
        MenuFocus::reset();
        ScreensTest::TearDown();
    }
    // Null means that no button can be reached at the moment.
    static loom::Node* focused() { return MenuFocus::focusedItem(); }
    loom::Node* outline() {
        // Looked up afresh in the running scene on each call; null until a key has been used.
        return controller().getRunningScene()->getChildByTag(MenuFocus::kOutlineTag);
    }
};

TEST_F(MenuFocusTest, TheTitleStartsOnStartAndTheArrowsMoveToTheNearestButtonThatWay) {
    start(TitleLayer::scene());
    loom::Node* startButton = findInScene({TitleLayer::kTagMainMenu, TitleLayer::kTagStart});
    loom::Node* help = findInScene({TitleLayer::kTagMainMenu, TitleLayer::kTagHelp});
    ASSERT_NE(startButton, nullptr);
    EXPECT_EQ(focused(), startButton);
    MenuFocus::refresh();
    EXPECT_EQ(outline(), nullptr) << "nothing shows before a key is used";

    MenuFocus::move(Direction::Down);  // the first move only shows the outline
    EXPECT_EQ(focused(), startButton);
    ASSERT_NE(outline(), nullptr);
    EXPECT_TRUE(outline()->isVisible());
    MenuFocus::move(Direction::Down);
    EXPECT_EQ(focused(), help);
    MenuFocus::move(Direction::Down);
    EXPECT_EQ(focused(), help) << "nothing further down";
    MenuFocus::move(Direction::Up);
    // Two steps up: from help back to START, then from START into the top bar, which is a
    // different menu.
    MenuFocus::move(Direction::Up);
    EXPECT_EQ(focused(), findInScene({TitleLayer::kTagTopBar, TitleLayer::kTagRanking}))
        << "straight up from START";
}

TEST_F(MenuFocusTest, StageSelectStartsOnTheFirstAreaNotYetClearedAndBackGoesToTheTitle) {
    // With one area cleared the bests are 100, 40, 40 and the focus is on area 2. With all three
    // cleared, min(3 + 1, 3) keeps it on area 3.
    for (int cleared = 0; cleared <= 3; ++cleared) {
        SCOPED_TRACE(cleared);
        for (int stage = 1; stage <= 3; ++stage) {
            // All three bests are written in each round, so nothing depends on what the round
            // before left.
            GameScene::setBestPoint(GameModeNormal, stage, stage <= cleared ? 100 : 40);
        }
        start(SelectScene::createFrom(false));
        EXPECT_EQ(focused(), findInScene({SelectScene::kTagAreaMenu, std::min(cleared + 1, 3)}));
    }
    host.clear();
    controller().getEventDispatcher().dispatchCustomEvent(DesktopKeys::kBack);
    finishFade();
    EXPECT_NE(dynamic_cast<TitleLayer*>(controller().getRunningScene()), nullptr);
}

TEST_F(MenuFocusTest, UnderTheLoadingOverlayOnlyItsPlayButtonIsReachableOnceReady) {
    start(SelectScene::createFrom(false));
    MenuFocus::press();  // area 1
    EXPECT_EQ(focused(), nullptr) << "the overlay hides the areas; PLAY is not ready";
    MenuFocus::refresh();
    // 5 × 60 + 1 = 301 ticks, one more than the longest wait of 5.0 s.
    tick(5 * kTicksPerSecond + 1);
    loom::Node* play =
        findInScene({SelectScene::kTagLoading, PauseLayer::kTagPlayMenu, PauseLayer::kTagPlay});
    ASSERT_NE(play, nullptr);
    // PLAY takes the focus by itself once ready; no arrow is pressed in between.
    EXPECT_EQ(focused(), play);
    MenuFocus::press();
    finishFade();
    EXPECT_NE(dynamic_cast<GameScene*>(controller().getRunningScene()), nullptr);
}

}  // namespace
