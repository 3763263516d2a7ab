/*
 * Checks the date-time helpers: the day count from 1899-12-30 with the time as a fraction of a
 * day, splitting a value back into fields, and the day of the week. It also covers formatting with
 * the format codes used here and parsing those texts back, where malformed input must be refused.
 */
#include <gtest/gtest.h>

#include <velmora/DateTime.h>

using namespace platform;

TEST(DateTime, DaysCountFromTheEndOf1899)
{
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30, 0, 0, 0), 0.0);
    // 1900-01-01 is two days after 1899-12-30, and noon adds half a day, giving 2.5.
    EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 1, 1, 12, 0, 0), 2.5);
    EXPECT_DOUBLE_EQ(EncodeDateTime(2000, 1, 1, 0, 0, 0), 36526.0);
    int y, m, d, h, n, s, z;
    // The seventh argument is milliseconds, and the round trip must keep them exactly.
    DecodeDateTime(EncodeDateTime(2026, 12, 16, 23, 59, 58, 999), y, m, d, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}), (std::vector<int>{2026, 12, 16, 23, 59, 58, 999}));
    EXPECT_EQ(DayOfWeek(EncodeDateTime(2026, 12, 16, 10, 0, 0)), 4);   // a Wednesday
}

TEST(DateTime, FormatsTheSuiteUses)
{
    const TDateTime t = EncodeDateTime(2024, 3, 7, 9, 5, 4);
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy-mm-dd", "2024-03-07"},
        {"hhnn", "0905"},
        {"dd-mmm-yyyy hh:nn:ss", "07-Mar-2024 09:05:04"},
        {"dd-mmm-yyyy hh:nn", "07-Mar-2024 09:05"},
        {"ddd mmm dd hh:nn:ss yyyy: ", "Thu Mar 07 09:05:04 2024: "},
        {"yymmdd", "240307"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, t), c.text) << c.format;
}

TEST(DateTime, ParsesWhatItFormats)
{
    const TDateTime t = EncodeDateTime(2024, 3, 7, 9, 5, 4);
    for (const char* format : {"yyyy-mm-dd hh:nn:ss", "dd-mmm-yyyy hh:nn:ss"}) {
        TDateTime back = 0;
        ASSERT_TRUE(ParseDateTime(format, FormatDateTime(format, t), back)) << format;
        EXPECT_NEAR(back, t, 1e-9) << format;
    }
    TDateTime value = 0;
    // A month of 13, a missing day and a letter among the digits must each make the parse fail.
    EXPECT_FALSE(ParseDateTime("yyyy-mm-dd", "2024-13-01", value));
    EXPECT_FALSE(ParseDateTime("yyyy-mm-dd", "2024-03", value));
    EXPECT_FALSE(ParseDateTime("hhnn", "09x5", value));
}
