/*
 * Table-driven checks of the text helpers: bounded copying, digit and call-sign tests, zero
 * stripping, blanking, macro substitution, COM-port ordering and case-free comparison. Output
 * buffers are first filled with a marker byte, so a test can see both the zero padding a helper
 * writes and whether it wrote past the capacity it was given. Each case runs under SCOPED_TRACE,
 * so a failure names its input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TextHelpers.h"

namespace {

TEST(CopyText, StaysWithinTheCapacityAndPadsWithZeros)
{
    struct TCase {
        const char* source;
        int capacity;
        const char* stored;
    };
    // Capacity counts characters without the terminator: "14.030.000" with 4 stores "14.0" and
    // puts the terminator at index 4. A null source and a zero capacity both leave an empty
    // string.
    const TCase cases[] = {
        {"160M", 4, "160M"}, {"14.030.000", 4, "14.0"}, {"W1", 6, "W1"}, {"", 3, ""}, {nullptr, 3, ""}, {"ABC", 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.source ? c.source : "(none)");
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        CopyText(buffer, c.source, c.capacity);
        EXPECT_STREQ(buffer, c.stored);
        // Every byte from the end of the stored text through index capacity must be zero; "W1"
        // with capacity 6 leaves indexes 2 to 6 zero.
        for (int i = static_cast<int>(std::strlen(c.stored)); i <= c.capacity; ++i)
            EXPECT_EQ(buffer[i], '\0') << "position " << i;
        // The byte after the terminator slot keeps its '#', so the helper wrote at most capacity +
        // 1 bytes.
        EXPECT_EQ(buffer[c.capacity + 1], '#');
    }
}

// A path of more than 300 characters goes into a 260-character field. The 262-byte vector holds
// the 260 kept characters, the terminator at index 260, and an untouched '#' at index 261.
TEST(CopyText, APathNearTheLimitIsCut)
{
    const std::string path = "/home/op/" + std::string(300, 'p') + "/Velmora_DEFAULTLOG.txt";
    std::vector<char> field(262, '#');
    CopyText(field.data(), path.c_str(), 260);
    EXPECT_EQ(std::string(field.data()), path.substr(0, 260));
    EXPECT_EQ(field[261], '#');
}

// The table fixes the call-sign length limit between ten characters (VK2ABCDEFG accepted) and
// eleven (rejected). Slash prefixes and suffixes are allowed, while K9, AB1 and ABCD are refused.
// The empty string counts as neither all digits nor a call sign.
TEST(TextTests, DigitsAndCallSigns)
{
    struct TCase {
        const char* text;
        bool allDigits;
        bool callSign;
    };
    const TCase cases[] = {
        {"W1AW", false, true},
        {"DL/W1AW", false, true},
        {"W1AW/7", false, true},
        {"1234", true, false},
        {"AB1", false, false},
        {"K9", false, false},
        {"", false, false},
        {"0", true, false},
        {"12a", false, false},
        {"VK2ABCDEFG", false, true},
        {"VK2ABCDEFGH", false, false},
        {"ABCD", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAllDigits(c.text), c.allDigits);
        EXPECT_EQ(IsCallSign(c.text), c.callSign);
    }
    EXPECT_FALSE(IsAllDigits(nullptr));
    EXPECT_FALSE(IsCallSign(nullptr));
}

// The capacity limits the output, so "00123456" with 3 gives "123". Empty or all-zero input yields
// "0" rather than an empty string.
TEST(StripLeadingZeros, KeepsAtLeastOneCharacter)
{
    struct TCase {
        const char* text;
        int capacity;
        const char* result;
    };
    const TCase cases[] = {
        {"0014", 8, "14"}, {"000", 8, "0"}, {"", 8, "0"}, {"700", 8, "700"}, {"00123456", 3, "123"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[16];
        StripLeadingZeros(c.text, buffer, c.capacity);
        EXPECT_STREQ(buffer, c.result);
    }
}

TEST(ReplaceCharWithBlank, BlanksEveryOccurrence)
{
    char buffer[16];
    ReplaceCharWithBlank("14,030,000", ',', buffer);
    EXPECT_STREQ(buffer, "14 030 000");
    // Text without the given character is copied through unchanged, even into a buffer that still
    // holds the previous result.
    ReplaceCharWithBlank("CQ", '#', buffer);
    EXPECT_STREQ(buffer, "CQ");
}

// A single '#' or a run of them is replaced once. A '#' inside the replacement becomes a blank
// rather than a further macro. Output stops at capacity characters, so "GE # UR RST #" with 10
// gives "GE OM UR R". A null replacement simply removes the macro.
TEST(SubstituteMacro, PutsTheReplacementBetweenThePieces)
{
    struct TCase {
        const char* text;
        const char* replacement;
        int capacity;
        const char* result;
    };
    const TCase cases[] = {
        {"CQ # DE", "W1AW", 40, "CQ W1AW DE"},
        {"CQ CQ DE", "W1AW", 40, "CQ CQ DE"},   // no macro: unchanged
        {"#", "W1AW", 40, "W1AW"},              // nothing but the macro
        {"###", "W1AW", 40, "W1AW"},
        {"# TU", "W1AW", 40, "W1AW TU"},
        {"TU #", "W1AW", 40, "TU W1AW"},
        {"#TU#", "K1", 40, "K1TUK1"},
        {"A##B", "K1", 40, "AK1B"},                  // a run of macros is one separator
        {"A # B", "K#1", 40, "A K 1 B"},             // no macro smuggled in by the station
        {"GE # UR RST #", "OM", 10, "GE OM UR R"},   // cut at the capacity
        {"TU #", nullptr, 40, "TU "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[64];
        std::memset(buffer, '*', sizeof buffer);
        SubstituteMacro(c.text, '#', c.replacement, buffer, c.capacity);
        EXPECT_STREQ(buffer, c.result);
        // Only the byte after the terminator slot is compared with the '*' fill.
        EXPECT_EQ(buffer[c.capacity + 1], '*');
    }
}

TEST(OrderComPorts, KeepsComPortsInNumericOrder)
{
    struct TCase {
        std::vector<std::string> list;
        std::vector<std::string> ordered;
    };
    // Names are upper-cased, and entries that are not COM ports, and duplicates, are dropped
    // before a numeric sort. COM255, the leading-zero COM01 and a bare COM are rejected, while
    // COM0 and COM254 pass.
    const TCase cases[] = {
        {{"com2", "COM10", "LPT1"}, {"COM2", "COM10"}},
        {{"COM3", "COM3", "COM1"}, {"COM1", "COM3"}},
        {{"COM0", "COM254", "COM255", "COM01", "COM"}, {"COM0", "COM254"}},
        {{}, {}},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> list = c.list;
        OrderComPorts(list);
        EXPECT_EQ(list, c.ordered);
    }
}

// SameText ignores case but compares whole strings, so COM1 does not match COM10. Trim removes
// blanks, tabs and line ends from both sides and turns blanks-only text into an empty string.
TEST(TextCompare, IgnoresCaseAndTrimsBlanks)
{
    EXPECT_TRUE(SameText("Bandlimit", "BANDLIMIT"));
    EXPECT_FALSE(SameText("COM1", "COM10"));
    EXPECT_EQ(UpperCase("w1aw/p"), "W1AW/P");
    EXPECT_EQ(Trim(" \t14.030.000\r\n"), "14.030.000");
    EXPECT_EQ(Trim("   "), "");
}

}   // namespace
