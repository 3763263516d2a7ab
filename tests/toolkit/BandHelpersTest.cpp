/*
 * Checks the band helpers against tables of cases. It covers which band a frequency in hertz
 * belongs to and its offset from that band's lower edge, the lower edge of each band, stepping
 * through the contest bands, kilohertz and dotted texts and reading them back, splitting tens from
 * units, and turning display bytes into screen characters. Each row runs under SCOPED_TRACE, so a
 * failure names its input.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BandHelpers.h"

namespace {

TEST(BandOfFrequency, BothEdgesBelongToTheBand)
{
    struct TCase {
        int32_t frequency;
        int band;
        int32_t offset;
    };
    // Both edges belong to the band: 1800000 and 2000000 give 160 with offsets 0 and 200000.
    // 1799999 and 14350001 lie just outside, give band 0 and return the whole frequency as offset,
    // as zero and negatives do.
    const TCase cases[] = {
        {1800000, 160, 0},
        {2000000, 160, 200000},
        {1799999, 0, 1799999},
        {14350000, 20, 350000},
        {14350001, 0, 14350001},
        {14030000, 20, 30000},
        {10125000, 30, 25000},
        {147999999, 2, 3999999},
        {0, 0, 0},
        {-5, 0, -5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.frequency);
        EXPECT_EQ(BandOfFrequency(c.frequency), c.band);
        EXPECT_EQ(OffsetInBand(c.frequency), c.offset);
    }
}

TEST(BandLowerEdge, KnowsEveryBandOfTheTable)
{
    // Every table entry must give back its own lower edge; 60 and 0 are not in the table and give
    // 0.
    for (const TBandEdge& edge : BandTable)
        EXPECT_EQ(BandLowerEdge(edge.band), edge.lower);
    EXPECT_EQ(BandLowerEdge(60), 0);
    EXPECT_EQ(BandLowerEdge(0), 0);
}

TEST(NextBand, CyclesThroughTheContestBands)
{
    // The list ends with 2 again, so each adjacent pair checks one step down (false) and the
    // reverse step up (true), including the wrap between 160 and 2.
    const int downward[] = {2, 6, 10, 15, 20, 40, 80, 160, 2};
    for (size_t i = 0; i + 1 < std::size(downward); ++i) {
        EXPECT_EQ(NextBand(downward[i], false), downward[i + 1]);
        EXPECT_EQ(NextBand(downward[i + 1], true), downward[i]);
    }
    for (int band : {30, 17, 12, 0, 11}) {
        EXPECT_EQ(NextBand(band, false), 0) << band;
        EXPECT_EQ(NextBand(band, true), 0) << band;
    }
}

TEST(FrequencyTexts, KilohertzAndDottedForms)
{
    struct TCase {
        int32_t frequency;
        const char* khz;
        const char* dotted;
    };
    // In the last row the dotted text of 2147483647 is clipped to eleven characters plus its
    // terminator.
    const TCase cases[] = {
        {7005100, "7005", "7.005.100"}, {144000000, "144000", "144.000.000"},   {14030000, "14030", "14.030.000"},
        {999, "0", "0.000.999"},        {2147483647, "2147483", "2147.483.64"},   // a twelfth character would not fit
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.frequency);
        char buffer[16];
        // Filling with '#' before each call shows which bytes the helper wrote; buffer[12] still
        // '#' proves the dotted text never uses more than twelve bytes.
        std::memset(buffer, '#', sizeof buffer);
        KhzText(c.frequency, buffer, 10);
        EXPECT_STREQ(buffer, c.khz);
        std::memset(buffer, '#', sizeof buffer);
        DottedFrequencyText(c.frequency, buffer);
        EXPECT_STREQ(buffer, c.dotted);
        EXPECT_EQ(buffer[12], '#');
    }
    char shortField[5];
    // A width of 4 cuts 14030 to its first four digits, leaving shortField's fifth byte for the
    // terminator.
    KhzText(14030000, shortField, 4);
    EXPECT_STREQ(shortField, "1403");
}

TEST(ParseDottedFrequency, ReadsTheDigitsBack)
{
    struct TCase {
        const char* text;
        int32_t frequency;
    };
    // Dots are skipped and leading zeros read; text without digits gives 0, and a value past the
    // int32 range gives INT32_MAX.
    const TCase cases[] = {
        {"0014.030.000", 14030000},   {"7.005.100", 7005100}, {"14030000", 14030000}, {"", 0}, {"...", 0}, {"abc", 0},
        {"99999.999.999", INT32_MAX},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDottedFrequency(c.text), c.frequency);
    }
}

TEST(NumberHelpers, TensAndDigits)
{
    int tens = -1, units = -1;
    SplitTens(47, tens, units);
    EXPECT_EQ(tens, 4);
    EXPECT_EQ(units, 7);
    SplitTens(5, tens, units);
    EXPECT_EQ(tens, 0);
    EXPECT_EQ(units, 5);
    for (int value = 0; value <= 9; ++value)
        EXPECT_EQ(DigitCharacter(value), '0' + value);
    // Values outside 0 to 9 give the NUL character.
    EXPECT_EQ(DigitCharacter(10), '\0');
    EXPECT_EQ(DigitCharacter(-1), '\0');
}

TEST(DecodeDisplayCharacter, TranslatesForThePcScreen)
{
    struct TCase {
        unsigned char byte;
        const char* shown;
    };
    // The high bit 0x80 adds a leading dot, so '7'|0x80 shows as ".7"; 'A' and digits pass through
    // unchanged.
    const TCase cases[] = {
        {'<', "l"}, {'>', "-"}, {'@', " "}, {'K', "H"}, {'M', "N"},         {'Q', "O"},         {'V', "U"},
        {'W', "I"}, {'Z', "c"}, {'A', "A"}, {'7', "7"}, {'7' | 0x80, ".7"}, {'K' | 0x80, ".H"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        char buffer[4] = {'#', '#', '#', '#'};
        DecodeDisplayCharacter(c.byte, buffer);
        EXPECT_STREQ(buffer, c.shown);
    }
}

}   // namespace
