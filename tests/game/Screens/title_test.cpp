/*
 * Checks the title screen through its effects: scene codes and events sent to the host, music and
 * sound effects, the stored sound settings and the scene that follows. Each test shows the title
 * first and then taps buttons found by their tags, or sends the desktop keys' events. Several
 * tests compare the host's full call list, so both the order of calls and the point where the list
 * is cleared matter.
 */
#include <gtest/gtest.h>

#include "Screens/DesktopKeys.h"
#include "Screens/HelpLayer.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "Utils/SoundManager.h"
#include "core/controller.h"
#include "data/store.h"
#include "input/event_dispatcher.h"
#include "screens_test.h"
#include "ui/menu.h"

namespace {

class TitleTest : public ScreensTest {
protected:
    TitleLayer* showTitle() {
        // If the scene is not a title layer the cast gives null, and start() reports the failure.
        auto* title = dynamic_cast<TitleLayer*>(TitleLayer::scene());
        start(title);
        return title;
    }
    // Null when the top bar or the switch is missing, or when the item is not a toggle.
    loom::ToggleMenuItem* soundSwitch() {
        return dynamic_cast<loom::ToggleMenuItem*>(
            findInScene({TitleLayer::kTagTopBar, TitleLayer::kTagSound}));
    }
};

TEST_F(TitleTest, EnteringReportsTheTitleAndStartsItsMusic) {
    showTitle();
    EXPECT_EQ(host.sceneCodes(), (std::vector<int>{1}));
    EXPECT_EQ(audio().currentMusic(), "BGM_Title.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
}

TEST_F(TitleTest, SoundSwitchStartsAtOffWhenEitherSettingIsOffAndOneTapTurnsBothOn) {
    struct Case {
        bool effects;
        bool music;
        unsigned index;
    };
    // Index 0 means on and needs both settings on. Any other pair, such as effects on with music
    // off, starts the switch at 1.
    for (Case c :
         {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 1}}) {
        SCOPED_TRACE(testing::Message() << "effects " << c.effects << " music " << c.music);
        SoundManager* sounds = SoundManager::getInstance();
        // Both settings are made before the title is shown, because its switch takes its starting
        // index from them.
        sounds->setSoundEnable(c.effects);
        sounds->setBackgroundMusicEnable(c.music);
        showTitle();
        loom::ToggleMenuItem* toggle = soundSwitch();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->getSelectedIndex(), c.index);
        // The case with both on ends after the index check; the taps below assume a switch that
        // starts at off.
        if (c.index == 0) continue;

        host.clear();
        audio().clear();
        // Goes from index 1 to 0 and must turn on both settings, even where one of them was
        // already on.
        tapOn(toggle);
        EXPECT_EQ(toggle->getSelectedIndex(), 0u);
        EXPECT_EQ(host.events(), (std::vector<std::string>{"T_SOUND_ON"}));
        EXPECT_EQ(audio().currentMusic(), "BGM_Title.mp3");
        EXPECT_TRUE(audio().isMusicStarted());
        // Persisted: a fresh read of the store agrees.
        sounds->loadState();
        EXPECT_TRUE(sounds->isSoundEnable());
        EXPECT_TRUE(sounds->isBackgroundMusicEnable());
        // The switch plays no button effect.
        EXPECT_EQ(audio().countEffect("SE_Enter.mp3"), 0u);

        tapOn(toggle);
        EXPECT_EQ(toggle->getSelectedIndex(), 1u);
        // The host is not cleared between the taps, so both events are listed in the order of the
        // taps.
        EXPECT_EQ(host.events(), (std::vector<std::string>{"T_SOUND_ON", "T_SOUND_OFF"}));
        EXPECT_FALSE(audio().isMusicStarted());
        sounds->loadState();
        EXPECT_FALSE(sounds->isSoundEnable());
        EXPECT_FALSE(sounds->isBackgroundMusicEnable());
    }
}

TEST_F(TitleTest, ButtonsTellTheHost) {
    struct Case {
        int menu;
        int button;
        std::vector<std::string> host;
    };
    // Each list is the complete sequence for one tap. Help enters its scene code at once, while
    // the start button's list has only its event, because the trace is read before the fade to
    // stage select has run.
    const Case cases[] = {
        {TitleLayer::kTagTopBar,
         TitleLayer::kTagRanking,
         {"rankingShowLeaderBoard(1)", "reportFlurryWithEvent(\"T_WORLD_RANKING\")",
          "showOptionalAdRank()"}},
        {TitleLayer::kTagTopBar,
         TitleLayer::kTagShare,
         {"reportFlurryWithEvent(\"T_TWITTER\")",
          // The trace escapes line breaks.
          "launchTwitterWithMessage(\"女子高生が弾幕シューティング！？\\n最強系JKがここに！！\\n#"
          "Brevlin\\n\")"}},
        {TitleLayer::kTagMainMenu,
         TitleLayer::kTagHelp,
         {"reportFlurryWithEvent(\"T_HELP\")", "onSceneEnter(3)"}},
        {TitleLayer::kTagMainMenu,
         TitleLayer::kTagStart,
         {"reportFlurryWithEvent(\"T_GAME_START\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Every case gets a new title, since the help case leaves its overlay open.
        showTitle();
        host.clear();
        audio().clear();
        tapOn(findInScene({c.menu, c.button}));
        EXPECT_EQ(host.trace(), c.host);
        EXPECT_EQ(audio().countEffect("SE_Enter.mp3"), 1u);
    }
}

TEST_F(TitleTest, ShareTextIsByteForByte) {
    // The expected text is spelled out as UTF-8 bytes, so the check does not depend on how the
    // compiler reads non-ASCII characters in the source.
    EXPECT_EQ(TitleLayer::shareText(),
              "\xe5\xa5\xb3\xe5\xad\x90\xe9\xab\x98\xe7\x94\x9f\xe3\x81\x8c\xe5\xbc\xbe\xe5\xb9\x95"
              "\xe3\x82\xb7\xe3\x83\xa5\xe3\x83\xbc\xe3\x83\x86\xe3\x82\xa3\xe3\x83\xb3\xe3\x82\xb0"
              "\xef\xbc\x81\xef\xbc\x9f\n\xe6\x9c\x80\xe5\xbc\xb7\xe7\xb3\xbb\x4a\x4b\xe3\x81\x8c"
              "\xe3\x81\x93\xe3\x81\x93\xe3\x81\xab\xef\xbc\x81\xef\xbc\x81\n#Brevlin\n");
}

TEST_F(TitleTest, StartGoesToStageSelectKeepingTheMusic) {
    showTitle();
    // Clears away the title's own playMusic call; what is counted afterwards belongs to the change
    // of scene.
    audio().clear();
    tapOn(findInScene({TitleLayer::kTagMainMenu, TitleLayer::kTagStart}));
    finishFade();
    EXPECT_NE(dynamic_cast<SelectScene*>(controller().getRunningScene()), nullptr);
    EXPECT_EQ(audio().countCalls("playMusic"), 0u);
    EXPECT_EQ(audio().countCalls("stopMusic"), 0u);
    // The host was never cleared, so the title's 1 comes before the 5 of stage select.
    EXPECT_EQ(host.sceneCodes(), (std::vector<int>{1, 5}));
}

TEST_F(TitleTest, EscapeClosesTheHelpFirstThenAsksToQuit) {
    showTitle();
    // Counts quit requests, which tells a step back inside the screen from a real request to
    // leave.
    int quits = 0;
    controller().getEventDispatcher().addCustomListener(DesktopKeys::kQuit,
                                                        [&](void*) { ++quits; });
    tapOn(findInScene({TitleLayer::kTagMainMenu, TitleLayer::kTagHelp}));
    // The overlay must be open first, or the null check after the back key would pass without
    // proving anything.
    ASSERT_NE(findInScene({TitleLayer::kTagHelpOverlay}), nullptr);
    controller().getEventDispatcher().dispatchCustomEvent(DesktopKeys::kBack);
    // Gives the overlay a second to close and be removed.
    tick(kTicksPerSecond);
    EXPECT_EQ(findInScene({TitleLayer::kTagHelpOverlay}), nullptr);
    EXPECT_EQ(quits, 0);
    controller().getEventDispatcher().dispatchCustomEvent(DesktopKeys::kBack);
    // No tick is needed: with no overlay open, the back event leads to the quit event within the
    // same dispatch.
    EXPECT_EQ(quits, 1);
}

}  // namespace
