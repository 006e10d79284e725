// The game's host bridge through the desktop host: what each call passes, what a missing
// method does, and the desktop host's trace and safety checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Bridge/HostBridge.h"
#include "desktop_host.h"
#include "log_capture.h"
#include "platform/host_call.h"

namespace {

// The installed host and the environment outlive a single test, so the host is cleared on both
// sides of each test and the variable after it. A test therefore starts without a host and has to
// install one if it wants its calls answered.
class HostCallTest : public ::testing::Test {
protected:
    void SetUp() override { loom::HostCall::install(nullptr); }
    void TearDown() override {
        loom::HostCall::install(nullptr);
        unsetenv("BREVLIN_APP_PAGE");
    }
};

// Every bridge function once, with values that show type or range mistakes.
void callEveryBridgeFunction() {
    setWindowSize(320.0f, 569.0f);
    onSceneEnter(4);
    rankingShowLeaderBoard(1);
    // 4294967301 is 2^32 + 5, so a score cut to 32 bits would show up as 5.
    rankingReportScore(4294967301LL, 2);
    launchWebView("other");
    // The per cent sign brings out text used as a format string; the quotes and the four-byte
    // UTF-8 character bring out mistakes in escaping and encoding.
    launchTwitterWithMessage("Stage 2: 87% \"best\" \xF0\x9F\x9A\x80");
    showReviewPopup();
    reportFlurryWithGameCount(12);
    reportFlurryWithEvent("E_RETRY_BUTTON");
    showInterstitialAdWithCount(12);
    showInterstitialAdEveryTime();
    reportFlurryWithEvent(nullptr);
}

TEST_F(HostCallTest, DesktopHostTracesEveryCallWithItsArguments) {
    installDesktopHost(true);
    ::testing::internal::CaptureStdout();
    callEveryBridgeFunction();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Twelve calls give thirteen lines, since the share text is also printed by itself, without
    // the trace's escapes. The null event name arrives as an empty string.
    EXPECT_EQ(out,
              "host: setWindowSize(320, 569)\n"
              "host: onSceneEnter(4)\n"
              "host: rankingShowLeaderBoard(1)\n"
              "host: rankingReportScore(4294967301, 2)\n"
              "host: launchWebView(\"other\")\n"
              "host: launchTwitterWithMessage(\"Stage 2: 87% \\\"best\\\" \xF0\x9F\x9A\x80\")\n"
              "share: Stage 2: 87% \"best\" \xF0\x9F\x9A\x80\n"
              "host: showReviewPopup()\n"
              "host: reportFlurryWithGameCount(12)\n"
              "host: reportFlurryWithEvent(\"E_RETRY_BUTTON\")\n"
              "host: showOptionalAd(12)\n"
              "host: showOptionalAdRank()\n"
              "host: reportFlurryWithEvent(\"\")\n");
}

TEST_F(HostCallTest, WithoutTracingOnlyTheShareTextIsPrinted) {
    installDesktopHost(false);
    ::testing::internal::CaptureStdout();
    callEveryBridgeFunction();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "share: Stage 2: 87% \"best\" \xF0\x9F\x9A\x80\n");
}

TEST_F(HostCallTest, MissingMethodsAreHarmlessAndOnlyNotedAtDebug) {
    loom::test::LogCapture log;
    ::testing::internal::CaptureStdout();
    callEveryBridgeFunction();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(log.count(loom::LogLevel::Info), 0u) << log.dump();
    // SetUp left no host installed, so each of the twelve calls in callEveryBridgeFunction leaves
    // one such line. A call added there changes this number.
    EXPECT_EQ(log.count(loom::LogLevel::Debug, "host has no jp/orvaldi/Brevlin/Brevlin."), 12u)
        << log.dump();
}

TEST_F(HostCallTest, TheAppPageOpensOnlyAWebAddress) {
    installDesktopHost(false);
    loom::test::LogCapture log;
    launchWebView("appinfo");  // nothing configured
    setenv("BREVLIN_APP_PAGE", "-n; rm -rf ~", 1);
    launchWebView("appinfo");
    setenv("BREVLIN_APP_PAGE", "file:///etc/passwd", 1);
    launchWebView("appinfo");
    // Three launches are accounted for here: the two configured values that are not http(s)
    // addresses give a warning and a notice each, and the first launch, with the variable unset,
    // gives the message checked last.
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "is not an http(s) address"), 2u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Info, "is not a web page; nothing was opened"), 2u)
        << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Info, "There is no page of more apps to open"), 1u)
        << log.dump();
}

TEST_F(HostCallTest, RankingShowsTheBestOfEveryStage) {
    installDesktopHost(false);
    loom::test::LogCapture log;
    // The argument names stage 1, yet the list covers all three stages.
    rankingShowLeaderBoard(1);
    // No store here: every stage reads as never played.
    EXPECT_EQ(
        log.count(loom::LogLevel::Info, "Best per stage:\nStage 1: 0%\nStage 2: 0%\nStage 3: 0%"),
        1u)
        << log.dump();
}

}  // namespace
