// The host bridge over real JNI: a Java host records what each outgoing call
// delivers, and Java reward helpers call the exported callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bridge/HostBridge.h"
#include "engine_test.h"
#include "jvm.h"
#include "log_capture.h"
#include "loom.h"
#include "platform/main_thread.h"

namespace {

using bridge_test::callStaticVoid;
using bridge_test::takeHostCalls;

constexpr const char* kHost = "jp/orvaldi/Brevlin/Brevlin";
constexpr const char* kHint = "jp/orvaldi/Kestrix/Rewards/HintHelper";
constexpr const char* kTweet = "jp/orvaldi/Kestrix/Rewards/TwitterRewardHelper";

// Records each reward event with the number of ticks counted when it arrived, such as "XXXXX @6",
// so a test can check both order and timing.
class BridgeJniTest : public loom::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Taking the calls also empties the host's record, so what an earlier test left there does
        // not count in this one.
        takeHostCalls();
        for (const char* name : {"Quorvane", "XXXXX"}) {
            // The name is captured as a pointer, which stays valid after the loop because it
            // points to a string literal.
            controller().getEventDispatcher().addCustomListener(name, [this, name](void*) {
                events_.push_back(name + (" @" + std::to_string(ticks_)));
            });
        }
    }
    void tickCounted(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so an event sent during the sixth tick is marked 6 and one
            // sent before the first tick is marked 0.
            ++ticks_;
            tick();
        }
    }
    std::vector<std::string> events_;
    int ticks_ = 0;
};

// The host writes down each call as text, so a wrong type, a cut-off number or a damaged character
// shows up in the comparison. The list also fixes the order, and the two ad calls arrive under
// other Java names.
TEST_F(BridgeJniTest, EveryOutgoingCallArrivesWithItsTypesAndValues) {
    setWindowSize(320.0f, 569.0f);
    onSceneEnter(4);
    rankingShowLeaderBoard(1);
    rankingReportScore(9007199254740993LL, 2);  // 2^53 + 1: not even a double holds it
    rankingReportScore(-1LL, 3);
    launchWebView("appinfo");
    // Three katakana, a space, "87%", a space and an emoji: 9 code points, but 10 UTF-16 units
    // since the emoji is a surrogate pair.
    launchTwitterWithMessage("\xE3\x83\x8E\xE3\x83\xAB\xE3\x83\x9E 87% \xF0\x9F\x9A\x80");
    launchTwitterWithMessage(nullptr);  // a Java null would throw in the host's length()
    showReviewPopup();
    reportFlurryWithGameCount(12);
    reportFlurryWithEvent("E_RETRY_BUTTON");
    showInterstitialAdWithCount(13);
    showInterstitialAdEveryTime();
    EXPECT_EQ(takeHostCalls(),
              (std::vector<std::string>{
                  "setWindowSize(320.0, 569.0)",
                  "onSceneEnter(4)",
                  "rankingShowLeaderBoard(1)",
                  "rankingReportScore(9007199254740993, 2)",
                  "rankingReportScore(-1, 3)",
                  "launchWebView(appinfo)",
                  "launchTwitterWithMessage(\xE3\x83\x8E\xE3\x83\xAB\xE3\x83\x9E 87% "
                  "\xF0\x9F\x9A\x80)[10 units, 9 code points]",
                  "launchTwitterWithMessage()[0 units, 0 code points]",
                  "showReviewPopup()",
                  "reportFlurryWithGameCount(12)",
                  "reportFlurryWithEvent(E_RETRY_BUTTON)",
                  "showOptionalAd(13)",
                  "showOptionalAdRank()",
              }));
}

TEST_F(BridgeJniTest, AHostMethodThatThrowsIsClearedAndLoggedOnce) {
    loom::test::LogCapture log;
    // The Java host throws on this argument and does not record the call.
    reportFlurryWithEvent("THROW");
    EXPECT_FALSE(bridge_test::env()->ExceptionCheck());
    EXPECT_EQ(log.count(loom::LogLevel::Warn), 1u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "IllegalStateException: host failed on purpose"), 1u)
        << log.dump();
    // A second call must arrive normally, which it could not do with the first exception still
    // pending.
    reportFlurryWithEvent("T_HELP");
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"reportFlurryWithEvent(T_HELP)"});
}

TEST_F(BridgeJniTest, WindowSizeCallbacksReturnTheDesignSize) {
    controller().setFrameSize({1080, 1920});
    // A width fixed at 320 gives a height of 1920 * 320 / 1080 = 568.9, which is reported as the
    // whole number 569.
    controller().setDesignSizeFixedWidth({320, 480});
    loom::test::LogCapture log;
    EXPECT_FLOAT_EQ(bridge_test::callStaticFloat(kHost, "windowSizeX"), 320.0f);
    EXPECT_FLOAT_EQ(bridge_test::callStaticFloat(kHost, "windowSizeY"), 569.0f);
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.tag, "NativeInterface");
        EXPECT_EQ(line.level, loom::LogLevel::Debug);
        lines.push_back(line.text);
    }
    // Each callback logs twice: its name on entry, then the name with the value it returns.
    EXPECT_EQ(lines, (std::vector<std::string>{"windowSizeX", "windowSizeX 320.000000",
                                               "windowSizeY", "windowSizeY 569.000000"}));
}

// On the engine thread the event is sent inside the call itself: it is there without a tick or a
// drain, hence @0.
TEST_F(BridgeJniTest, HintEventIsDispatchedBeforeTheCallbackReturns) {
    runEmptyScene();
    loom::test::LogCapture log;
    callStaticVoid(kHint, "hintNormCompleted", "(Z)V", JNI_TRUE);
    EXPECT_EQ(events_, std::vector<std::string>{"Quorvane @0"});
    EXPECT_EQ(log.count(loom::LogLevel::Debug, "ヒントを得るためのノルマ達成"), 1u) << log.dump();
}

TEST_F(BridgeJniTest, TweetEventComesATenthOfASecondLater) {
    runEmptyScene();
    callStaticVoid(kTweet, "tweetCompleted", "(Z)V", JNI_TRUE);
    EXPECT_TRUE(events_.empty());
    // Twice the delay, so a second event would be seen as well.
    tickCounted(12);
    // 0.1 s at 1/60 s per tick: the delay ends on its sixth step.
    EXPECT_EQ(events_, std::vector<std::string>{"XXXXX @6"});
}

// A false result must send neither event. The 12 ticks outlast the tweet's delay, so an event that
// was merely late would be caught too.
TEST_F(BridgeJniTest, FalseOnlyLogs) {
    runEmptyScene();
    loom::test::LogCapture log;
    callStaticVoid(kHint, "hintNormCompleted", "(Z)V", JNI_FALSE);
    callStaticVoid(kTweet, "tweetCompleted", "(Z)V", JNI_FALSE);
    tickCounted(12);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(log.count(loom::LogLevel::Debug, "ヒントを得るためのノルマをこなしていない"), 1u);
    EXPECT_EQ(log.count(loom::LogLevel::Debug, "ツイートのノルマをこなしていない"), 1u);
    EXPECT_EQ(log.count(loom::LogLevel::Info), 0u) << log.dump();
}

// The scene starts only after the callback, so this shows that the event is not kept for a later
// scene.
TEST_F(BridgeJniTest, TweetWithoutARunningSceneIsDropped) {
    callStaticVoid(kTweet, "tweetCompleted", "(Z)V", JNI_TRUE);
    runEmptyScene();
    tickCounted(12);
    EXPECT_TRUE(events_.empty());
}

// The Java helpers make the callbacks on a thread of their own here. Neither an event nor a debug
// line may appear before the drain, which shows that the callbacks' logging is handed over along
// with their dispatch.
TEST_F(BridgeJniTest, CallbacksFromAnotherThreadWaitForTheEngineThread) {
    runEmptyScene();
    loom::test::LogCapture log;
    callStaticVoid(kHint, "completeOnOtherThread", "(Z)V", JNI_TRUE);
    callStaticVoid(kTweet, "completeOnOtherThread", "(Z)V", JNI_TRUE);
    EXPECT_TRUE(events_.empty()) << "touched the dispatcher from the host's thread";
    EXPECT_EQ(log.count(loom::LogLevel::Debug), 0u) << log.dump();
    // The handed-over work runs when the engine thread drains it, in order.
    loom::drainEngineThreadWork();
    // Draining is not a tick, so the hint arrives at @0. The tweet's delay starts only now and
    // needs the six ticks below.
    EXPECT_EQ(events_, std::vector<std::string>{"Quorvane @0"});
    tickCounted(6);
    EXPECT_EQ(events_, (std::vector<std::string>{"Quorvane @0", "XXXXX @6"}));
}

}  // namespace
