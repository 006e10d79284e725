// The HUD's percentage, in its fixed green, reads over the progress gauge at every fill: a
// whole stage flown by the autopilot, photographed every two seconds, and every glyph of the
// label measured against what lies behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gauge_reading.h"
#include "screen_shots.h"

namespace {

using screens::Glyph;
using screens::kLabelGreen;
using screens::Shot;

// The contrast of the label's green with the lighter part of what lies behind a glyph (its
// 95th percentile of luminance), so a bright streak behind one glyph counts.
double contrastBehind(const Shot& shot, const Glyph& g) {
    std::vector<double> behind;
    for (int y = g.top; y <= g.bottom; ++y)
        for (int x = g.left; x <= g.right; ++x)
            if (screens::isBehindLabel(shot.at(x, y)))
                behind.push_back(screens::luminance(shot.at(x, y)));
    if (behind.empty()) return 0;
    std::sort(behind.begin(), behind.end());
    const double light = behind[behind.size() * 95 / 100];
    return screens::contrast(screens::luminance(kLabelGreen), light);
}

TEST(GaugeLabel, ReadsAtEveryFillOfAWholeStage) {
    std::vector<double> seconds;
    for (double t = 1; t < 400; t += 2) seconds.push_back(t);
    std::string error;
    const std::vector<Shot> shots = screens::takeShots(
        {"--stage", "1", "--seed", "1", "--autoplay", "--invincible"}, seconds, error);
    ASSERT_EQ(error, "");
    ASSERT_GT(shots.size(), 50u);

    // The fills to be seen: 0, 25, 50 and 79 % by the bar, 99 % as the full bar with a label
    // of three characters, 100 % as one of four.
    struct Wanted {
        double fill;
        bool seen = false;
    };
    Wanted wanted[] = {{0}, {25}, {50}, {79}, {99}, {100}};
    double lowest = 100;
    for (const Shot& shot : shots) {
        const screens::GaugeReading gauge = screens::readGauge(shot);
        const std::vector<Glyph>& glyphs = gauge.glyphs;
        if (glyphs.size() < 2) continue;  // the label is hidden behind an overlay
        const double fill = gauge.fill;
        const double shown = gauge.showsHundred ? 100 : (fill > 97 ? 99 : fill);
        for (Wanted& w : wanted)
            w.seen = w.seen || (w.fill >= 99 ? shown == w.fill : std::abs(shown - w.fill) <= 1.5);
        // Every fill on the way counts, not only the wanted ones.
        for (const Glyph& g : glyphs) {
            lowest = std::min(lowest, contrastBehind(shot, g));
            EXPECT_GE(contrastBehind(shot, g), 3.0)
                << "at " << shot.seconds << " s, fill " << shown << " %, the glyph at x " << g.left
                << "-" << g.right;
        }
    }
    std::printf("lowest contrast behind a glyph: %.2f in %zu shots\n", lowest, shots.size());
    for (const Wanted& w : wanted)
        EXPECT_TRUE(w.seen) << "no shot shows the gauge at " << w.fill << " %";
}

}  // namespace
