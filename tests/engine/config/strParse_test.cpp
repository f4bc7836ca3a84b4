/*
 * Table-driven checks of number parsing and formatting: a row pairs an input with its expected
 * value, and a failing row prints its input in quotes. Parsing stops at the first character that
 * does not fit and returns what was read so far, or zero if nothing was. The formatting test
 * changes the process-wide locale, so it sets "C" again before it ends.
 */
#include "engine/config/strParse.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(StrParse, Int)
{
    // Values beyond 32 bits wrap: 2147483648 becomes the lowest int, and 4294967297, which is 2^32
    // + 1, becomes 1. Spaces and tabs are skipped in front, a line feed is not, and a sign must
    // touch its digits.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42}, {"  \t-17", -17}, {"+8", 8}, {"12abc", 12}, {"0x10", 0}, {"1,000", 1},
        {"", 0}, {"abc", 0}, {"- 5", 0}, {" \n5", 0}, {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1}, {"4294967297", 1}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strParseInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(strParseInt(nullptr), 0);
}

TEST(StrParse, Float)
{
    // Exponents are not read, so "1e5" stops at the "e" and gives 1. Digits may be missing on
    // either side of the point.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"0.25", 0.25f}, {" -1.5", -1.5f}, {"+2.", 2.0f}, {".5", 0.5f}, {"1e5", 1.0f},
        {"1,5", 1.0f}, {"3", 3.0f}, {"-0.125x", -0.125f}, {"", 0.0f}, {"abc", 0.0f},
        {"0.250000", 0.25f}, {"0.123456789", 0.123456789f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(strParseFloat(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(strParseFloat(nullptr), 0.0f);
}

TEST(StrParse, FloatWithManyDecimalsDoesNotOverflow)
{
    // Ten and more fraction digits overflowed a 32-bit fraction.
    EXPECT_FLOAT_EQ(strParseFloat("0.1234567890"), 0.123456789f);
    EXPECT_FLOAT_EQ(strParseFloat("0.99999999999"), 0.99999999999f);
    EXPECT_FLOAT_EQ(strParseFloat("1.50000000000000000000000001"), 1.5f);
    EXPECT_FLOAT_EQ(strParseFloat("-2.333333333333333333333333333"), -2.3333333f);
}

TEST(StrParse, FormattingIgnoresTheProcessLocale)
{
    char text[64];
    strFormatFloat(text, sizeof(text), 0.25f);
    EXPECT_STREQ(text, "0.250000");
    // A failed setlocale returns null and leaves the locale as it was, so the skip has nothing to
    // restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale available";
    strFormatFloat(text, sizeof(text), 1.5f);
    EXPECT_STREQ(text, "1.500000");
    strFormatFloat(text, sizeof(text), -1234.0625f);
    EXPECT_STREQ(text, "-1234.062500");
    // The lowest int has no positive counterpart in 32 bits, so negating it as an int would
    // overflow.
    strFormatInt(text, sizeof(text), -2147483647 - 1);
    EXPECT_STREQ(text, "-2147483648");
    // Four bytes hold three characters and the terminator.
    strFormatFloat(text, 4, 0.25f);   // cut to the buffer
    EXPECT_STREQ(text, "0.2");
    std::setlocale(LC_ALL, "C");
}

} // namespace
