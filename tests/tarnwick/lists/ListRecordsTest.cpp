/*
 * Table-driven tests for the single records the lists hold: VFO memories, quick memories,
 * preferred-power entries, tab stops and band limits. Most cases read a text or line, write it
 * back and compare the result. This fixes the field widths (a VFO mode keeps four characters, a
 * caption five, an id two, a quick-memory mode eight) and the fallback record that a line with a
 * missing field becomes. Further tests cover id matching across two numberings, the recall digit
 * for each mode, which controls count as tab stops, and how mode segments are clamped into their
 * band.
 */
#include <gtest/gtest.h>

#include "ListRecords.h"

namespace {

TEST(VfoMemory, TextFormReadsAndWritesBack)
{
    struct TCase {
        const char* text;
        bool stored;
        const char* written;
        const char* why;
    };
    // A mode longer than four characters is cut ("CW-REV" becomes "CW-R"). A text that lacks the
    // comma, the mode, the frequency or its digits is rejected.
    const TCase cases[] = {
        {"USB,14200000", true, "USB,14200000", "plain"},
        {"cw,3550000", true, "cw,3550000", "mode case kept"},
        {"DATA,7040000", true, "DATA,7040000", "four-letter mode"},
        {"CW-REV,7025000", true, "CW-R,7025000", "mode cut to four characters"},
        {"USB", false, "", "no comma"},
        {"USB,", false, "", "no frequency"},
        {",14200000", false, "", "no mode"},
        {"USB,abc", false, "", "frequency without digits"},
    };
    for (const TCase& c : cases) {
        TVFOMemory memory;
        // ReadText reports whether the text was taken, and Text() is compared only for accepted
        // cases.
        EXPECT_EQ(memory.ReadText(c.text), c.stored) << c.why;
        if (c.stored) {
            EXPECT_EQ(memory.Text(), c.written) << c.why;
        }
    }
}

TEST(QuickMemory, LineReadsAndWritesBack)
{
    struct TCase {
        const char* line;
        const char* written;
        const char* display;
        const char* why;
    };
    // If any field is missing (no antenna, or no "=" at all), the whole record falls back to id 0,
    // caption "N/A", 0, 0, CW, antenna 1; the fields that were read are not kept. The display text
    // is caption, low, high, mode and "Ant " plus antenna, joined by spaces.
    const TCase cases[] = {
        {"QMEM=03,Contest,14025,14030,CW,2", "QMEM=03,Conte,14025,14030,CW,2", "Conte 14025 14030 CW Ant 2",
         "caption cut to five characters"},
        {"QMEM=00,?,0,0,CW,1", "QMEM=00,?,0,0,CW,1", "? 0 0 CW Ant 1", "new-file memory"},
        {"QMEM=5,40-CW,7025,7025,DATA-REVERSE,1", "QMEM=5,40-CW,7025,7025,DATA-REV,1", "40-CW 7025 7025 DATA-REV Ant 1",
         "mode cut to eight characters"},
        {"QMEM=123,A,1,2,CW,1", "QMEM=12,A,1,2,CW,1", "A 1 2 CW Ant 1", "id cut to two characters"},
        {"QMEM=03,Contest,14025,14030,CW", "QMEM=0,N/A,0,0,CW,1", "N/A 0 0 CW Ant 1", "antenna missing"},
        {"QMEM", "QMEM=0,N/A,0,0,CW,1", "N/A 0 0 CW Ant 1", "no values"},
    };
    for (const TCase& c : cases) {
        const TQuickMemory memory = TQuickMemory::FromLine(c.line);
        EXPECT_EQ(memory.Line(), c.written) << c.why;
        EXPECT_EQ(memory.DisplayText(), c.display) << c.why;
    }
}

TEST(QuickMemory, DisplayTextStopsAt41Characters)
{
    // With the widest fields the display text is "ABCDE " (6) + "-2147483648 " (12) + another 12 +
    // "DATA-REV " (9) = 39 characters. The 41-character cut then leaves only "An" of the antenna
    // part.
    TQuickMemory memory = TQuickMemory::FromLine("QMEM=9,ABCDE,-2147483648,-2147483648,DATA-REV,-2147483648");
    EXPECT_EQ(memory.DisplayText().size(), 41u);
    EXPECT_EQ(memory.DisplayText(), "ABCDE -2147483648 -2147483648 DATA-REV An");
}

TEST(QuickMemory, IdsMatchAcrossBothNumberings)
{
    struct TCase {
        const char* a;
        const char* b;
        bool same;
        const char* why;
    };
    // Ids that both read as the same number match ("05" and "5"); letters match without regard to
    // case; an empty id matches nothing, not even "0".
    const TCase cases[] = {
        {"05", "5", true, "new file numbers 00-09, the pad 0-9"},
        {"00", "0", true, "zero"},
        {"5", "5", true, "equal"},
        {"15", "5", false, "different numbers"},
        {"a", "A", true, "letters without regard to case"},
        {"a", "b", false, "different letters"},
        {"", "0", false, "empty id is not a number"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SameQuickMemoryId(c.a, c.b), c.same) << c.why;
}

TEST(QuickMemory, ModeDigitsForRecall)
{
    struct TCase {
        const char* mode;
        char digit;
    };
    // Mode names are matched without regard to case ("usb" gives '2'). "RTTY" and the empty name
    // get '3', the same digit as CW.
    const TCase cases[] = {{"LSB", '1'},  {"usb", '2'},    {"CW", '3'},       {"FM", '4'},   {"AM", '5'},
                           {"DATA", '6'}, {"CW-REV", '7'}, {"DATA-REV", '9'}, {"RTTY", '3'}, {"", '3'}};
    for (const TCase& c : cases)
        EXPECT_EQ(QuickMemoryModeDigit(c.mode), c.digit) << c.mode;
}

TEST(PrefPower, LineReadsAndWritesBack)
{
    struct TCase {
        const char* line;
        const char* written;
        const char* why;
    };
    // A line with a missing field becomes the fallback "PREFPWR=1,LSB,0"; a complete line keeps
    // its mode exactly as written.
    const TCase cases[] = {
        {"PREFPWR=2,cwr,15", "PREFPWR=2,cwr,15", "mode case kept"},
        {"PREFPWR=1,LSB,100", "PREFPWR=1,LSB,100", "plain"},
        {"PREFPWR=1,CW", "PREFPWR=1,LSB,0", "watts missing"},
        {"PREFPWR=", "PREFPWR=1,LSB,0", "no values"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TPrefPower::FromLine(c.line).Line(), c.written) << c.why;

    const TPrefPower power = TPrefPower::FromLine("PREFPWR=2,cwr,15");
    // SameEntry needs the same antenna, but compares the mode without regard to case, so "cwr"
    // matches "CWR" but not "CW".
    EXPECT_TRUE(power.SameEntry(2, "CWR")) << "matches the dialog cell Antenna 2, CWR";
    EXPECT_FALSE(power.SameEntry(1, "CWR"));
    EXPECT_FALSE(power.SameEntry(2, "CW"));
}

TEST(TabStop, LineReadsAndWritesBack)
{
    struct TCase {
        const char* line;
        const char* written;
        const char* why;
    };
    // An order of -1 marks a control that is not a tab stop. A line with a missing field, or a key
    // that only starts with "TAB", becomes the empty record "TAB=,,-1".
    const TCase cases[] = {
        {"TAB=ebK3Power,Power,3", "TAB=ebK3Power,Power,3", "plain"},
        {"TAB=ebK3MicGain,Mic Gain,-1", "TAB=ebK3MicGain,Mic Gain,-1", "not a tab stop"},
        {"TAB=ebK3Power,Power", "TAB=,,-1", "order missing"},
        {"TABLE=x", "TAB=,,-1", "a TAB-like key without values"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TTabStop::FromLine(c.line).Line(), c.written) << c.why;
}

TEST(TabStop, KnowsTheTenPanelControls)
{
    // Every default entry must be recognised. Control names are compared without regard to case;
    // an unknown name or the empty name is not a tab-stop control.
    for (const TTabStopDefault& entry : DefaultTabStops)
        EXPECT_TRUE(IsTabStopControl(entry.controlName)) << entry.controlName;
    EXPECT_TRUE(IsTabStopControl("EBK3POWER"));
    EXPECT_FALSE(IsTabStopControl("ebK3Squelch"));
    EXPECT_FALSE(IsTabStopControl(""));
}

TEST(RadioBand, ModeLimitsStayInsideTheBand)
{
    struct TCase {
        int32_t in[8];
        int32_t cw[2];
        int32_t phone[2];
        int32_t data[2];
        const char* why;
    };
    // SetLimits takes eight kHz values: band low and high, then CW, phone and data low and high.
    // Each mode edge is clamped into the band. In the second case CW high 15000 becomes 14350, and
    // data -1/-1 becomes 14000/14000. In the third case CW 6000–7000 becomes 7000/7000, phone
    // 8000–9000 becomes 7300/7300, and data 0–7300 becomes 7000–7300.
    const TCase cases[] = {
        {{14000, 14350, 14000, 14150, 14150, 14350, 14070, 14100},
         {14000, 14150},
         {14150, 14350},
         {14070, 14100},
         "inside"},
        {{14000, 14350, 14000, 15000, 14150, 14350, -1, -1},
         {14000, 14350},
         {14150, 14350},
         {14000, 14000},
         "CW high above the band, data not available"},
        {{7000, 7300, 6000, 7000, 8000, 9000, 0, 7300}, {7000, 7000}, {7300, 7300}, {7000, 7300}, "both sides"},
    };
    for (const TCase& c : cases) {
        TRadioBand band;
        band.SetLimits(c.in);
        EXPECT_EQ(band.bandLowkHz, c.in[0]) << c.why;
        EXPECT_EQ(band.bandHighkHz, c.in[1]) << c.why;
        EXPECT_EQ(band.cwLowkHz, c.cw[0]) << c.why;
        EXPECT_EQ(band.cwHighkHz, c.cw[1]) << c.why;
        EXPECT_EQ(band.phoneLowkHz, c.phone[0]) << c.why;
        EXPECT_EQ(band.phoneHighkHz, c.phone[1]) << c.why;
        EXPECT_EQ(band.dataLowkHz, c.data[0]) << c.why;
        EXPECT_EQ(band.dataHighkHz, c.data[1]) << c.why;
        // Each Hz field is its kHz field times 1000.
        EXPECT_EQ(band.bandLowHz, c.in[0] * 1000) << c.why;
        EXPECT_EQ(band.cwHighHz, c.cw[1] * 1000) << c.why;
        EXPECT_EQ(band.dataLowHz, c.data[0] * 1000) << c.why;
    }
}

}   // namespace
