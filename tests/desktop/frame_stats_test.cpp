// What F3 shows: the frame rate over the frames kept and the slow end of their intervals.
#include "frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, RateAndSlowPercentileOfTheKeptFrames) {
    struct Case {
        const char* what;
        int steady;        // frames at 1/60 s
        int slow;          // frames at 50 ms among them
        double fps;        // frames per second over all kept
        double slowestMs;  // the 99th percentile
    };
    const Case cases[] = {
        {"nothing timed", 0, 0, 0.0, 0.0},
        {"steady", 120, 0, 60.0, 1000.0 / 60.0},
        // One hitch in 120 is under 1 %: the percentile stays on the steady frames.
        {"one hitch", 119, 1, 120.0 / (119.0 / 60.0 + 0.05), 1000.0 / 60.0},
        // Two in 120 are over 1 %: the percentile shows them, the rate barely does.
        {"two hitches", 118, 2, 120.0 / (118.0 / 60.0 + 0.1), 50.0},
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (int i = 0; i < c.steady; ++i) stats.frameShown(1.0 / 60.0);
        for (int i = 0; i < c.slow; ++i) stats.frameShown(0.05);
        EXPECT_NEAR(stats.framesPerSecond(), c.fps, 1e-9) << c.what;
        EXPECT_NEAR(stats.slowestPercentileMs(), c.slowestMs, 1e-9) << c.what;
    }
}

TEST(FrameStats, OnlyTheLastFramesCount) {
    FrameStats stats;
    // A slow start (loading) is forgotten once as many frames as are kept came after it.
    for (int i = 0; i < 50; ++i) stats.frameShown(0.5);
    for (size_t i = 0; i < FrameStats::kFramesKept; ++i) stats.frameShown(0.02);
    EXPECT_NEAR(stats.framesPerSecond(), 50.0, 1e-9);
    EXPECT_NEAR(stats.slowestPercentileMs(), 20.0, 1e-9);
    EXPECT_EQ(stats.text(), "50 fps  99%: 20.0 ms");
}

}  // namespace
