/*
 * Checks the stage select screen: what each area displays from the stored scores, when the music
 * restarts, and the way from an area through the loading overlay into a run, or back to the title.
 * Scores and stage are written to the store before the screen is created. Taps go through the real
 * touch path, so the overlay's blocking of the buttons beneath it is tested as well. Some steps
 * call a handler directly where a tap could not reach it.
 */
#include <gtest/gtest.h>

#include "Game/GameLayer.h"
#include "Game/GameScene.h"
#include "Screens/PauseLayer.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "Utils/PrivateUserDefault.h"
#include "render/sprite.h"
#include "render/text_label.h"
#include "screens_test.h"
#include "ui/menu.h"

namespace {

class SelectTest : public ScreensTest {
protected:
    // start() also ticks once, so the screen has been entered when the pointer is returned.
    SelectScene* showSelect(bool restartMusic) {
        auto* select = SelectScene::createFrom(restartMusic);
        start(select);
        return select;
    }
    // The area buttons carry their stage number, 1 to 3, as their tag.
    loom::Node* area(int stage) { return findInScene({SelectScene::kTagAreaMenu, stage}); }
};

TEST_F(SelectTest, EachAreaShowsItsNormalBestAndTheClearMarkFrom100) {
    struct Case {
        int64_t best;
        const char* text;
        bool mark;
    };
    // 99 and 100 sit on either side of the limit for the clear mark.
    const Case cases[] = {{0, "0%", false}, {99, "99%", false}, {100, "100%", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        for (int stage = 1; stage <= 3; ++stage)
            PrivateUserDefault::setNormalBestScore(stage, c.best);
        // The premium table never shows.
        PrivateUserDefault::setPremiumBestScore(2, 100);
        showSelect(false);
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(stage);
            loom::Node* button = area(stage);
            ASSERT_NE(button, nullptr);
            loom::TextLabel* label = nullptr;
            int sprites = 0;
            for (loom::Node* child : button->getChildren()) {
                // The label and the sprites are both plain children of the button, so their types
                // tell them apart.
                if (auto* text = dynamic_cast<loom::TextLabel*>(child)) label = text;
                if (dynamic_cast<loom::Sprite*>(child)) ++sprites;
            }
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.text);
            // Normal and pressed pictures, plus the mark once cleared.
            EXPECT_EQ(sprites, c.mark ? 3 : 2);
        }
    }
}

TEST_F(SelectTest, MusicRestartsOnlyWhenAsked) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart);
        audio().clear();
        showSelect(restart);
        EXPECT_EQ(audio().countCalls("playMusic"), restart ? 1u : 0u);
        // The host's list is not cleared between the two passes, so only its last scene code
        // belongs to this screen.
        EXPECT_EQ(host.sceneCodes().back(), 5);
    }
}

TEST_F(SelectTest, AnAreaStoresItsStageAndShowsOneLoadingOverlayWhosePlayButtonStartsTheRun) {
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        // Stores 3, 2 and 1 before stages 1, 2 and 3 are tapped, so for stages 1 and 3 the check
        // below fails unless the tap writes the store.
        PrivateUserDefault::setCurrentStage(3 - stage + 1);
        SelectScene* select = showSelect(true);
        host.clear();
        audio().clear();
        tapOn(area(stage));
        EXPECT_EQ(PrivateUserDefault::getCurrentStage(), stage);
        EXPECT_EQ(host.sceneCodes(), (std::vector<int>{4}));
        EXPECT_EQ(audio().countCalls("stopMusic"), 1u);
        EXPECT_EQ(audio().countEffect("SE_Enter.mp3"), 1u);
        auto* loading = dynamic_cast<PauseLayer*>(select->getChildByTag(SelectScene::kTagLoading));
        ASSERT_NE(loading, nullptr);
        // The delegate ties the overlay back to the screen that opened it.
        EXPECT_EQ(loading->getDelegate(), select);

        // The overlay swallows the other areas and the back button.
        tapOn(area(stage % 3 + 1));
        tapOn(findInScene({SelectScene::kTagBackMenu})->getChildren().front());
        EXPECT_EQ(PrivateUserDefault::getCurrentStage(), stage);
        EXPECT_EQ(host.sceneCodes(), (std::vector<int>{4}));
        // A second tap on the chosen area adds no second overlay either.
        select->gameStart(nullptr);
        int overlays = 0;
        for (loom::Node* child : select->getChildren()) {
            // Counted by hand, since a lookup by tag returns a single node and would hide a second
            // overlay.
            if (child->getTag() == SelectScene::kTagLoading) ++overlays;
        }
        EXPECT_EQ(overlays, 1);

        // Lets 5 * 60 + 2 = 302 ticks pass before the play button is tapped.
        tick(5 * kTicksPerSecond + 2);
        tapOn(find(loading, {PauseLayer::kTagPlayMenu, PauseLayer::kTagPlay}));
        EXPECT_TRUE(controller().isInTransition());
        finishFade();
        // A run of the chosen stage.
        auto* game = dynamic_cast<GameScene*>(controller().getRunningScene());
        ASSERT_NE(game, nullptr);
        // The stage is read from the running game, which shows that the choice went beyond the
        // store.
        EXPECT_EQ(game->getGameLayer()->getStage(), stage);
    }
}

TEST_F(SelectTest, BackGoesToTheTitleLeavingTheMusicToIt) {
    showSelect(false);
    audio().clear();
    tapOn(findInScene({SelectScene::kTagBackMenu})->getChildren().front());
    // Checked before the fade has run out. By its end the title's own music must be the current
    // one.
    EXPECT_EQ(audio().countCalls("stopMusic"), 0u);
    finishFade();
    EXPECT_NE(dynamic_cast<TitleLayer*>(controller().getRunningScene()), nullptr);
    EXPECT_EQ(audio().currentMusic(), "BGM_Title.mp3");
}

}  // namespace
