// The host bridge through the desktop registry: what each call passes, what a
// missing method does, and the desktop host's trace and safety checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Bridge/HostBridge.h"
#include "desktop_host.h"
#include "host_registry.h"
#include "log_capture.h"
#include "platform/host_call.h"
#include "platform/utf16.h"

namespace {

// Follows calls from the bridge functions through loom::HostCall to whichever host is installed,
// and checks what comes out as printed text, log lines or recorded arguments. The installed host
// is shared by the whole process, so the fixture removes it before and after each test, and a test
// that wants one installs it first. The same list of bridge calls runs against a tracing host, a
// quiet host and no host, which makes the three outcomes comparable. The HostStrings tests need no
// host and cover the conversion between UTF-8 and UTF-16.
class HostCallTest : public ::testing::Test {
protected:
    void SetUp() override { loom::HostCall::install(nullptr); }
    void TearDown() override {
        loom::HostCall::install(nullptr);
        // The environment belongs to the whole process, so a page set by one test would otherwise
        // still be there for the next.
        unsetenv("BREVLIN_APP_PAGE");
    }
};

// Every bridge function once, with values that show type or range mistakes.
void callEveryBridgeFunction() {
    setWindowSize(320.0f, 569.0f);
    onSceneEnter(4);
    rankingShowLeaderBoard(1);
    // 4294967301 is 2^32 + 5: a score cut to 32 bits anywhere on the way would arrive as 5.
    rankingReportScore(4294967301LL, 2);
    launchWebView("other");
    launchTwitterWithMessage("Stage 2: 87% \"best\" \xF0\x9F\x9A\x80");
    showReviewPopup();
    reportFlurryWithGameCount(12);
    reportFlurryWithEvent("E_RETRY_BUTTON");
    showInterstitialAdWithCount(12);
    showInterstitialAdEveryTime();
    // A null event name must reach the host as an empty string; the trace expects \"\" for it.
    reportFlurryWithEvent(nullptr);
}

TEST_F(HostCallTest, DesktopHostTracesEveryCallWithItsArguments) {
    installDesktopHost(true);
    ::testing::internal::CaptureStdout();
    callEveryBridgeFunction();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Whole output is compared, so order counts too. Text arguments are traced in quotes with
    // inner quotes escaped, while the share line carries the message raw. The two interstitial
    // calls reach the host under other method names, showOptionalAd and showOptionalAdRank.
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
    // Twelve is the number of calls in callEveryBridgeFunction(), one debug line for each; a call
    // added there changes this count.
    EXPECT_EQ(log.count(loom::LogLevel::Debug, "host has no jp/orvaldi/Brevlin/Brevlin."), 12u)
        << log.dump();
}

TEST_F(HostCallTest, ArgumentsMustFitTheSignature) {
    std::vector<std::string> received;
    HostRegistry::install().registerMethod("a/B", "m", "(JI)V", [&](const auto& args) {
        received.push_back(args[0].toString() + "," + args[1].toString());
    });
    loom::test::LogCapture log;
    EXPECT_TRUE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7LL, 3}));
    // Nothing is widened: a plain 7 is an int and does not pass for J, though 7LL does. The next
    // call fails because it has one argument for two parameters.
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7, 3}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(JI)V", {7LL}));
    // These two are refused for the signature itself, a boolean parameter and an int result,
    // before it matters that no such method is registered. That is why they count as unsupported
    // and not as mismatches.
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(Z)V", {7}));
    EXPECT_FALSE(loom::HostCall::callStatic("a/B", "m", "(I)I", {7}));
    EXPECT_EQ(received, std::vector<std::string>{"7,3"});
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "do not match the signature"), 2u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "unsupported signature"), 2u) << log.dump();
}

TEST_F(HostCallTest, TheAppPageOpensOnlyAWebAddress) {
    installDesktopHost(false);
    loom::test::LogCapture log;
    // The host is installed once while the variable changes between calls, so the address has to
    // be read at each launch. The unset variable gives the single debug line, and the two values
    // that do not start with http give the two warnings.
    launchWebView("appinfo");  // nothing configured
    setenv("BREVLIN_APP_PAGE", "-n; rm -rf ~", 1);
    launchWebView("appinfo");
    setenv("BREVLIN_APP_PAGE", "file:///etc/passwd", 1);
    launchWebView("appinfo");
    EXPECT_EQ(log.count(loom::LogLevel::Warn, "is not an http(s) address"), 2u) << log.dump();
    EXPECT_EQ(log.count(loom::LogLevel::Debug, "no page to open for \"appinfo\""), 1u)
        << log.dump();
}

struct Utf16Case {
    const char* utf8;
    std::u16string utf16;
};

TEST(HostStrings, Utf8BecomesUtf16WithEveryCharacterIntact) {
    const Utf16Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE3\x83\x8E\xE3\x83\xAB\xE3\x83\x9E", u"\u30CE\u30EB\u30DE"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // outside the BMP: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF, the last code point
        {"", u""},
    };
    for (const Utf16Case& c : cases) {
        EXPECT_EQ(loom::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        // The way back must give the same bytes, so each row is checked as a round trip.
        EXPECT_EQ(loom::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(HostStrings, MalformedBytesBecomeReplacementCharacters) {
    // Each byte that cannot be decoded becomes its own U+FFFD, so the three bytes of an encoded
    // surrogate give three of them. The first literal is split because b is a hex digit and would
    // otherwise be read as part of the \\xFF escape.
    const Utf16Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xE6\x97", u"\uFFFD\uFFFD"},                      // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const Utf16Case& c : cases) EXPECT_EQ(loom::utf8ToUtf16(c.utf8), c.utf16);
    // EF BF BD is U+FFFD in UTF-8, so a surrogate without its partner is replaced and the letters
    // around it stay.
    EXPECT_EQ(loom::utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // lone surrogate
}

}  // namespace
