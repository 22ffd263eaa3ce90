/*
 * Fixes the text forms that numbers and booleans take in the save file, in both directions.
 * Formatting is compared with literal strings, floats are also sent through text and back, and the
 * parsers are given lists of texts to accept and to refuse. The parsers return an empty optional
 * for a refused text, which is why the tests check has_value before they dereference.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "game/save/XsdValues.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

// Small values switch to an exponent late: 1e-5 is still written as 0.00001, while 1e-7 becomes
// 1E-07 with at least two exponent digits.
TEST(XsdValues, FormatsFloatsTheWayTheFileHoldsThem) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.1f, "1.1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {37.25f, "37.25"},
        {-3.5f, "-3.5"},
        {0.1f, "0.1"},
        {120.0f, "120"},
        {1e-5f, "0.00001"},
        {1e20f, "1E+20"},
        {1e-7f, "1E-07"},
        {inf, "INF"},
        {-inf, "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(xsd::FormatFloat(c.value), c.text) << c.text;
}

TEST(XsdValues, EveryFloatReadsBackBitForBit) {
    const float values[] = {1.1f,
                            0.1f,
                            -0.0f,
                            123456.789f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            1e15f,
                            9.99999e14f,
                            inf,
                            -inf};
    for (float value : values) {
        auto text = xsd::FormatFloat(value);
        auto back = xsd::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Compares bits because -0.0f equals 0.0f under ==, so a lost sign would go unnoticed. The
        // values include both ends of the float range and the smallest denormal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

// Surrounding white space, a leading plus, leading zeros and a bare point on either side of the
// digits are accepted. A number too small for a float, such as 1e-60, reads as zero.
TEST(XsdValues, ReadsTheFloatLexicalForms) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"1.5", 1.5f},  {" 1.5\r\n", 1.5f}, {"+2", 2.0f},    {"1.", 1.0f},  {".5", 0.5f},
        {"-.5", -0.5f}, {"1e3", 1e3f},      {"1E-3", 1e-3f}, {"2E+2", 200}, {"INF", inf},
        {"-INF", -inf}, {"007", 7.0f},      {"1e-60", 0.0f},
    };
    for (const Case& c : cases) {
        auto parsed = xsd::ParseFloat(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    // NaN is unequal to itself, so it cannot sit in the table above, which compares with ==.
    EXPECT_TRUE(std::isnan(*xsd::ParseFloat("NaN")));
    // Underflow keeps the sign. The table could not show this, since -0 equals 0.
    EXPECT_TRUE(std::signbit(*xsd::ParseFloat("-1e-60")));
}

// The special values are accepted in one exact spelling only, so even +INF is refused. Overflow is
// refused as well: 1e400 does not become infinity, although 1e-60 is allowed to become zero.
TEST(XsdValues, RefusesTextsThatAreNotFloats) {
    for (const char* text :
         {"abc", "",  "  ", "inf", "Infinity", "+INF",  "nan",   "NAN",    "1,5", "0x10", "1e",
          "e5",  ".", "-",  "--1", "+-1",      "1.5.2", "1e400", "-1e400", "1 2", "1f"}) {
        EXPECT_FALSE(xsd::ParseFloat(text).has_value()) << '"' << text << '"';
    }
}

// Both ends of the 32-bit range are read, and the numbers one step beyond them are refused instead
// of wrapping.
TEST(XsdValues, ReadsAndRefusesInts) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    for (Case c : {Case{"5", 5}, Case{" -3 ", -3}, Case{"+7", 7}, Case{"2147483647", 2147483647},
                   Case{"-2147483648", std::numeric_limits<std::int32_t>::min()}, Case{"0012", 12}}) {
        auto parsed = xsd::ParseInt(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    for (const char* text :
         {"2147483648", "-2147483649", "1.0", "", "-", "+", "+-1", "-+1", "abc", "0x1", "1e2", "1 2"}) {
        EXPECT_FALSE(xsd::ParseInt(text).has_value()) << '"' << text << '"';
    }
    EXPECT_EQ(xsd::FormatInt(-42), "-42");
}

TEST(XsdValues, ReadsAndRefusesBools) {
    // Compares the optional itself with a bool, so an empty result fails the check instead of
    // being dereferenced.
    EXPECT_EQ(xsd::ParseBool("true"), true);
    EXPECT_EQ(xsd::ParseBool("false"), false);
    EXPECT_EQ(xsd::ParseBool("1"), true);
    EXPECT_EQ(xsd::ParseBool(" 0\n"), false);
    for (const char* text : {"True", "FALSE", "yes", "", "2", "truex"}) {
        EXPECT_FALSE(xsd::ParseBool(text).has_value()) << text;
    }
    EXPECT_EQ(xsd::FormatBool(true), "true");
    EXPECT_EQ(xsd::FormatBool(false), "false");
}

}  // namespace
