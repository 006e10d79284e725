// The log: threshold, tags and the sink tests capture lines with.
#include <gtest/gtest.h>

#include "log_capture.h"
#include "platform/log.h"

namespace loom::test {
namespace {

TEST(Log, LinesBelowTheThresholdAreDropped) {
    std::vector<std::string> lines;
    // The sink writes to a local list by reference, so it has to be taken off again before the
    // test returns.
    setLogSink([&](LogLevel, const std::string& tag, const std::string& text) {
        lines.push_back(tag + ": " + text);
    });
    const LogLevel before = getLogThreshold();
    EXPECT_EQ(before, LogLevel::Info) << "the default hides debug lines";
    logLine(LogLevel::Debug, "loom", "hidden %d", 1);
    logLine(LogLevel::Info, "loom", "windowSize %f x %f", 320.0, 568.0);
    setLogThreshold(LogLevel::Debug);
    logLine(LogLevel::Debug, "NativeInterface", "shown %s", "now");
    setLogThreshold(LogLevel::Error);
    logLine(LogLevel::Warn, "loom", "hidden again");
    // The threshold is shared by the whole process, and the test below expects it to be Info
    // again.
    setLogThreshold(before);
    setLogSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"loom: windowSize 320.000000 x 568.000000",
                                               "NativeInterface: shown now"}));
}

TEST(Log, CaptureCollectsEverythingAndRestoresTheThreshold) {
    {
        // The inner block ends the capture's life before the threshold is read back, as its
        // destructor does the restoring.
        LogCapture capture;
        logLine(LogLevel::Debug, "a", "one");
        logLine(LogLevel::Warn, "b", "two: %s", "stage_2.tmx");
        EXPECT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.count(LogLevel::Warn, "stage_2.tmx"), 1u);
        // The level given to count() is a minimum: one debug line and one warning make two at
        // Debug or above.
        EXPECT_EQ(capture.count(LogLevel::Debug), 2u);
    }
    EXPECT_EQ(getLogThreshold(), LogLevel::Info);
}

}  // namespace
}  // namespace loom::test
