// Float text as the content files and scripts write it, read and written the same way in
// every C library the game is built with; here checked against the standard's own
// charconv, which this library has and the browser build's lacks.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "base/float_text.h"

namespace {

TEST(FloatText, ReadsWhatCharconvReadsAndStopsWhereItStops) {
    const char* texts[] = {
        "0",   "-0",         "1.5",   "-12.25",       ".5",       "5.",   "2e3",           "2E-3",
        "1e",  "1e+",        "7e+2x", "3.0,4",        "1.5}",     "-.25", "1e38",          "3.4e38",
        "0.1", "16.6666667", "00012", "123456789012", "0.000001", "0x10", "1.17549435e-38"};
    for (const char* text : texts) {
        const size_t size = std::strlen(text);
        float expected = -99.0f;
        auto [stop, error] = std::from_chars(text, text + size, expected);
        ASSERT_EQ(error, std::errc()) << text;
        float got = -99.0f;
        EXPECT_EQ(loom::readFloat(text, got), static_cast<size_t>(stop - text)) << text;
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
    }
}

TEST(FloatText, RefusesWhatIsNotAFiniteNumberAndLeavesTheValue) {
    const char* texts[] = {"",    "-",        ".",    "+1",    " 1",    "e5",  "inf", "-inf",
                           "nan", "infinity", "1e39", "-1e39", "1e-60", "abc", ",1"};
    for (const char* text : texts) {
        float value = 42.0f;
        EXPECT_EQ(loom::readFloat(text, value), 0u) << text;
        EXPECT_EQ(value, 42.0f) << text;
        EXPECT_FALSE(loom::parseFloat(text, value)) << text;
    }
}

TEST(FloatText, ParseWantsTheWholeText) {
    float value = 0.0f;
    EXPECT_TRUE(loom::parseFloat("-2.5", value));
    EXPECT_EQ(value, -2.5f);
    for (const char* text : {"2.5 ", "2.5x", "1e3e", "1..2"}) {
        EXPECT_FALSE(loom::parseFloat(text, value)) << text;
    }
}

TEST(FloatText, WritesTheShortestDigitsThatReadBack) {
    const std::pair<float, const char*> cases[] = {
        {2.0f, "2"}, {0.1f, "0.1"}, {-0.5f, "-0.5"},           {1e20f, "1e+20"},
        {0.0f, "0"}, {-0.0f, "-0"}, {16.666666f, "16.666666"}, {320.0f, "320"}};
    for (auto [value, text] : cases) EXPECT_EQ(loom::formatFloat(value), text) << text;

    // Any float that is not subnormal: the same text as charconv's shortest, which reads back.
    std::mt19937 bits(7);
    for (int i = 0; i < 50000; ++i) {
        const auto pattern = static_cast<uint32_t>(bits());
        float value = 0.0f;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isnormal(value)) continue;
        char expected[64];
        auto [end, error] = std::to_chars(expected, expected + sizeof expected, value);
        ASSERT_EQ(error, std::errc());
        const std::string text = loom::formatFloat(value);
        ASSERT_EQ(text, std::string(expected, end));
        float back = 0.0f;
        ASSERT_TRUE(loom::parseFloat(text, back)) << text;
        EXPECT_EQ(std::memcmp(&back, &value, sizeof back), 0) << text;
    }
}

}  // namespace
