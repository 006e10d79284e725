/*
 * Drives the desktop keys of a running game and reads their effect from the scene codes the host
 * received. play() brings up a fresh game scene through a finished fade, press() sends a key as a
 * custom event, and pauseCount() counts the pauses reported since the last host.clear().
 */
#include <gtest/gtest.h>

#include "Game/GameScene.h"
#include "Screens/DesktopKeys.h"
#include "Screens/SceneFlow.h"
#include "Utils/PrivateUserDefault.h"
#include "core/scene.h"
#include "input/event_dispatcher.h"
#include "screens_test.h"

namespace {

class KeysTest : public ScreensTest {
protected:
    GameScene* play() {
        PrivateUserDefault::setCurrentStage(1);
        start(loom::Scene::create());
        SceneFlow::toPlay();
        finishFade();
        return dynamic_cast<GameScene*>(controller().getRunningScene());
    }
    void press(const char* key) { controller().getEventDispatcher().dispatchCustomEvent(key); }
    // A pause is scene code 4 here; codes 4, 2, 4 would count as 2.
    int pauseCount() {
        int n = 0;
        for (int code : host.sceneCodes()) n += code == 4 ? 1 : 0;
        return n;
    }
};

TEST_F(KeysTest, EscapeAndPPauseOnlyWhileThePauseButtonIsLive) {
    for (const char* key : {DesktopKeys::kEscape, DesktopKeys::kP}) {
        SCOPED_TRACE(key);
        GameScene* game = play();
        ASSERT_NE(game, nullptr);
        host.clear();
        // The start screen: the pause button is not live yet.
        press(key);
        EXPECT_EQ(pauseCount(), 0);

        game->gameStart();
        tick();
        press(key);
        EXPECT_EQ(pauseCount(), 1);
        EXPECT_NE(game->getChildByTag(GameScene::kTagPauseLayer), nullptr);
        EXPECT_TRUE(controller().isPaused());
        // Paused: the button is off, so a second press changes nothing.
        press(DesktopKeys::kEscape);
        press(DesktopKeys::kP);
        EXPECT_EQ(pauseCount(), 1);
        // The next key runs on the same controller, so this pass lifts its pause before play() is
        // called again.
        controller().resume();
    }
}

TEST_F(KeysTest, KeysGoWithTheGameScene) {
    GameScene* game = play();
    ASSERT_NE(game, nullptr);
    game->gameStart();
    // An empty scene replaces the game, so `game` must not be used from here on.
    start(loom::Scene::create());
    host.clear();
    press(DesktopKeys::kP);
    EXPECT_EQ(pauseCount(), 0);
}

}  // namespace
