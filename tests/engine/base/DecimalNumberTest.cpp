/*
 * Checks a parser that turns a whole piece of text into a double or refuses it. A table of texts
 * covers what is read and what is refused, and two further tests cover where reading stops and how
 * exactly long numbers are rounded. The parser returns whether it succeeded and writes the number
 * through its second argument, which a refusal must leave untouched.
 */
#include "engine/base/DecimalNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// For a refused text the value is not looked at, so those rows simply give 0.
struct Case {
    const char* text;
    bool ok;
    double value;
};

TEST(DecimalNumber, ReadsDecimalsAndRefusesEverythingElse)
{
    const Case cases[] = {
        {"0", true, 0},      {"42", true, 42},     {"-3.25", true, -3.25},  {".5", true, 0.5},
        {"5.", true, 5},     {"1e3", true, 1000},  {"2.5E-2", true, 0.025}, {"-1e+2", true, -100},
        {"1e-400", true, 0}, // underflows to the nearest double
        {"1e400", false, 0}, {"-1e309", false, 0}, {"", false, 0},          {"-", false, 0},
        {".", false, 0},     {"+1", false, 0},     {" 1", false, 0},        {"1 ", false, 0},
        {"1e", false, 0},    {"1e+", false, 0},    {"inf", false, 0},       {"-infinity", false, 0},
        {"nan", false, 0},   {"0x10", false, 0},   {"0x1p3", false, 0},     {"1,5", false, 0},
        {"1.2.3", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A start value that no row expects, so a write made in spite of a refusal shows up.
        double out = 7;
        ASSERT_EQ(engine::parseDecimal(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out, c.value);
        } else {
            EXPECT_EQ(out, 7) << "a refused text leaves the number alone";
        }
    }
}

TEST(DecimalNumber, ReadsOnlyTheViewNotWhatFollowsIt)
{
    std::string text = "12.5e3 and more";
    double out = 0;
    // The view holds just "12.5". A parser that ran on to the end of the string's number would
    // give 12500.
    ASSERT_TRUE(engine::parseDecimal(std::string_view(text).substr(0, 4), out));
    EXPECT_DOUBLE_EQ(out, 12.5);
}

TEST(DecimalNumber, GivesTheNearestDoubleForLongDigits)
{
    double out = 0;
    // These are the leading digits of the double nearest to 0.1, more than a double can tell
    // apart. The comparison is exact, with no tolerance for the last bit.
    ASSERT_TRUE(engine::parseDecimal("0.1000000000000000055511151231257827", out));
    EXPECT_EQ(out, 0.1);
    // The largest 32-bit signed integer; a detour through float would round it to 2147483648.
    ASSERT_TRUE(engine::parseDecimal("2147483647", out));
    EXPECT_EQ(out, 2147483647.0);
}

} // namespace
