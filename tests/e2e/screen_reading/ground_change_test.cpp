// The ground under the fight changes: in a stage flown by the autopilot, no two frames
// between 2 and 20 seconds apart look alike (greyscale correlation below 0.9).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gauge_reading.h"
#include "screen_shots.h"

namespace {

using screens::Shot;

constexpr int kStep = 4;  // every 4th pixel of every 4th row is plenty for a likeness
constexpr double kMostAlike = 0.9;
constexpr int kEvery = 2;  // seconds between shots

std::vector<double> greyOf(const Shot& shot) {
    std::vector<double> grey;
    for (int y = 0; y < shot.height; y += kStep)
        for (int x = 0; x < shot.width; x += kStep)
            grey.push_back(screens::luminance(shot.at(x, y)));
    return grey;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1;
}

class GroundChanges : public ::testing::TestWithParam<int> {};

TEST_P(GroundChanges, FramesTwoToTwentySecondsApartDiffer) {
    const int stage = GetParam();
    // From when the ship has control to the end of the run, every other second.
    std::vector<double> seconds;
    for (int t = 4; t < 400; t += kEvery) seconds.push_back(t);
    std::string error;
    const std::vector<Shot> shots = screens::takeShots(
        {"--stage", std::to_string(stage), "--seed", "1", "--autoplay", "--invincible"}, seconds,
        error);
    ASSERT_EQ(error, "");
    ASSERT_GT(shots.size() * kEvery, 60u);

    std::vector<std::vector<double>> grey;
    for (const Shot& shot : shots) grey.push_back(greyOf(shot));
    // Play ends when the boss is down: the gauge shows 100 % and the ground slows to a halt.
    std::size_t end = 0;
    while (end < shots.size() && !screens::readGauge(shots[end]).showsHundred) ++end;
    grey.resize(end);
    ASSERT_GT(grey.size() * kEvery, 60u) << "play ended within a minute";
    double highest = -1;
    std::size_t at = 0, lag = 0;
    for (std::size_t i = 0; i < grey.size(); ++i) {
        for (std::size_t d = 1; d * kEvery <= 20u && i + d < grey.size(); ++d) {
            const double r = correlation(grey[i], grey[i + d]);
            if (r > highest) {
                highest = r;
                at = i;
                lag = d;
            }
        }
    }
    std::printf("stage %d: highest correlation %.3f in %zu shots of play, at %.0f s and %.0f s\n",
                stage, highest, grey.size(), shots[at].seconds, shots[at + lag].seconds);
    EXPECT_LT(highest, kMostAlike)
        << "frames at " << shots[at].seconds << " s and " << shots[at + lag].seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Stages, GroundChanges, ::testing::Values(1, 2, 3));

}  // namespace
