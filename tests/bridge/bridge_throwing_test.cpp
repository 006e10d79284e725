// A host whose every method throws in the JVM: each call clears the pending exception and
// logs it once, naming the method and the exception, and the game plays on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Bridge/HostBridge.h"
#include "host_fault_run.h"
#include "jvm.h"
#include "log_capture.h"

namespace {

using loom::LogLevel;

TEST(BridgeThrowingHost, EveryCallClearsItsExceptionAndLogsItOnce) {
    struct Call {
        const char* method;  // as the host names it, with its signature
        std::function<void()> make;
        const char* thrown;
    };
    const Call calls[] = {
        {"setWindowSize(FF)V", [] { setWindowSize(320.0f, 569.0f); },
         "IllegalStateException: host is down: setWindowSize"},
        {"onSceneEnter(I)V", [] { onSceneEnter(1); },
         "IllegalStateException: host is down: onSceneEnter"},
        {"rankingShowLeaderBoard(I)V", [] { rankingShowLeaderBoard(1); },
         "IllegalStateException: host is down: rankingShowLeaderBoard"},
        {"rankingReportScore(JI)V", [] { rankingReportScore(87, 2); },
         "ArrayIndexOutOfBoundsException"},
        {"launchWebView(Ljava/lang/String;)V", [] { launchWebView("appinfo"); },
         "IllegalStateException: host is down: launchWebView"},
        {"launchTwitterWithMessage(Ljava/lang/String;)V",
         [] { launchTwitterWithMessage("share \xF0\x9F\x9A\x80"); },
         "IllegalStateException: host is down: launchTwitterWithMessage"},
        {"showReviewPopup()V", [] { showReviewPopup(); },
         "IllegalStateException: host is down: showReviewPopup"},
        {"reportFlurryWithGameCount(I)V", [] { reportFlurryWithGameCount(3); },
         "IllegalStateException: host is down: reportFlurryWithGameCount"},
        {"reportFlurryWithEvent(Ljava/lang/String;)V", [] { reportFlurryWithEvent("T_HELP"); },
         "NullPointerException"},
        {"showOptionalAd(I)V", [] { showInterstitialAdWithCount(3); },
         "IllegalStateException: host is down: showOptionalAd"},
        {"showOptionalAdRank()V", [] { showInterstitialAdEveryTime(); },
         "IllegalStateException: host is down: showOptionalAdRank"},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.method);
        loom::test::LogCapture log;
        call.make();
        EXPECT_FALSE(bridge_test::env()->ExceptionCheck());
        EXPECT_EQ(log.count(LogLevel::Warn), 1u) << log.dump();
        const std::string line =
            std::string("jp/orvaldi/Brevlin/Brevlin.") + call.method + " threw ";
        EXPECT_EQ(log.count(LogLevel::Warn, line), 1u) << log.dump();
        EXPECT_EQ(log.count(LogLevel::Warn, call.thrown), 1u) << log.dump();
    }
}

class BridgeThrowingHostRun : public HostFaultRun {};

TEST_F(BridgeThrowingHostRun, AStageIsPlayedToItsResultThroughIt) {
    loom::test::LogCapture log;
    playARun();
    EXPECT_FALSE(bridge_test::env()->ExceptionCheck());
    // The host's failures are the only warnings, one per call the run made.
    EXPECT_EQ(log.count(LogLevel::Warn), log.count(LogLevel::Warn, " threw ")) << log.dump();
    EXPECT_EQ(log.count(LogLevel::Warn, "Brevlin.setWindowSize(FF)V threw"), 1u) << log.dump();
    EXPECT_EQ(log.count(LogLevel::Warn, "Brevlin.rankingReportScore(JI)V threw"), 1u) << log.dump();
    EXPECT_EQ(log.count(LogLevel::Warn, "Brevlin.reportFlurryWithGameCount(I)V threw"), 1u)
        << log.dump();
    // The title, the game and the result screen each told the host.
    EXPECT_GE(log.count(LogLevel::Warn, "Brevlin.onSceneEnter(I)V threw"), 3u) << log.dump();
}

}  // namespace
