/*
 * Drives the result screen from outside: each case prepares the stored stage and best score,
 * brings the screen up, taps its buttons and checks the store, the recorded host calls and the
 * recorded audio. The screen is given only the game mode and the score, so the store must be set
 * before it is built. The recorders are cleared just before the action under test, which keeps
 * calls made by earlier steps out of the counts. Timed effects need ticks, because nothing moves
 * on between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "Game/GameScene.h"
#include "Screens/ClearLayer.h"
#include "Screens/TitleLayer.h"
#include "Utils/PrivateUserDefault.h"
#include "data/search_paths.h"
#include "graphics/frame_cache.h"
#include "log_capture.h"
#include "render/text_label.h"
#include "screens_test.h"
#include "temp_folder.h"
#include "ui/menu.h"

namespace {

// In seconds: about 18 ticks at 60 per second, well inside the 120 that finishFade allows.
constexpr float kResultFade = 0.3f;

class ResultTest : public ScreensTest {
protected:
    // A finished run of `stage` with `score`, the stored best already raised as
    // the game scene leaves it, faded in to its end.
    ClearLayer* showResult(int stage, int64_t score, int64_t best) {
        // The scene factory takes no stage, so the stage and its best have to be in the store
        // before the call below.
        PrivateUserDefault::setCurrentStage(stage);
        PrivateUserDefault::setNormalBestScore(stage, best);
        // A fade needs a scene to leave. Only the first call in a test starts an empty one; later
        // calls fade from the screen already running.
        if (!controller().getRunningScene()) start(loom::Scene::create());
        // Drops what the previous screen reported, so the host's list covers this result screen
        // alone.
        host.clear();
        fadeTo(ClearLayer::sceneWithResult(GameModeNormal, score), kResultFade);
        // Null when the layer is missing or of another type, so callers assert on it before use.
        return dynamic_cast<ClearLayer*>(findInScene({ClearLayer::kTagInScene}));
    }

    loom::MenuItem* rowButton(ClearLayer* result, size_t index) {
        // The row holds share at 0, retry or next stage at 1 and stage select at 2. A row without
        // exactly three children gives null, which the tap helper then reports as a failure.
        loom::Node* row = result->getChildByTag(ClearLayer::kTagButtonRow);
        if (!row || row->getChildren().size() != 3) return nullptr;
        return dynamic_cast<loom::MenuItem*>(row->getChildren()[index]);
    }
};

TEST_F(ResultTest, MiddleButtonIsNextStageOnlyAfterAFullClearOfStagesOneAndTwo) {
    struct Case {
        int stage;
        int64_t score;
        int stageAfterTap;
    };
    // Stage 1 at 100 moves to 2 and stage 2 at 100 to 3. Stage 3 has no successor, so it stays at
    // 3 even at 100, and 99 on stage 1 is still a retry.
    const Case cases[] = {
        {1, 100, 2}, {2, 100, 3}, {3, 100, 3}, {1, 99, 1}, {2, 37, 2}, {3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " score " << c.score);
        ClearLayer* result = showResult(c.stage, c.score, c.score);
        ASSERT_NE(result, nullptr);
        host.clear();
        // The screen's own start has already used the audio, so the stopMusic count below must
        // begin at zero.
        audio().clear();
        tapOn(rowButton(result, 1));
        EXPECT_EQ(PrivateUserDefault::getCurrentStage(), c.stageAfterTap);
        // Retry and next stage report the same event.
        EXPECT_EQ(host.events(), (std::vector<std::string>{"E_RETRY_BUTTON"}));
        EXPECT_EQ(audio().countCalls("stopMusic"), 1u);
        EXPECT_TRUE(controller().isInTransition());
        // Lets the scene change end here, so the next case does not begin in the middle of it.
        finishFade();
    }
}

TEST_F(ResultTest, NextStageNeverRaisesTheStagePastTheLast) {
    ClearLayer* result = showResult(3, 100, 100);
    ASSERT_NE(result, nullptr);
    // Calls the handler directly: on stage 3 the middle button is retry, so a tap would not test
    // the upper limit of next stage.
    result->nextTouched(nullptr);
    EXPECT_EQ(PrivateUserDefault::getCurrentStage(), 3);
}

// A damaged store may hold any stage number; the run was played and stored under the
// nearest of the three, and the result screen must speak of that one.
TEST_F(ResultTest, AStoredStageOutsideTheThreeShowsTheStagePlayed) {
    struct Case {
        int stored;
        int played;
        int storedAfterTap;
    };
    // A stored 7 is played as 3, and the tap leaves the 7 in the store. A stored 0 is played as 1,
    // and next stage then stores 2.
    const Case cases[] = {{7, 3, 7}, {0, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        PrivateUserDefault::setCurrentStage(c.stored);
        // The best goes under the played stage, not the stored one, so a screen that looked it up
        // by the stored number would not find this 100.
        PrivateUserDefault::setNormalBestScore(c.played, 100);
        if (!controller().getRunningScene()) start(loom::Scene::create());
        host.clear();
        fadeTo(ClearLayer::sceneWithResult(GameModeNormal, 100), kResultFade);
        // The review request comes from a timer after entering, so it needs time to fire before it
        // is counted.
        tick(kTicksPerSecond);
        auto* result = dynamic_cast<ClearLayer*>(findInScene({ClearLayer::kTagInScene}));
        ASSERT_NE(result, nullptr);

        std::vector<std::string> bestTexts;
        // Collects every label with the tag instead of the first, so a second best label fails the
        // comparison as well.
        for (loom::Node* child : result->getChildren()) {
            auto* label = dynamic_cast<loom::TextLabel*>(child);
            if (label && child->getTag() == ClearLayer::kTagBest)
                bestTexts.push_back(label->getString());
        }
        EXPECT_EQ(bestTexts, (std::vector<std::string>{"100%"}));

        // The review request follows the played stage's best too (the score equals it).
        EXPECT_EQ(host.callsOf("showReviewPopup").size(), 1u);

        loom::MenuItem* middle = rowButton(result, 1);
        ASSERT_NE(middle, nullptr);
        host.clear();
        tapOn(middle);
        // Next stage after stage 1; on stage 3 the middle button is retry and changes nothing.
        EXPECT_EQ(PrivateUserDefault::getCurrentStage(), c.storedAfterTap);
        finishFade();
    }
}

TEST_F(ResultTest, EveryResultScreenCountsOnePlayWhenItsFadeEnds) {
    constexpr int kLargest = std::numeric_limits<int32_t>::max();
    // The stored count stops at the largest value it can hold.
    for (int before : {0, 41, kLargest - 1}) {
        SCOPED_TRACE(before);
        PrivateUserDefault::setPlayCount(before);
        // Two screens in a row show that each adds one: from 41 the stored count becomes 42, then
        // 43.
        for (int screen = 1; screen <= 2; ++screen) {
            ASSERT_NE(showResult(1, 20, 30), nullptr);
            tick(2 * kTicksPerSecond);
            const int expected =
                static_cast<int>(std::min<int64_t>(int64_t{before} + screen, kLargest));
            EXPECT_EQ(PrivateUserDefault::getPlayCount(), expected);
            auto counts = host.callsOf("reportFlurryWithGameCount");
            auto ads = host.callsOf("showOptionalAd");
            // showResult clears the host's list, so one call is expected per screen, not a running
            // total.
            ASSERT_EQ(counts.size(), 1u);
            ASSERT_EQ(ads.size(), 1u);
            EXPECT_EQ(counts[0].args.at(0).asInt(), expected);
            EXPECT_EQ(ads[0].args.at(0).asInt(), expected);
            EXPECT_EQ(audio().currentMusic(), "BGM_Result.mp3");
        }
    }
}

TEST_F(ResultTest, ReviewIsRequestedForAScoreOfAtLeastOneThatEqualsOrBeatsTheBest) {
    struct Case {
        int64_t score;
        int64_t best;
        bool asked;
    };
    // A score of 0 equals a best of 0 but is below one, so nothing is asked. Against a best of 37,
    // scores of 37 and 38 ask and 36 does not.
    const Case cases[] = {
        {0, 0, false},  {1, 1, true},    {37, 37, true},
        {38, 37, true}, {36, 37, false}, {100, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " best " << c.best);
        PrivateUserDefault::setCurrentStage(2);
        PrivateUserDefault::setNormalBestScore(2, c.best);
        host.clear();
        // With no fade the screen is entered during this call, so the tick read next is its entry
        // tick. The scene code check confirms that before time moves on.
        controller().replaceScene(ClearLayer::sceneWithResult(GameModeNormal, c.score), 0.0f);
        const uint64_t entered = controller().getTickCount();
        ASSERT_EQ(host.sceneCodes(), (std::vector<int>{2}));
        tick(kTicksPerSecond);
        auto asked = host.callsOf("showReviewPopup");
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        // One-shot timer of 0.1 s: six ticks after entering.
        if (c.asked) {
            EXPECT_EQ(asked[0].tick, entered + 6);
        }
    }
}

TEST_F(ResultTest, ShareTextIsExactlyTheAreaTheScoreAndTheTag) {
    struct Case {
        int stage;
        int64_t score;
        const char* text;
    };
    const Case cases[] = {
        {1, 100, "草原エリアを100%達成！\n最強JKで敵を打ちのめせ！！\n#Brevlin\n"},
        {2, 85, "砂漠エリアを85%達成！\n最強JKで敵を打ちのめせ！！\n#Brevlin\n"},
        {3, 0, "雪山エリアを0%達成！\n最強JKで敵を打ちのめせ！！\n#Brevlin\n"},
        // A damaged store's stage: the run was played on the last stage.
        {7, 12, "雪山エリアを12%達成！\n最強JKで敵を打ちのめせ！！\n#Brevlin\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        ClearLayer* result = showResult(c.stage, c.score, 100);
        ASSERT_NE(result, nullptr);
        host.clear();
        tapOn(rowButton(result, 0));
        // The event has to be the first call the tap causes; the share call itself is looked up
        // separately.
        EXPECT_EQ(host.trace().front(), "reportFlurryWithEvent(\"E_TWITTER\")");
        auto shared = host.callsOf("launchTwitterWithMessage");
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_EQ(shared[0].args.at(0).asString(), c.text);
        // Sharing stays on the result screen.
        EXPECT_FALSE(controller().isInTransition());
    }
}

TEST_F(ResultTest, TitleAndStageSelectButtons) {
    struct Case {
        const char* name;
        std::vector<std::string> host;
        size_t musicStops;
    };
    // Going to the title stops the music once, while stage select leaves it playing.
    const Case cases[] = {
        {"title", {"reportFlurryWithEvent(\"E_TITLE_BUTTON\")", "showOptionalAdRank()"}, 1},
        {"select", {"reportFlurryWithEvent(\"E_OTHER_BUTTON\")"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLayer* result = showResult(1, 50, 60);
        ASSERT_NE(result, nullptr);
        // The title button sits in a menu of its own, outside the row of three.
        loom::MenuItem* button =
            std::string(c.name) == "title"
                ? dynamic_cast<loom::MenuItem*>(
                      find(result, {ClearLayer::kTagTitleMenu})->getChildren().front())
                : rowButton(result, 2);
        ASSERT_NE(button, nullptr);
        host.clear();
        audio().clear();
        tapOn(button);
        // The whole trace is compared, so an extra call or a different order fails too.
        EXPECT_EQ(host.trace(), c.host);
        EXPECT_EQ(audio().countCalls("stopMusic"), c.musicStops);
        EXPECT_EQ(audio().countEffect("SE_Enter.mp3"), 1u);
        // The title button cannot be tapped twice.
        if (std::string(c.name) == "title") {
            EXPECT_FALSE(button->isEnabled());
        }
        finishFade();
    }
}

TEST_F(ResultTest, WithoutItsPicturesTheResultFallsBackToTheTitle) {
    // Both steps are needed: a cached sheet would be used without touching the disk, and with the
    // old root the sheet could be loaded again.
    controller().getFrameCache().removeSheet(ClearLayer::kSheet);
    const loom::test::TempFolder empty;
    controller().getSearchPaths().setRoot(empty.path());
    // Must exist before the scene is built, since the messages are logged during that call.
    loom::test::LogCapture log;
    // The scene is never run; the fallback shows in the type of the returned object.
    loom::Scene* scene = ClearLayer::sceneWithResult(GameModeNormal, 50);
    EXPECT_NE(dynamic_cast<TitleLayer*>(scene), nullptr);
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "ending_gameimage.plist"), 1u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Error, "going back to the title"), 1u) << log.dump();
}

}  // namespace
