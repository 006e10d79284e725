// The first seconds of a stage: the ship flies in and settles without control, so no
// enemy and no bullet may reach it before the player can steer, however long the start
// screen was read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Actors/PlayerSprite.h"
#include "Utils/RandomHelper.h"
#include "play_test.h"

namespace {

struct Start {
    int stage;
    int seed;
    float tapSeconds;  // how long the start screen stood before the tap
};

std::vector<Start> everyStart() {
    std::vector<Start> starts;
    for (int stage = 1; stage <= 3; ++stage)
        for (int seed = 1; seed <= 3; ++seed)
            for (float t : {0.5f, 1.0f, 2.0f, 3.0f, 5.0f, 8.0f, 12.0f, 20.0f})
                starts.push_back({stage, seed, t});
    return starts;
}

class FirstSecondsTest : public PlayTest, public ::testing::WithParamInterface<Start> {};

TEST_P(FirstSecondsTest, TheShipGetsControlAlive) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    const Start& start = GetParam();
    RandomHelper::seed(static_cast<uint64_t>(start.seed));
    ASSERT_NE(runStage(start.stage), nullptr);
    tick(static_cast<int>(std::lround(start.tapSeconds * 60)));
    tap(160, 100);
    const int frames =
        tickUntil([&] { return layer()->getIsControlEnabled() || player()->getIsDead(); }, 600);
    ASSERT_GT(frames, 0) << "no control within ten seconds";
    EXPECT_FALSE(player()->getIsDead())
        << "destroyed " << frames << " frames after the tap, at (" << player()->getPositionX()
        << ", " << player()->getPositionY() << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryStart, FirstSecondsTest, ::testing::ValuesIn(everyStart()),
                         [](const auto& param) {
                             const Start& s = param.param;
                             return "stage" + std::to_string(s.stage) + "_seed" +
                                    std::to_string(s.seed) + "_tap" +
                                    std::to_string(static_cast<int>(s.tapSeconds * 10)) + "ds";
                         });

}  // namespace
