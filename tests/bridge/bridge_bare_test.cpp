// A host class that has none of the methods: every call is harmless, the game plays on.
#include <gtest/gtest.h>

#include <vector>

#include "Bridge/HostBridge.h"
#include "engine_test.h"
#include "host_fault_run.h"
#include "jvm.h"
#include "log_capture.h"
#include "loom.h"

namespace {

class BridgeBareHostTest : public loom::test::EngineTest {};

// Goes through each outgoing call once against a host without the methods: none may leave a Java
// exception pending.
TEST_F(BridgeBareHostTest, EveryCallReturnsWithoutEffect) {
    loom::test::LogCapture log;
    setWindowSize(320.0f, 569.0f);
    onSceneEnter(1);
    rankingShowLeaderBoard(1);
    // The score is 2^32 + 5, too large for 32 bits.
    rankingReportScore(4294967301LL, 2);
    launchWebView("appinfo");
    launchTwitterWithMessage("share \xF0\x9F\x9A\x80");
    showReviewPopup();
    reportFlurryWithGameCount(1);
    reportFlurryWithEvent("T_HELP");
    showInterstitialAdWithCount(1);
    showInterstitialAdEveryTime();
    EXPECT_FALSE(bridge_test::env()->ExceptionCheck());
    EXPECT_EQ(log.count(loom::LogLevel::Info), 0u) << log.dump();
    // Eleven bridge calls were made above, so eleven lines are expected, one for each missing
    // method.
    EXPECT_EQ(log.count(loom::LogLevel::Debug, "host has no jp/orvaldi/Brevlin/Brevlin."), 11u)
        << log.dump();
}

class BridgeBareHostRun : public HostFaultRun {};

// A missing method is logged at Debug, so a whole run must give no warning. The full method name
// in the filter leaves out the run's other host calls and shows that the score is reported exactly
// once.
TEST_F(BridgeBareHostRun, AStageIsPlayedToItsResultWithoutTheHost) {
    loom::test::LogCapture log;
    playARun();
    EXPECT_FALSE(bridge_test::env()->ExceptionCheck());
    EXPECT_EQ(log.count(loom::LogLevel::Warn), 0u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Debug,
                        "host has no jp/orvaldi/Brevlin/Brevlin.rankingReportScore"),
              1u)
        << log.dump();
}

}  // namespace
