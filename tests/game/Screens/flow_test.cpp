// Every scene change of the flow, from the tap that asks for it: how long the fade
// takes and where it leads.
#include <gtest/gtest.h>

#include <functional>

#include "Game/GameScene.h"
#include "Screens/ClearLayer.h"
#include "Screens/PauseLayer.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "Utils/PrivateUserDefault.h"
#include "screens_test.h"

namespace {

// Tick counts here are seconds times 60: 0.8 × 60 = 48 and 0.3 × 60 = 18.
constexpr int kMenuFadeTicks = 48;    // 0.8 s
constexpr int kResultFadeTicks = 18;  // 0.3 s
// 1.25 s from the end of a run; the fade takes its first step in the delay's last tick.
constexpr int kResultDelayTicks = 75;
// 5.0 × 60 = 300 ticks, with two more so that PLAY is ready even after the longest wait.
constexpr int kLoadingReadyTicks = 302;  // past the longest wait, 5.0 s

// Each instance, such as is<TitleLayer>, is a plain function and so fits the `leadsTo` pointer of
// a case. A null scene gives false.
template <typename T>
bool is(const loom::Scene* scene) {
    return dynamic_cast<const T*>(scene) != nullptr;
}

// The result screen has no scene class to cast to, so it is known by the ClearLayer found under
// its tag. A missing child casts to null and gives false.
bool isResult(const loom::Scene* scene) {
    return dynamic_cast<const ClearLayer*>(scene->getChildByTag(ClearLayer::kTagInScene));
}

class SceneChangeTest : public ScreensTest {
protected:
    // The stage is set before the scene is built. The result may be null, so callers test it
    // before use.
    GameScene* playStage1() {
        PrivateUserDefault::setCurrentStage(1);
        auto* game = GameScene::sceneWithGameMode(GameModeNormal);
        start(game);
        if (game) game->gameStart();
        tick();
        return game;
    }
    // Shows a result screen of stage 1 with `score` and taps item `index` of `menu`.
    std::function<void()> onResult(int64_t score, int menu, size_t index) {
        // The values are captured by copy because the function runs later, from the loop over the
        // cases, when the parameters of onResult() are gone.
        return [this, score, menu, index] {
            PrivateUserDefault::setCurrentStage(1);
            start(ClearLayer::sceneWithResult(GameModeNormal, score));
            loom::Node* items = findInScene({ClearLayer::kTagInScene, menu});
            // A fatal check here leaves only this lambda, not the test: it keeps a bad tag or
            // index from being dereferenced, and the loop then goes on to count ticks.
            ASSERT_NE(items, nullptr);
            ASSERT_GT(items->getChildren().size(), index);
            tapOn(items->getChildren()[index]);
        };
    }
};

TEST_F(SceneChangeTest, FadesForItsTimeAndLeadsWhereItShould) {
    struct Case {
        const char* name;
        std::function<void()> ask;
        int waitTicks;
        int fadeTicks;
        bool (*leadsTo)(const loom::Scene*);
    };
    // Item 1 of the button row appears twice: with a score of 50 it is retry, with 100 it is next
    // stage.
    const Case cases[] = {
        {"title start",
         [&] {
             start(TitleLayer::scene());
             tapOn(findInScene({TitleLayer::kTagMainMenu, TitleLayer::kTagStart}));
         },
         0, kMenuFadeTicks, is<SelectScene>},
        {"select back",
         [&] {
             start(SelectScene::sceneFrom(false));
             tapOn(findInScene({SelectScene::kTagBackMenu})->getChildren().front());
         },
         0, kMenuFadeTicks, is<TitleLayer>},
        {"loading play",
         [&] {
             start(SelectScene::sceneFrom(false));
             tapOn(findInScene({SelectScene::kTagAreaMenu, 1}));
             tick(kLoadingReadyTicks);
             tapOn(findInScene(
                 {SelectScene::kTagLoading, PauseLayer::kTagPlayMenu, PauseLayer::kTagPlay}));
         },
         0, kMenuFadeTicks, is<GameScene>},
        {"pause title",
         [&] {
             if (GameScene* game = playStage1()) game->pauseGame(false);
             tapOn(findInScene({GameScene::kTagPauseLayer, PauseLayer::kTagPauseMenu,
                                PauseLayer::kTagBackTitle}));
         },
         0, kMenuFadeTicks, is<TitleLayer>},
        {"end of a run",
         [&] {
             // No tap here: the run's end starts the delay. Its 75th tick already holds the fade's
             // first step, so 74 ticks are expected as waiting.
             if (GameScene* game = playStage1()) game->gameEnd(false);
         },
         kResultDelayTicks - 1, kResultFadeTicks, isResult},
        {"result title", onResult(50, ClearLayer::kTagTitleMenu, 0), 0, kMenuFadeTicks,
         is<TitleLayer>},
        {"result retry", onResult(50, ClearLayer::kTagButtonRow, 1), 0, kMenuFadeTicks,
         is<GameScene>},
        {"result next stage", onResult(100, ClearLayer::kTagButtonRow, 1), 0, kMenuFadeTicks,
         is<GameScene>},
        {"result stage select", onResult(50, ClearLayer::kTagButtonRow, 2), 0, kMenuFadeTicks,
         is<SelectScene>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask();
        // Ticks before the fade's first step, and the steps of the fade.
        int waited = 0;
        int faded = 0;
        // The limit ends the loop when no fade comes; the longest expected case needs 74 + 18 = 92
        // ticks.
        for (int t = 0; t < 400; ++t) {
            // The state is read on both sides of the tick, since a fade's first step can go from
            // false to true and its last from true to false. Both must count as steps.
            bool before = controller().isInTransition();
            tick();
            bool after = controller().isInTransition();
            if (before || after) {
                ++faded;
            } else if (faded == 0) {
                ++waited;
            }
            // Stops on the tick that ends the fade, so the scene checked below is the one it led
            // to.
            if (faded > 0 && !after) break;
        }
        EXPECT_EQ(waited, c.waitTicks);
        EXPECT_EQ(faded, c.fadeTicks);
        const loom::Scene* now = controller().getRunningScene();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(c.leadsTo(now));
    }
}

}  // namespace
