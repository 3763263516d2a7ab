/*
 * Tests TRadioLists as the store of VFO memories, band limits, quick memories, preferred powers
 * and tab stops, and tests ReadBandLimitValues on a written file. The tests show the sort order of
 * memories, band updates matched by name, segment lookup by mode index, clamping of damaged edges,
 * and updates or appends made by dialog rows and cells. They also show how tab stops are ordered
 * and when the defaults are put in. ReplaceStoredLists takes its three lists in the order tab
 * stops, quick memories, preferred powers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "BandLimitFile.h"
#include "RadioLists.h"
#include "TempFolder.h"

namespace {

// Turns tab stops into their text lines, so that whole lists can be compared as strings and print
// readably when they differ.
std::vector<std::string> Lines(const std::vector<TTabStop>& tabStops)
{
    std::vector<std::string> lines;
    for (const TTabStop& tabStop : tabStops)
        lines.push_back(tabStop.Line());
    return lines;
}

TEST(VfoMemories, KeptSortedByModeThenFrequency)
{
    TRadioLists lists;
    // Memories sort by mode without regard to case, then by frequency: "cw,3550000" comes before
    // "CW,7025000", and both come before USB.
    EXPECT_TRUE(lists.StoreVfoMemory("USB,14200000"));
    EXPECT_TRUE(lists.StoreVfoMemory("CW,7025000"));
    EXPECT_TRUE(lists.StoreVfoMemory("cw,3550000"));
    EXPECT_FALSE(lists.StoreVfoMemory("LSB")) << "a text without its frequency stores nothing";
    ASSERT_EQ(lists.VfoMemoryCount(), 3);
    EXPECT_EQ(lists.VfoMemoryText(0), "cw,3550000");
    EXPECT_EQ(lists.VfoMemoryText(1), "CW,7025000");
    EXPECT_EQ(lists.VfoMemoryText(2), "USB,14200000");
    // An index past the end, or a negative one, reads as the fallback memory "CW,0".
    EXPECT_EQ(lists.VfoMemoryText(3), "CW,0");
    EXPECT_EQ(lists.VfoMemoryText(-1), "CW,0");
}

TEST(VfoMemories, BufferFormIsBoundedAndTerminated)
{
    TRadioLists lists;
    lists.StoreVfoMemory("USB,14200000");
    struct TCase {
        int index;
        int length;
        const char* expected;
    };
    // length is the most characters copied: length 5 gives "USB,1". Index 1 is past the end, so it
    // gives "CW,0", cut to "CW" at length 2. Length 0 gives "".
    const TCase cases[] = {{0, 260, "USB,14200000"}, {0, 5, "USB,1"}, {1, 260, "CW,0"}, {1, 2, "CW"}, {0, 0, ""}};
    for (const TCase& c : cases) {
        // The 262 bytes hold length 260, the terminator, and one sentinel byte that must stay 'x'.
        char buffer[262];
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        lists.VfoMemoryText(c.index, buffer, c.length);
        EXPECT_STREQ(buffer, c.expected) << c.index << "/" << c.length;
        EXPECT_EQ(buffer[c.length + 1], 'x') << "nothing written past length + 1";
    }
}

TEST(BandLimits, UpdatedByNameAndIgnoredWhenShort)
{
    TRadioLists lists;
    lists.UpdateBandLimits("20M,14000,14350,14000,14150,14150,14350,14070,14100");
    lists.UpdateBandLimits("40M,7000,7300,7000,7125,7125,7300,7040,7100");
    // "20m" matches the stored "20M" without regard to case and replaces its limits (CW high
    // becomes 14070), while the stored name stays "20M".
    lists.UpdateBandLimits("20m,14000,14350,14000,14070,14150,14350,14070,14100");
    // This line has seven values instead of eight, so it is ignored like the empty line after it.
    lists.UpdateBandLimits("80M,3500,4000,3500,3600,3600,4000,3570");
    lists.UpdateBandLimits("");
    const std::vector<TRadioBand> bands = lists.Bands();
    ASSERT_EQ(bands.size(), 2u) << "the second 20M line updates, the short 80M line is ignored";
    EXPECT_STREQ(bands[0].name, "20M");
    EXPECT_EQ(bands[0].cwHighkHz, 14070);
    EXPECT_EQ(bands[0].cwHighHz, 14070000);
    EXPECT_STREQ(bands[1].name, "40M");
}

TEST(BandLimits, QueriesBySegmentOfTheMode)
{
    TRadioLists lists;
    lists.UpdateBandLimits("20M,14000,14350,14000,14150,14150,14350,14070,14100");
    lists.UpdateBandLimits("40M,7000,7300,7000,7125,7125,7300,7040,7100");
    // These are the mode indices as BandLimitLow/High read them. CW and CWR take the CW segment;
    // LSB, USB, AM and FM take the phone segment; FSK and FSR take the data segment; any other
    // index, such as 9, takes the whole band.
    enum { FM, AM, FSK, CW, LSB, USB, CWR, FSR };
    struct TCase {
        int32_t hz;
        int mode;
        int32_t low;
        int32_t high;
        const char* why;
    };
    const TCase cases[] = {
        {14030000, CW, 14000, 14150, "CW segment"},
        {14030000, CWR, 14000, 14150, "CW reverse uses the CW segment"},
        {14030000, USB, 14150, 14350, "phone segment"},
        {14030000, LSB, 14150, 14350, "LSB phone"},
        {14030000, AM, 14150, 14350, "AM phone"},
        {14030000, FM, 14150, 14350, "FM phone"},
        {14080000, FSK, 14070, 14100, "data segment"},
        {14080000, FSR, 14070, 14100, "FSR data"},
        {14000000, CW, 14000, 14150, "lower band edge inclusive"},
        {14350000, CW, 14000, 14150, "upper band edge inclusive"},
        {7030000, CW, 7000, 7125, "second band"},
        {14030000, 9, 14000, 14350, "unknown mode: whole band"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(lists.BandLimitLow(c.hz, c.mode), c.low) << c.why;
        EXPECT_EQ(lists.BandLimitHigh(c.hz, c.mode), c.high) << c.why;
        EXPECT_EQ(lists.BandLimitWidth(c.hz, c.mode), c.high - c.low) << c.why;
    }
    // A frequency in no stored band gives low 0, high 100 and width 100. This holds just outside
    // 20M on either side, for 3.55 MHz (80M was never stored) and for 0.
    for (int32_t hz : {13999999, 14350001, 3550000, 0}) {
        EXPECT_EQ(lists.BandLimitLow(hz, CW), 0) << hz;
        EXPECT_EQ(lists.BandLimitHigh(hz, CW), 100) << hz;
        EXPECT_EQ(lists.BandLimitWidth(hz, CW), 100) << hz;
    }
}

// Edges a hand-edited or damaged file may hold: every limit stays within its band and every
// width is non-negative and exact.
TEST(BandLimits, ExtremeOrInvertedEdgesStayWithinTheBand)
{
    // 2147483 kHz is the highest whole kHz whose Hz value, 2147483000, still fits a 32-bit int.
    constexpr int32_t highestkHz = 2147483;
    enum { CW = 3, USB = 5 };
    struct TCase {
        const char* line;
        int32_t hz;
        int32_t bandLow, bandHigh;
        int32_t cwLow, cwHigh, cwWidth;
        const char* why;
    };
    // Band edges are clamped to 0..2147483 kHz and swapped if they are reversed. Mode edges are
    // clamped into the band, and an inverted CW segment (14150..14000) is kept as it stands. Even
    // then the reported width is 0, not -150.
    const TCase cases[] = {
        {"X,-1,99999999999,0,0,0,0,0,0", 7100000, 0, highestkHz, 0, 0, 0, "edges beyond any frequency"},
        {"X,-99999999999,-1,5,6,0,0,0,0", 0, 0, 0, 0, 0, 0, "edges below 0 Hz"},
        {"X,14350,14000,14000,14150,14150,14350,14070,14100", 14030000, 14000, 14350, 14000, 14150, 150,
         "edges the wrong way round"},
        {"X,14000,14350,14150,14000,0,0,0,0", 14030000, 14000, 14350, 14150, 14000, 0, "CW segment inverted"},
        {"X,14000,14350,-2147483648,2147483647,0,0,0,0", 14030000, 14000, 14350, 14000, 14350, 350,
         "mode limits at the integer limits"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TRadioLists lists;
        lists.UpdateBandLimits(c.line);
        const TRadioBand band = lists.Bands().at(0);
        EXPECT_EQ(band.bandLowkHz, c.bandLow);
        EXPECT_EQ(band.bandHighkHz, c.bandHigh);
        EXPECT_EQ(band.bandLowHz, int64_t(c.bandLow) * 1000);
        EXPECT_EQ(band.bandHighHz, int64_t(c.bandHigh) * 1000);
        EXPECT_EQ(lists.BandLimitLow(c.hz, CW), c.cwLow);
        EXPECT_EQ(lists.BandLimitHigh(c.hz, CW), c.cwHigh);
        EXPECT_EQ(lists.BandLimitWidth(c.hz, CW), c.cwWidth);
        // The USB case is only checked for a width that is not negative, since its phone edges are
        // 0 or clamped.
        EXPECT_GE(lists.BandLimitWidth(c.hz, USB), 0);
    }
}

// The host and the driver read the same line the same way: a tab before a number is white space.
TEST(BandLimits, ATabBeforeAnEdgeIsWhiteSpace)
{
    TRadioLists lists;
    // Both tabs come just before a number and are skipped, so 20M still reads 14000 as its CW low
    // edge.
    lists.UpdateBandLimits("20M,\t14000,14350,\t14000,14150,14150,14350,14070,14100");
    EXPECT_EQ(lists.BandLimitLow(14030000, 3), 14000);
    EXPECT_EQ(lists.BandLimitWidth(7100000, 3), 100) << "7.1 MHz is in no band";
}

TEST(BandLimits, FileGivesTheBandLimitValues)
{
    TTempFolder folder;
    // Only lines that start exactly with upper-case "BANDLIMIT=" count. Text after a further "="
    // is dropped, and an empty value is not returned. The lines end in CR LF, and no '\r' is left
    // in the values.
    folder.WriteLines("radio.rst",
                      {"SOME_KEY=1", "BANDLIMIT=20M,14000,14350,14000,14150,14150,14350,14070,14100",
                       "bandlimit=40M,7000,7300,7000,7125,7125,7300,7040,7100",
                       "BANDLIMIT=30M,10100,10150,10100,10150,10100,10150,10100,10150=junk",
                       " BANDLIMIT=80M,3500,4000,3500,3600,3600,4000,3570,3600",
                       "BANDLIMIT=", "BANDLIMIT=6M,50000,54000,50000,50100,50100,54000,50300,50400"},
                      "\r\n");
    std::vector<std::string> values;
    ASSERT_TRUE(ReadBandLimitValues(folder.File("radio.rst"), values));
    const std::vector<std::string> expected = {"20M,14000,14350,14000,14150,14150,14350,14070,14100",
                                               "30M,10100,10150,10100,10150,10100,10150,10100,10150",
                                               "6M,50000,54000,50000,50100,50100,54000,50300,50400"};
    EXPECT_EQ(values, expected) << "lower-case and indented keys are not band limits; a further = ends the value";

    // For a missing file the call returns false and also empties the vector, which the first call
    // had filled.
    EXPECT_FALSE(ReadBandLimitValues(folder.File("missing.rst"), values));
    EXPECT_TRUE(values.empty());
}

TEST(QuickMemories, DialogRowsUpdateOrAppend)
{
    TRadioLists lists;
    lists.ReplaceStoredLists(
        {{}, {TQuickMemory::FromLine("QMEM=00,?,0,0,CW,1"), TQuickMemory::FromLine("QMEM=01,Old,7025,7025,CW,2")}, {}});
    struct TCase {
        TQuickMemoryRow row;
        const char* why;
    };
    // Row fields are id, caption, low, high, mode and antenna. Row "0" matches memory "00" through
    // the same id rule as SameQuickMemoryId. An empty caption leaves memory 01 unchanged. A blank
    // caption with a new id appends nothing. Commas and "=" in a caption become spaces. Blank
    // numbers read as 0 and a blank antenna as 1. The appended record keeps its id "3" without
    // padding.
    const TCase rows[] = {
        {{"0", "40-CW", "7025", "7030", "CW", "1"}, "row 0 updates memory 00"},
        {{"1", "", "3550", "3550", "LSB", "1"}, "empty caption changes nothing"},
        {{"2", "  ", "1", "1", "CW", "1"}, "blank caption appends nothing"},
        {{"3", "A,B=C", "", "", "USB", ""}, "separators in a caption; blanks read 0 and antenna 1"},
    };
    for (const TCase& c : rows)
        lists.StoreQuickMemoryRow(c.row);
    std::vector<std::string> lines;
    for (const TQuickMemory& memory : lists.QuickMemories())
        lines.push_back(memory.Line());
    const std::vector<std::string> expected = {"QMEM=00,40-CW,7025,7030,CW,1", "QMEM=01,Old,7025,7025,CW,2",
                                               "QMEM=3,A B C,0,0,USB,1"};
    EXPECT_EQ(lines, expected);

    TQuickMemory found;
    // The lookup uses the same id matching, so "1" finds the stored "01".
    ASSERT_TRUE(lists.FindQuickMemory("1", found));
    EXPECT_STREQ(found.caption, "Old");
    EXPECT_FALSE(lists.FindQuickMemory("7", found));
}

TEST(PreferredPowers, DialogCellsUpdateOrAppend)
{
    TRadioLists lists;
    lists.ReplaceStoredLists({{}, {}, {TPrefPower::FromLine("PREFPWR=2,cwr,15")}});
    // The cell (2, "CWR") matches the stored "cwr", so that entry is updated, keeps its lower-case
    // mode and takes the trimmed " 50 " as 50. The two new cells are appended with the mode as the
    // dialog gave it, and empty or non-numeric watts read as 0.
    lists.StorePreferredPower(2, "CWR", " 50 ");
    lists.StorePreferredPower(1, "CWR", "");
    lists.StorePreferredPower(1, "FM", "abc");
    std::vector<std::string> lines;
    for (const TPrefPower& power : lists.PreferredPowers())
        lines.push_back(power.Line());
    const std::vector<std::string> expected = {"PREFPWR=2,cwr,50", "PREFPWR=1,CWR,0", "PREFPWR=1,FM,0"};
    EXPECT_EQ(lines, expected);

    // The lookup ignores the case of the mode. watts is given as -5 so the test can tell it was
    // written.
    int32_t watts = -5;
    ASSERT_TRUE(lists.PreferredPowerWatts(2, "Cwr", watts));
    EXPECT_EQ(watts, 50);
    EXPECT_FALSE(lists.PreferredPowerWatts(2, "LSB", watts));
}

TEST(TabStops, DefaultsAndDialogOrder)
{
    TRadioLists lists;
    lists.SetDefaultTabStops();
    // The ten defaults keep this list order. Three controls have order -1 and the others run 0 to
    // 6.
    const std::vector<std::string> defaults = {
        "TAB=ebK3MicGain,Mic Gain,-1",     "TAB=ebK3RFGainSub,Sub RF Gain,-1",  "TAB=ebK3AFGainSub,Sub AF Gain,-1",
        "TAB=ebK3AFGain,Main AF Gain,0",   "TAB=ebK3RFGain,Main RF Gain,1",     "TAB=ebK3KeySpeed,Key Speed,2",
        "TAB=ebK3Power,Power,3",           "TAB=pnK3FreqStep,Frequency Step,4", "TAB=ebK3FreqAKnob,VFO A Knob,5",
        "TAB=ebK3RitOffset,RIT/XIT Knob,6"};
    EXPECT_EQ(Lines(lists.TabStops()), defaults);

    // Captions are matched without regard to case and numbered 0, 1 … in the order given, and
    // unknown captions are skipped. Every other stop goes to -1, and the list is then sorted by
    // order, so the eight -1 entries come first and Power and Main RF Gain come last.
    lists.ApplyTabOrder({"power", "Main RF Gain", "No Such Box"});
    const std::vector<TTabStop> ordered = lists.TabStops();
    ASSERT_EQ(ordered.size(), 10u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(ordered[i].order, -1) << ordered[i].caption;
    EXPECT_EQ(ordered[8].Line(), "TAB=ebK3Power,Power,0");
    EXPECT_EQ(ordered[9].Line(), "TAB=ebK3RFGain,Main RF Gain,1");
}

TEST(TabStops, LoadedListsAreSortedAndSavedWithDefaultsWhenEmpty)
{
    TRadioLists lists;
    // Loaded tab stops are sorted by order in ascending order, so -1 comes before 0 and 2.
    lists.ReplaceStoredLists({{TTabStop::FromLine("TAB=ebK3Power,Power,2"), TTabStop::FromLine("TAB=a,A,-1"),
                               TTabStop::FromLine("TAB=b,B,0")},
                              {},
                              {}});
    const std::vector<std::string> sorted = {"TAB=a,A,-1", "TAB=b,B,0", "TAB=ebK3Power,Power,2"};
    EXPECT_EQ(Lines(lists.TabStops()), sorted);

    TRadioLists empty;
    // StoredLists(false) returns the tab stops as they are, which is empty here. StoredLists(true)
    // puts the defaults in instead, and they then remain in the list.
    EXPECT_TRUE(empty.StoredLists(false).tabStops.empty());
    EXPECT_EQ(empty.StoredLists(true).tabStops.size(), std::size(DefaultTabStops));
    EXPECT_EQ(empty.TabStops().size(), std::size(DefaultTabStops)) << "the defaults stay in the list";
}

}   // namespace
