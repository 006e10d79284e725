/*
 * Sends the desktop key events to a running game and checks that they act as taps on its buttons.
 * play() brings up stage 1, press() dispatches a key by name, and the result is read from three
 * sides: the host's scene codes, the controller's pause state and a touch observer. The observer
 * matters because a key must leave the same touches as a finger would.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Game/GameScene.h"
#include "Screens/DesktopKeys.h"
#include "Screens/SceneFlow.h"
#include "Utils/PrivateUserDefault.h"
#include "core/controller.h"
#include "core/scene.h"
#include "input/event_dispatcher.h"
#include "screens_test.h"
#include "ui/menu.h"

namespace {

class KeysTest : public ScreensTest {
protected:
    // A run of stage 1 through the menus' way in, or built directly as `--stage` does.
    GameScene* play(bool throughMenus = true) {
        PrivateUserDefault::setCurrentStage(1);
        // An empty scene runs first, so both ways in replace a running scene.
        start(loom::Scene::create());
        if (throughMenus) {
            SceneFlow::toPlay();
        } else {
            controller().replaceScene(GameScene::sceneWithGameMode(GameModeNormal));
        }
        // The running scene is read only after the fade, and the cast gives null if it is not a
        // game.
        finishFade();
        return dynamic_cast<GameScene*>(controller().getRunningScene());
    }
    void press(const char* key) { controller().getEventDispatcher().dispatchCustomEvent(key); }
    // Code 4 is what the host hears when a game pauses, so this counts pauses since the last
    // host.clear().
    int pauseCount() {
        int n = 0;
        for (int code : host.sceneCodes()) n += code == 4 ? 1 : 0;
        return n;
    }
};

TEST_F(KeysTest, BackAndPausePauseWhileThePauseButtonIsLiveAndResumeAgain) {
    struct Case {
        const char* key;
        bool throughMenus;
    };
    for (Case c : {Case{DesktopKeys::kBack, true}, Case{DesktopKeys::kPause, true},
                   Case{DesktopKeys::kBack, false}, Case{DesktopKeys::kPause, false}}) {
        const char* key = c.key;
        SCOPED_TRACE(testing::Message() << key << (c.throughMenus ? " menus" : " direct"));
        GameScene* game = play(c.throughMenus);
        ASSERT_NE(game, nullptr);
        // What a run's recording sees: the key's press must be among the touches.
        std::vector<std::pair<loom::TouchPhase, loom::Vec2>> touches;
        // The observer refers to this round's `touches`, so it is taken off at the end of the
        // round, before the vector goes.
        controller().setTouchObserver(
            [&](loom::TouchPhase phase, loom::Vec2 at, int) { touches.emplace_back(phase, at); });
        host.clear();
        // The start screen: the pause button is not live yet.
        press(key);
        EXPECT_EQ(pauseCount(), 0);
        EXPECT_TRUE(touches.empty());

        game->gameStart();
        tick();
        press(key);
        EXPECT_EQ(pauseCount(), 1);
        EXPECT_NE(game->getChildByTag(GameScene::kTagPauseLayer), nullptr);
        EXPECT_TRUE(controller().isPaused());
        const loom::Vec2 centre = worldCenter(game->getPauseMenu()->getChildren().front());
        // Fatal, because the next lines index both entries. One press makes one Began and one
        // Ended.
        ASSERT_EQ(touches.size(), 2u);
        EXPECT_EQ(touches[0].first, loom::TouchPhase::Began);
        EXPECT_EQ(touches[1].first, loom::TouchPhase::Ended);
        for (const auto& [phase, at] : touches) {
            EXPECT_NEAR(at.x, centre.x, 1.0f / 64);
            EXPECT_NEAR(at.y, centre.y, 1.0f / 64);
        }
        // The same key again is a tap on "back to the game".
        press(key);
        tick();
        EXPECT_FALSE(controller().isPaused());
        EXPECT_EQ(game->getChildByTag(GameScene::kTagPauseLayer), nullptr);
        // Two touches for the pause and two for the resume, none of them extra.
        EXPECT_EQ(touches.size(), 4u);
        controller().setTouchObserver({});
    }
}

TEST_F(KeysTest, KeysGoWithTheGameScene) {
    GameScene* game = play();
    ASSERT_NE(game, nullptr);
    // Without a started run the pause button would not be live, and the zero below would prove
    // nothing about the scene change.
    game->gameStart();
    start(loom::Scene::create());
    host.clear();
    press(DesktopKeys::kPause);
    EXPECT_EQ(pauseCount(), 0);
}

}  // namespace
