// The line protocol on its own: how lines are read and answers written in the plain and
// extended forms, and what the radio's modes are called.
#include <gtest/gtest.h>

#include "HamlibProtocol.h"
#include "RigCapabilities.h"
#include "ReplyTable.h"

using namespace tarnwick;
using namespace tarnwick::netshare;

namespace {

// Each line is parsed and then answered with the given code and values. In the plain form, values
// go one per line, and an error or a set command gives "RPRT n". A leading '+' gives the extended
// form: the long command name with a colon, any arguments, labelled values and the RPRT code. A
// leading ';' or '|' uses that character instead of newline between the parts. An extended answer
// with an error drops its values. chk_vfo has its own form with no RPRT, and dump_state writes its
// raw text as given.
TEST(HamlibProtocol, LinesAndTheirAnswers)
{
    struct TCase {
        std::string line;
        TRigAnswer answer;
        std::string written;
    };
    const TCase cases[] = {
        {"f", {0, {"14250000"}, ""}, "14250000\n"},
        {"\\get_freq\r", {0, {"14250000"}, ""}, "14250000\n"},
        {"F 14250000", {}, "RPRT 0\n"},
        {"F 14250000", {-5, {}, ""}, "RPRT -5\n"},
        {"f", {-6, {}, ""}, "RPRT -6\n"},
        {"+f", {0, {"14250000"}, ""}, "get_freq:\nFrequency: 14250000\nRPRT 0\n"},
        {"+\\get_mode", {0, {"USB", "2400"}, ""}, "get_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n"},
        {";m", {0, {"USB", "2400"}, ""}, "get_mode:;Mode: USB;Passband: 2400;RPRT 0\n"},
        {"|\\set_mode USB 2400", {}, "set_mode: USB 2400|RPRT 0\n"},
        {"+ M  LSB   1800 ", {}, "set_mode: LSB 1800\nRPRT 0\n"},
        {"+l KEYSPD", {0, {"25"}, ""}, "get_level: KEYSPD\n25\nRPRT 0\n"},
        {"+s", {0, {"1", "VFOB"}, ""}, "get_split_vfo:\nSplit: 1\nTX VFO: VFOB\nRPRT 0\n"},
        {"+t", {-5, {"1"}, ""}, "get_ptt:\nRPRT -5\n"},
        {"\\chk_vfo", {0, {"0"}, ""}, "0\n"},
        {"+\\chk_vfo", {0, {"0"}, ""}, "ChkVFO: 0\n"},
        {"\\dump_state", {0, {}, "1\n2\ndone\n"}, "1\n2\ndone\n"},
        {"K", {-4, {}, ""}, "RPRT -4\n"},
        {"+\\no_such 1", {-4, {}, ""}, "no_such:\nRPRT -4\n"},
    };
    for (const TCase& c : cases) {
        TRigRequest request;
        // Every listed line, prefixed or not, has to parse before its answer is checked.
        ASSERT_TRUE(ParseRigLine(c.line, request)) << c.line;
        EXPECT_EQ(FormatRigAnswer(request, c.answer), c.written) << c.line;
    }
}

TEST(HamlibProtocol, CommandsArgumentsAndEmptyLines)
{
    TRigRequest request;
    // An empty or whitespace-only line gives no request at all.
    EXPECT_FALSE(ParseRigLine("", request));
    EXPECT_FALSE(ParseRigLine(" \r", request));

    // Send-morse takes the rest of the line as a single argument: inner spaces are kept and
    // trailing spaces are removed.
    ASSERT_TRUE(ParseRigLine("b CQ CQ DE N0CALL  ", request));
    EXPECT_EQ(request.command, TRigCommand::SendMorse);
    ASSERT_EQ(request.arguments.size(), 1u);
    EXPECT_EQ(request.arguments[0], "CQ CQ DE N0CALL") << "the rest of the line is the text";

    // "S" needs both the split flag and the TX VFO, so one value is flagged as missing arguments.
    // "M ?" asks for the mode list and needs nothing more.
    ASSERT_TRUE(ParseRigLine("S 1", request));
    EXPECT_TRUE(request.missingArguments);
    ASSERT_TRUE(ParseRigLine("M ?", request));
    EXPECT_FALSE(request.missingArguments) << "the list of modes needs no passband";
    ASSERT_TRUE(ParseRigLine("\\set_split_vfo 1 VFOB", request));
    EXPECT_EQ(request.command, TRigCommand::SetSplitVfo);
    EXPECT_EQ(request.arguments, (std::vector<std::string>{"1", "VFOB"}));
    // A single byte above the ASCII range is also a command: this one reads as GetPowerstat.
    ASSERT_TRUE(ParseRigLine(std::string("\x88"), request));
    EXPECT_EQ(request.command, TRigCommand::GetPowerstat);
    // After a backslash only long names are looked up, so "\F" is Unknown. Without one, "ff" reads
    // as GetFreq.
    ASSERT_TRUE(ParseRigLine("\\F 7000000", request));
    EXPECT_EQ(request.command, TRigCommand::Unknown) << "a short name is not a long one";
    ASSERT_TRUE(ParseRigLine("ff", request));
    EXPECT_EQ(request.command, TRigCommand::GetFreq);
}

TEST(HamlibProtocol, RadioModesUnderHamlibNames)
{
    struct TCase {
        int modeIndex;
        TDataMode dataMode;
        std::string name;
    };
    // HamlibModeOf picks the name from the radio's mode index and its data mode. FSK with FSK-D or
    // AFSK-A is RTTY, and any other data mode, including unread, is PKTUSB; FSR splits the same
    // way into RTTYR and PKTLSB. The reverse lookup is checked only for the mode index, because
    // RTTY and PKTUSB both map back to ModeFSK.
    const TCase cases[] = {
        {ModeUSB, DataModeUnread, "USB"},
        {ModeLSB, DataModeUnread, "LSB"},
        {ModeCW, DataModeUnread, "CW"},
        {ModeCWReverse, DataModeUnread, "CWR"},
        {ModeAM, DataModeUnread, "AM"},
        {ModeFM, DataModeUnread, "FM"},
        {ModeFSK, FskD, "RTTY"},
        {ModeFSK, AfskA, "RTTY"},
        {ModeFSK, DataA, "PKTUSB"},
        {ModeFSK, PskD, "PKTUSB"},
        {ModeFSK, DataModeUnread, "PKTUSB"},
        {ModeFSR, FskD, "RTTYR"},
        {ModeFSR, DataA, "PKTLSB"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(HamlibModeOf(c.modeIndex, c.dataMode).name, c.name) << c.modeIndex << " " << c.dataMode;
        const THamlibMode* mode = FindHamlibMode(c.name);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->modeIndex, c.modeIndex) << c.name;
    }
    // A name with no radio mode gives nullptr rather than a fallback mode.
    EXPECT_EQ(FindHamlibMode("WFM"), nullptr);
}

}   // namespace
