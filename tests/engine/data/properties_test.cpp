/*
 * Stores values as text and checks what each typed getter makes of them. A table pairs each text
 * with the expected int, float and bool, where nullopt means that getter must return nothing, and
 * each row gets a fresh Properties.
 */
#include "data/properties.h"

#include <gtest/gtest.h>

namespace loom {
namespace {

// The three expectations are independent: "1" reads as an int, a float and true, while "12" is no
// bool. "99999999999" is too large for a 32-bit int but still reads as a float.
struct TypedCase {
    const char* text;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<bool> asBool;
};

// Stage files give ship numbers as ints and positions as floats: an int must also
// read as a float, and anything with trailing junk must read as nothing.
const TypedCase kTypedCases[] = {
    {"12", 12, 12.0f, std::nullopt},
    {"-3", -3, -3.0f, std::nullopt},
    {"1.5", std::nullopt, 1.5f, std::nullopt},
    {"-0.25", std::nullopt, -0.25f, std::nullopt},
    {"0", 0, 0.0f, false},
    {"1", 1, 1.0f, true},
    {"true", std::nullopt, std::nullopt, true},
    {"false", std::nullopt, std::nullopt, false},
    {"12abc", std::nullopt, std::nullopt, std::nullopt},
    {" 12", std::nullopt, std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt, std::nullopt},
    {"l", std::nullopt, std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt, std::nullopt},
    {"99999999999", std::nullopt, 99999999999.0f, std::nullopt},
};

TEST(Properties, TypedReadsAreStrict) {
    for (const TypedCase& c : kTypedCases) {
        Properties properties;
        properties.set("v", c.text);
        SCOPED_TRACE(std::string("value \"") + c.text + "\"");
        EXPECT_EQ(properties.getInt("v"), c.asInt);
        EXPECT_EQ(properties.getFloat("v"), c.asFloat);
        EXPECT_EQ(properties.getBool("v"), c.asBool);
        // The raw text stays readable even where every typed read refuses it.
        EXPECT_EQ(properties.getString("v"), c.text);
    }
}

TEST(Properties, MissingKeyReadsAsNothing) {
    Properties properties;
    properties.set("name", "5");
    EXPECT_TRUE(properties.has("name"));
    EXPECT_FALSE(properties.has("movepoint"));
    EXPECT_EQ(properties.getInt("movepoint"), std::nullopt);
    // A missing key gives nullopt, unlike a key set to the empty string, which gives back that
    // string.
    EXPECT_EQ(properties.getString("movepoint"), std::nullopt);
}

}  // namespace
}  // namespace loom
