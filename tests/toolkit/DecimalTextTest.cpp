/*
 * Tests three readers of decimal text: the lenient DecimalValue, the clamping KhzToHz, and the
 * strict ParseDecimal, which reports whether the whole text was a number.
 */
#include <gtest/gtest.h>

#include "DecimalText.h"

namespace {

TEST(DecimalValue, ReadsLeadingDigitsLikeEverySettingsFile)
{
    struct TCase {
        const char* text;
        int32_t expected;
        const char* why;
    };
    // DecimalValue skips leading white space, takes one optional sign and reads digits up to the
    // first non-digit. It gives 0 when no digit is read and clamps values outside int32 to its
    // limits.
    const TCase cases[] = {
        {"1000", 1000, "plain"},
        {"-1", -1, "not-available mode limit"},
        {"+25", 25, "explicit sign"},
        {"  750", 750, "leading blanks"},
        {"\t14000", 14000, "a tab is white space too"},
        {" \r\n\v\f-5", -5, "any white space before the sign"},
        {"1 000", 1, "white space ends the number"},
        {"+-5", 0, "one sign only"},
        {"14025kHz", 14025, "digits before text"},
        {"abc", 0, "HOLD=abc reads as 0"},
        {"", 0, "absent key"},
        {"-", 0, "sign alone"},
        {"99999999999", 2147483647, "saturates high"},
        {"-99999999999", -2147483647 - 1, "saturates low"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DecimalValue(c.text), c.expected) << c.why;
}

TEST(DecimalValue, KhzToHzSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(KhzToHz(14350), 14350000);
    EXPECT_EQ(KhzToHz(-1), -1000);
    // 3000000 kHz would be 3000000000 Hz, past the int32 maximum 2147483647, so the result stops
    // there.
    EXPECT_EQ(KhzToHz(3000000), 2147483647);
    EXPECT_EQ(KhzToHz(-3000000), -2147483647 - 1);
}

TEST(DecimalValue, StrictReadingTakesOnlyAWholeNumber)
{
    struct TCase {
        const char* text;
        bool read;
        int32_t value;
    };
    // Only a complete signed number within int32 is read: any white space, an empty text, a lone
    // sign or 2147483648 fails, and value is 0 afterwards.
    const TCase cases[] = {
        {"38400", true, 38400},   {"-7", true, -7}, {"+7", true, 7},  {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {" 5", false, 0}, {"5 ", false, 0}, {"", false, 0},
        {"-", false, 0},
    };
    for (const TCase& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(ParseDecimal(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

}   // namespace
