// The HUD's percentage, in its fixed green, reads over the progress gauge at every fill: a
// whole stage flown by the autopilot, photographed every two seconds, and every glyph of the
// label measured against what lies behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen_shots.h"

namespace {

using screens::Shot;

constexpr std::uint8_t kLabelGreen[3] = {104, 226, 13};
// The gauge at 640 x 1136: the picture starts 18 px from the left and is 400 px wide, from
// row 12 to row 64; the label lies within its rows 12 to 50, the bar's light line below.
constexpr int kGaugeLeft = 18, kGaugeWidth = 400, kGaugeTop = 12, kGaugeBottom = 50;
// Fewer label-green pixels than this in a run of columns are a speck of the ground, not a glyph.
constexpr int kGlyphPixels = 15;
// Wider than a label of three characters, in pixels.
constexpr int kThreeCharacters = 68;
// Rows through the bar below the glyphs.
constexpr int kBarRows[] = {52, 55};

int distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
bool isLabel(const std::uint8_t* p) {
    return distance(p, kLabelGreen) < 90;
}
// Far enough from the green to be the ground behind a glyph, not its blended edge.
bool isBehind(const std::uint8_t* p) {
    return distance(p, kLabelGreen) > 250;
}

struct Glyph {
    int left, right, top, bottom;
    int pixels;
};

// The label's glyphs, left to right: runs of columns holding label pixels.
std::vector<Glyph> glyphsOf(const Shot& shot) {
    std::vector<Glyph> glyphs;
    bool inGlyph = false;
    for (int x = kGaugeLeft; x < kGaugeLeft + kGaugeWidth; ++x) {
        int top = kGaugeBottom, bottom = -1, count = 0;
        for (int y = kGaugeTop; y <= kGaugeBottom; ++y) {
            if (!isLabel(shot.at(x, y))) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            ++count;
        }
        if (bottom < 0) {
            inGlyph = false;
            continue;
        }
        if (!inGlyph) glyphs.push_back({x, x, top, bottom, 0});
        Glyph& g = glyphs.back();
        g.right = x;
        g.top = std::min(g.top, top);
        g.bottom = std::max(g.bottom, bottom);
        g.pixels += count;
        inGlyph = true;
    }
    std::erase_if(glyphs, [](const Glyph& g) { return g.pixels < kGlyphPixels; });
    return glyphs;
}

// The fill in per cent, from where the bar's colour ends: the bar shows 4 px a per cent from
// the gauge's left edge.
double fillOf(const Shot& shot) {
    int right = -1;
    for (int y : kBarRows) {
        for (int x = kGaugeLeft; x < kGaugeLeft + kGaugeWidth; ++x) {
            const std::uint8_t* p = shot.at(x, y);
            if (isLabel(p)) continue;
            // The bar's colours are saturated; the trough, its rim and ticks are not.
            if (std::max(p[0], p[2]) - p[1] > 80) right = std::max(right, x);
        }
    }
    return right < 0 ? 0 : (right - kGaugeLeft + 1) / 4.0;
}

// The contrast of the label's green with the lighter part of what lies behind a glyph (its
// 95th percentile of luminance), so a bright streak behind one glyph counts.
double contrastBehind(const Shot& shot, const Glyph& g) {
    std::vector<double> behind;
    for (int y = g.top; y <= g.bottom; ++y)
        for (int x = g.left; x <= g.right; ++x)
            if (isBehind(shot.at(x, y))) behind.push_back(screens::luminance(shot.at(x, y)));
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
        const std::vector<Glyph> glyphs = glyphsOf(shot);
        if (glyphs.size() < 2) continue;  // the label is hidden behind an overlay
        const double fill = fillOf(shot);
        // "100%" is a character wider than "99%".
        const int span = glyphs.back().right - glyphs.front().left;
        const double shown = fill > 97 ? (span > kThreeCharacters ? 100 : 99) : fill;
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
