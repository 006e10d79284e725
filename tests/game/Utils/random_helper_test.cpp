// The one random source: bounds, the always-on assertion and the seeded generator replays use.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "Utils/RandomHelper.h"

namespace {

// Checks RandomHelper's inclusive bounds, its repeatable seeded draws and the assertion on a bad
// range. The choice of generator is static state shared by the whole process, so tests that seed
// it rely on TearDown to go back to the system source. Without that, a later test would go on
// drawing from a leftover seed.
class RandomHelperTest : public ::testing::Test {
protected:
    void TearDown() override { RandomHelper::useSystem(); }
};

struct Bounds {
    int min;
    int max;
};

TEST_F(RandomHelperTest, StaysWithinBothBoundsAndReachesEachEnd) {
    const Bounds cases[] = {{20, 30}, {0, 1}, {-5, 5}, {3, 6}, {40, 50}, {INT_MIN, INT_MAX}};
    // The system source has to come first, because seeding stays in force until TearDown.
    for (bool seeded : {false, true}) {
        if (seeded) RandomHelper::seed(7);
        for (const Bounds& b : cases) {
            std::set<int> seen;
            for (int i = 0; i < 4000; ++i) {
                const int value = RandomHelper::getRandInt(b.min, b.max);
                ASSERT_GE(value, b.min) << b.min << ".." << b.max;
                ASSERT_LE(value, b.max) << b.min << ".." << b.max;
                seen.insert(value);
            }
            // Only narrow ranges can be covered in full by 4000 draws; 20..30 must give all 11
            // values. Widening to long long keeps INT_MAX - INT_MIN from overflowing int.
            if (static_cast<long long>(b.max) - b.min < 100) {
                EXPECT_EQ(seen.size(), static_cast<size_t>(b.max - b.min + 1))
                    << b.min << ".." << b.max << (seeded ? " seeded" : " system");
            }
        }
    }
}

TEST_F(RandomHelperTest, PercentDrawsCoverZeroToNinetyNine) {
    RandomHelper::seed(99);
    std::set<int> seen;
    // About 50 draws fall on each of the 100 values, and the fixed seed makes the outcome the same
    // on every run.
    for (int i = 0; i < 5000; ++i) seen.insert(RandomHelper::getRandPercent());
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 99);
}

TEST_F(RandomHelperTest, SameSeedGivesTheSameDrawsAndTheStateFollowsThem) {
    auto drawTen = [] {
        std::vector<int> values;
        for (int i = 0; i < 10; ++i) values.push_back(RandomHelper::getRandInt(0, 1000000));
        return values;
    };
    RandomHelper::seed(2024);
    const uint64_t start = RandomHelper::state();
    const std::vector<int> first = drawTen();
    EXPECT_NE(RandomHelper::state(), start);
    RandomHelper::seed(2024);
    EXPECT_EQ(RandomHelper::state(), start);
    EXPECT_EQ(drawTen(), first);
    RandomHelper::seed(2025);
    EXPECT_NE(drawTen(), first);
    // Pinned: a recorded replay stays valid only while these stay the same.
    RandomHelper::seed(1);
    EXPECT_EQ(drawTen(), (std::vector<int>{769787, 97655, 312784, 571027, 414234, 634830, 689646,
                                           123892, 620243, 843605}));

    RandomHelper::useSystem();
    EXPECT_FALSE(RandomHelper::isSeeded());
    EXPECT_EQ(RandomHelper::state(), 0u);
}

using RandomHelperDeathTest = RandomHelperTest;

TEST_F(RandomHelperDeathTest, EmptyOrReversedRangeStopsWithTheAssertion) {
    // This style runs the test program afresh for each death check instead of carrying on from a
    // plain fork, which matters when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* expected = "static int RandomHelper::getRandInt\\(int, int\\).*max > min";
    // The condition is strictly max > min, so a range holding a single value is refused just like
    // a reversed one.
    EXPECT_DEATH(RandomHelper::getRandInt(5, 5), expected);
    EXPECT_DEATH(RandomHelper::getRandInt(6, 5), expected);
}

}  // namespace
