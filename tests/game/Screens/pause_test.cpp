/*
 * Checks the pause overlay in its two modes, pause menu and loading, first alone in an empty scene
 * and then inside a real game. show() puts up a layer, a tap follows, and the outcome is read from
 * the delegate's list, the host's trace and the audio record. These records grow until cleared, so
 * tests clear them just before the step they examine. The layer sends its own host reports, with
 * or without a delegate, while the delegate is told which button was touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Game/GameScene.h"
#include "Game/InputLayer.h"
#include "Screens/PauseLayer.h"
#include "Utils/PrivateUserDefault.h"
#include "Utils/RandomHelper.h"
#include "core/scene.h"
#include "data/file_text.h"
#include "data/search_paths.h"
#include "graphics/frame_cache.h"
#include "log_capture.h"
#include "screens_test.h"
#include "temp_folder.h"
#include "ui/menu.h"

namespace {

namespace fs = std::filesystem;

// Each callback adds one word to `heard`, so a comparison with a list also catches a wrong order
// or a doubled call.
struct RecordingDelegate : PauseDelegate {
    void restartTouched() override { heard.push_back("restart"); }
    void titleTouched() override {
        heard.push_back("title");
        // Read at the moment of the call, as a later look could not tell whether the button was
        // disabled before or after. With no button set this gives false too, so a test that relies
        // on it must set `titleButton` first.
        titleButtonEnabledWhenHeard = titleButton && titleButton->isEnabled();
    }
    void moreAppsTouched() override { heard.push_back("moreApps"); }
    void playTouched() override { heard.push_back("play"); }

    std::vector<std::string> heard;
    loom::MenuItem* titleButton = nullptr;
    // Starts true, so a false can only come from titleTouched() having run.
    bool titleButtonEnabledWhenHeard = true;
};

// Takes direct children only, and children that share a tag count once.
std::set<int> childTags(const loom::Node* node) {
    std::set<int> tags;
    for (const loom::Node* child : node->getChildren()) tags.insert(child->getTag());
    return tags;
}

class PauseTest : public ScreensTest {
protected:
    // Puts the layer in a new empty scene on each call and runs one tick, which already counts
    // towards the loading wait.
    PauseLayer* show(PauseDelegate* owner, bool isLoading) {
        scene = runEmptyScene();
        PauseLayer* layer = PauseLayer::create(owner, isLoading);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer, 303, 303);
        tick();
        return layer;
    }

    // The scene of the latest show(); a further call replaces it.
    loom::Scene* scene = nullptr;
    RecordingDelegate delegate;
};

TEST_F(PauseTest, EachModeHoldsItsOwnElements) {
    PauseLayer* pause = show(&delegate, false);
    EXPECT_EQ(childTags(pause),
              (std::set<int>{PauseLayer::kTagDim, PauseLayer::kTagPauseMenu,
                             PauseLayer::kTagMoreAppsMenu, PauseLayer::kTagHeading}));
    // The heading stands clear above the buttons.
    const loom::Node* backGame = find(pause, {PauseLayer::kTagPauseMenu, PauseLayer::kTagBackGame});
    ASSERT_NE(backGame, nullptr);
    const loom::Node* heading = pause->getChildByTag(PauseLayer::kTagHeading);
    // The button's centre plus half its height is its top edge, and the heading's lower edge must
    // be above that.
    EXPECT_GT(heading->getBoundingBox().minY(),
              worldCenter(backGame).y + backGame->getBoundingBox().size.height / 2);
    // Only the two leaving buttons share this menu; more apps has a menu of its own, which is why
    // taps on it go through another tag.
    EXPECT_EQ(childTags(pause->getChildByTag(PauseLayer::kTagPauseMenu)),
              (std::set<int>{PauseLayer::kTagBackGame, PauseLayer::kTagBackTitle}));
    EXPECT_EQ(childTags(pause->getChildByTag(PauseLayer::kTagMoreAppsMenu)),
              (std::set<int>{PauseLayer::kTagMoreApps}));
    EXPECT_EQ(pause->getChildByTag(PauseLayer::kTagDim)->getOpacity(), 128);

    PauseLayer* loading = show(&delegate, true);
    EXPECT_EQ(childTags(loading),
              (std::set<int>{PauseLayer::kTagDim, PauseLayer::kTagPanel, PauseLayer::kTagPlayMenu,
                             PauseLayer::kTagLoadingPicture, PauseLayer::kTagSpinner,
                             PauseLayer::kTagTimer}));
    EXPECT_EQ(loading->getChildByTag(PauseLayer::kTagDim)->getOpacity(), 208);
}

TEST_F(PauseTest, WithoutItsHeadingPictureThePauseMenuWarnsAndStillWorks) {
    // A sheet from before the heading: the same pictures, the heading's frame under another name.
    controller().getFrameCache().removeSheet(PauseLayer::kSheet);
    // Lives to the end of the test, because the search root points into it from setRoot() on.
    const loom::test::TempFolder old;
    const fs::path shipped = fs::path(BREVLIN_RESOURCES_DIR) / "images" / "loading";
    const fs::path copy = fs::path(old.path()) / "images" / "loading";
    fs::create_directories(copy);
    fs::copy_file(shipped / "main_gameimage_loading.png", copy / "main_gameimage_loading.png");
    auto read = loom::readFileText((shipped / "main_gameimage_loading.plist").string());
    ASSERT_TRUE(read) << read.error();
    std::string plist = read.value();
    const std::string name = PauseLayer::kHeadingFrame;
    // Fatal, because replace() throws when given npos as its position.
    ASSERT_NE(plist.find(name), std::string::npos);
    plist.replace(plist.find(name), name.size(), "main_logo_other.png");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the layer reads it.
    std::ofstream(copy / "main_gameimage_loading.plist") << plist;
    controller().getSearchPaths().setRoot(old.path());

    // Capturing starts just before the layer is built, so the single warning counted below comes
    // from showing it.
    loom::test::LogCapture log;
    PauseLayer* pause = show(&delegate, false);
    EXPECT_EQ(pause->getChildByTag(PauseLayer::kTagHeading), nullptr);
    EXPECT_EQ(log.count(loom::LogLevel::Warn, name), 1u) << log.dump();
    // The menu must still work without its heading, so the tap goes all the way through to the
    // delegate and the removal.
    tapOn(find(pause, {PauseLayer::kTagPauseMenu, PauseLayer::kTagBackGame}));
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"restart"}));
    EXPECT_EQ(pause->getParent(), nullptr);
}

TEST_F(PauseTest, PlayButtonWorksOnlyAfterTheRandomWait) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // The same seed is set twice: the first draw tells the test how long the wait will be, and
        // the second lets the layer draw the same number. This holds only while the layer's first
        // draw is this one, with the same range.
        RandomHelper::seed(seed);
        int tenths = RandomHelper::getRandInt(40, 50);
        RandomHelper::seed(seed);
        delegate.heard.clear();
        SCOPED_TRACE(tenths);
        ASSERT_GE(tenths, 40);
        ASSERT_LE(tenths, 50);

        PauseLayer* loading = show(&delegate, true);
        auto* play = dynamic_cast<loom::MenuItem*>(
            find(loading, {PauseLayer::kTagPlayMenu, PauseLayer::kTagPlay}));
        ASSERT_NE(play, nullptr);
        // T seconds are T × 60 action steps, give or take one for float drift;
        // show() ran the first step.
        const int waitTicks = tenths * 6;
        // For a draw of 43 the wait is 43 × 6 = 258 steps. show() ran 1 and this runs 255, so at
        // 256 the button must still be asleep; the 3 ticks further down bring it to 259, one past
        // the wait.
        tick(waitTicks - 3);
        EXPECT_FALSE(play->isEnabled());
        EXPECT_FALSE(play->isVisible());
        // The tap lands where the hidden button lies and must reach nobody.
        tapOn(play);
        EXPECT_TRUE(delegate.heard.empty());

        tick(3);
        EXPECT_TRUE(play->isEnabled());
        EXPECT_TRUE(play->isVisible());
        EXPECT_FALSE(loading->getChildByTag(PauseLayer::kTagLoadingPicture)->isVisible());
        EXPECT_FALSE(loading->getChildByTag(PauseLayer::kTagSpinner)->isVisible());
        // The same tap that was ignored before the wait ended is now heard.
        tapOn(play);
        EXPECT_EQ(delegate.heard, (std::vector<std::string>{"play"}));
        // The overlay stays: the delegate leaves the screen.
        EXPECT_EQ(loading->getParent(), scene);
    }
}

TEST_F(PauseTest, PauseButtonsReportCloseAndTellTheDelegate) {
    struct Case {
        int tag;
        bool withDelegate;
        // `heard` is the delegate's side of the tap and `host` the full trace of host calls;
        // `closes` tells whether the overlay leaves its parent.
        std::vector<std::string> heard;
        std::vector<std::string> host;
        bool closes;
    };
    // Each button comes once with a delegate and once without. The host's list is the same both
    // times, and only `heard` turns empty.
    const std::vector<Case> cases = {
        {PauseLayer::kTagBackGame, true, {"restart"}, {"onSceneEnter(0)"}, true},
        {PauseLayer::kTagBackTitle,
         true,
         {"title"},
         {"onSceneEnter(1)", "showOptionalAdRank()"},
         true},
        {PauseLayer::kTagMoreApps, true, {"moreApps"}, {}, false},
        {PauseLayer::kTagBackGame, false, {}, {"onSceneEnter(0)"}, true},
        {PauseLayer::kTagBackTitle, false, {}, {"onSceneEnter(1)", "showOptionalAdRank()"}, true},
        {PauseLayer::kTagMoreApps, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.tag << " delegate " << c.withDelegate);
        // A new value clears the words, the button and the flag of the case before; the address
        // given to the layer stays the same.
        delegate = RecordingDelegate();
        PauseLayer* pause = show(c.withDelegate ? &delegate : nullptr, false);
        int menuTag = c.tag == PauseLayer::kTagMoreApps ? PauseLayer::kTagMoreAppsMenu
                                                        : PauseLayer::kTagPauseMenu;
        auto* button = dynamic_cast<loom::MenuItem*>(find(pause, {menuTag, c.tag}));
        ASSERT_NE(button, nullptr);
        delegate.titleButton = button;
        // Cleared after show(), so the trace holds only what the tap causes.
        host.clear();
        audio().clear();
        // Started after the clear, so there is music that a wrong stopMusic call would end.
        audio().playMusic("BGM_InGame.mp3", true);

        tapOn(button);
        EXPECT_EQ(delegate.heard, c.heard);
        EXPECT_EQ(host.trace(), c.host);
        // A null parent is the sign that the overlay took itself out of the scene.
        EXPECT_EQ(pause->getParent() == nullptr, c.closes);
        // Leaving the overlay stops the effects; the music is the delegate's.
        EXPECT_EQ(audio().countCalls("stopAllEffects"), c.closes ? 1u : 0u);
        EXPECT_EQ(audio().countCalls("stopMusic"), 0u);
    }
}

TEST_F(PauseTest, BackToTitleIsDisabledBeforeTheDelegateHears) {
    PauseLayer* pause = show(&delegate, false);
    // Set before the tap, since the delegate looks at this button from inside the callback.
    delegate.titleButton = dynamic_cast<loom::MenuItem*>(
        find(pause, {PauseLayer::kTagPauseMenu, PauseLayer::kTagBackTitle}));
    ASSERT_NE(delegate.titleButton, nullptr);
    tapOn(delegate.titleButton);
    EXPECT_EQ(delegate.heard, (std::vector<std::string>{"title"}));
    EXPECT_FALSE(delegate.titleButtonEnabledWhenHeard);
}

TEST_F(PauseTest, AGameEntersWithItsCodeAndMusicAndItsPauseButtonAndOverlayReachTheHost) {
    PrivateUserDefault::setCurrentStage(1);
    GameScene* game = GameScene::sceneWithGameMode(GameModeNormal);
    start(game);
    EXPECT_EQ(host.sceneCodes(), (std::vector<int>{0}));
    EXPECT_EQ(audio().currentMusic(), "BGM_InGame.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    tap(160, 100);  // the start screen's lift
    tick();
    // Drops the reports of the game's entry, so the traces below begin with the pause.
    host.clear();
    audio().clear();
    tapOn(game->getPauseMenu()->getChildren().front());
    EXPECT_TRUE(controller().isPaused());
    EXPECT_EQ(audio().countCalls("pauseMusic"), 1u);
    // The button sleeps while the overlay is up and must be awake again after the return to the
    // game.
    EXPECT_FALSE(game->getPauseMenu()->isEnabled());
    loom::Node* overlay = game->getChildByTag(GameScene::kTagPauseLayer);
    ASSERT_NE(overlay, nullptr);

    // More apps: the page and its event; play stays paused behind the overlay.
    tapOn(find(overlay, {PauseLayer::kTagMoreAppsMenu, PauseLayer::kTagMoreApps}));
    // Covers two taps: onSceneEnter(4) comes from the pause button, the other two calls from more
    // apps.
    EXPECT_EQ(host.trace(),
              (std::vector<std::string>{"onSceneEnter(4)", "launchWebView(\"appinfo\")",
                                        "reportFlurryWithEvent(\"P_HOUSEAD_APPS\")"}));
    EXPECT_TRUE(controller().isPaused());
    // The overlay must still hang in the game, as the next tap goes to another of its buttons.
    EXPECT_EQ(overlay->getParent(), game);

    host.clear();
    tapOn(find(overlay, {PauseLayer::kTagPauseMenu, PauseLayer::kTagBackGame}));
    EXPECT_EQ(host.trace(), (std::vector<std::string>{"onSceneEnter(0)"}));
    EXPECT_FALSE(controller().isPaused());
    EXPECT_EQ(audio().countCalls("resumeMusic"), 1u);
    EXPECT_EQ(game->getChildByTag(GameScene::kTagPauseLayer), nullptr);
    EXPECT_TRUE(game->getPauseMenu()->isEnabled());
    // Resuming has to restore more than the clock: the touch layer must take input again as well
    // as the pause button.
    EXPECT_TRUE(game->getInputLayer()->isTouchEnabled());
}

TEST_F(PauseTest, LoadingOverlayRemovedEarlyNeverGetsReady) {
    PauseLayer* loading = show(&delegate, true);
    // Holds the layer beyond its removal, so that `play` can still be read at the end.
    loom::RefPtr<PauseLayer> kept(loading);
    auto* play = dynamic_cast<loom::MenuItem*>(
        find(loading, {PauseLayer::kTagPlayMenu, PauseLayer::kTagPlay}));
    // Closed by a direct call, since the loading mode shows no button that would do it before the
    // wait is over.
    loading->menuCloseCallBack(nullptr);
    // 6 × 60 = 360 ticks, well past the longest wait of 300, so a wait that outlived the removal
    // would have enabled the button by now.
    tick(6 * 60);
    EXPECT_FALSE(play->isEnabled());
}

}  // namespace
