/*
 * Opens the help overlay from the title screen by a real tap and checks its single page, its
 * closing and what it does to the buttons beneath. The host's record of scene codes shows the
 * order of events: 1 for the title, 3 for the help, then 1 again when the overlay is gone. Tests
 * look the overlay up by its tag, and a null result there means that it has closed.
 */
#include <gtest/gtest.h>

#include "Screens/HelpLayer.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "Utils/GameViewHelper.h"
#include "screens_test.h"

namespace {

constexpr int kPageFadeTicks = 12;  // 0.2 s

class HelpTest : public ScreensTest {
protected:
    // Gives null when the tap brought up no HelpLayer, so each test checks the result before using
    // it.
    HelpLayer* openHelp() {
        start(TitleLayer::scene());
        tapOn(findInScene({TitleLayer::kTagMainMenu, TitleLayer::kTagHelp}));
        return dynamic_cast<HelpLayer*>(findInScene({TitleLayer::kTagHelpOverlay}));
    }
};

TEST_F(HelpTest, ReportsHelpAtOnceAndTheTitleOnce0_2sAfterTheCloseTap) {
    // A second tap during the fades starts new ones that the first removal stops.
    for (int closeTaps : {1, 2}) {
        SCOPED_TRACE(closeTaps);
        HelpLayer* help = openHelp();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(host.sceneCodes(), (std::vector<int>{1, 3}));
        loom::Node* close = find(help, {HelpLayer::kTagCloseMenu})->getChildren().front();
        // The position is kept, so the second tap needs nothing from the button, which is fading
        // by then.
        const loom::Vec2 at = worldCenter(close);

        tap(at.x, at.y);
        // Counted from the first tap in both rounds. A second tap three ticks later would end its
        // own fade at 3 + 12 = 15, yet the title must be reported at 12.
        const uint64_t tapped = controller().getTickCount();
        tick(3);
        if (closeTaps == 2) tap(at.x, at.y);
        // A full second runs past both possible ends, so a second report of the title would show
        // up in the codes.
        tick(kTicksPerSecond);

        auto entered = host.callsOf("onSceneEnter");
        ASSERT_EQ(host.sceneCodes(), (std::vector<int>{1, 3, 1}));
        EXPECT_EQ(entered.back().tick, tapped + kPageFadeTicks);
        EXPECT_EQ(findInScene({TitleLayer::kTagHelpOverlay}), nullptr);
        host.clear();
    }
}

TEST_F(HelpTest, OnePageSitsCentredWithoutArrowsOrDots) {
    HelpLayer* help = openHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getPageCount(), 1);
    int pageChildren = 0;
    // All children are counted, because a lookup by tag would not reveal a second page.
    for (loom::Node* child : help->getChildren()) {
        if (child->getTag() == HelpLayer::kTagPages) ++pageChildren;
    }
    EXPECT_EQ(pageChildren, 1);
    loom::Node* page = help->getChildByTag(HelpLayer::kTagPages);
    loom::Vec2 rate = GameViewHelper::getBGScaleRate();
    EXPECT_FLOAT_EQ(page->getScale(), std::min(rate.x, rate.y));
    // 160 and 284 are the middle of a window 320 wide and 568 high.
    EXPECT_FLOAT_EQ(page->getPositionX(), 160.0f);
    EXPECT_FLOAT_EQ(page->getPositionY(), 284.0f);
}

TEST_F(HelpTest, TitleButtonsSleepWhileTheHelpIsShownAndWakeAfterItCloses) {
    HelpLayer* help = openHelp();
    ASSERT_NE(help, nullptr);
    // This local hides the fixture's start() for the rest of the test.
    loom::Node* start = findInScene({TitleLayer::kTagMainMenu, TitleLayer::kTagStart});
    loom::Node* share = findInScene({TitleLayer::kTagTopBar, TitleLayer::kTagShare});
    host.clear();
    // The close button's picture covers the window: the tap closes the help
    // and reaches nothing beneath.
    tapOn(start);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_FALSE(controller().isInTransition());
    // During the fades the overlay still swallows.
    tick(3);
    tapOn(share);
    EXPECT_TRUE(host.events().empty());
    // 3 + 12 = 15 ticks since the closing tap, which is past the 12 of the fade.
    tick(kPageFadeTicks);
    EXPECT_EQ(findInScene({TitleLayer::kTagHelpOverlay}), nullptr);
    EXPECT_EQ(host.sceneCodes(), (std::vector<int>{1}));

    tapOn(start);
    EXPECT_EQ(host.events(), (std::vector<std::string>{"T_GAME_START"}));
    finishFade();
    EXPECT_NE(dynamic_cast<SelectScene*>(controller().getRunningScene()), nullptr);
}

}  // namespace
