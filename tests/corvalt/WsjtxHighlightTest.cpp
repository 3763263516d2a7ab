// Calls worked before highlighted in WSJT-X's band activity: the decoded call, the answer
// for the band and mode WSJT-X is on, and Highlight Callsign as WSJT-X reads it (Qt's
// QDataStream with its QColor).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactLog.h"
#include "OtherProgramContact.h"
#include "WsjtxHighlightReader.h"
#include "WsjtxHighlighter.h"
#include "WsjtxSender.h"

namespace {

using wsjtx::ReadHighlight;
using wsjtx::THighlight;

TWsjtxHeard Heard(const QByteArray& bytes)
{
    TLoggerDatagram datagram =
        ReadLoggerDatagram(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    EXPECT_EQ(datagram.Kind, TDatagramKind::Heard);
    datagram.Heard.From = {0x7f000001, 50000};
    return datagram.Heard;
}

TEST(WsjtxHighlight, TheDecodedStationIsTheOneTransmitting)
{
    // The call returned is the one transmitting: the call after CQ, CQ DX, CQ POTA or QRZ, or the
    // second of two calls, with any angle brackets stripped; "<...>" and text with no call give an
    // empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"CQ K1ABC FN42", "K1ABC"},
        {"CQ DX K1ABC FN42", "K1ABC"},
        {"CQ POTA K1ABC", "K1ABC"},
        {"QRZ VE3/K1ABC", "VE3/K1ABC"},
        {"W9XYZ K1ABC -12", "K1ABC"},
        {"W9XYZ K1ABC RR73", "K1ABC"},
        {"<PJ4/K1ABC> W9XYZ R-03", "W9XYZ"},
        {"W9XYZ <PJ4/K1ABC> 73", "PJ4/K1ABC"},
        {"W9XYZ <...> 73", ""},
        {"TNX 73 GL", ""},
        {"CQ", ""},
        {"", ""},
    };
    for (const auto& [message, call] : cases)
        EXPECT_EQ(DecodedCall(message), call) << message;
}

TEST(WsjtxHighlight, StatusAndDecodeAreRead)
{
    // Schema 2 with the id JTDX checks that the older layout is read as well.
    const TWsjtxHeard status = Heard(wsjtx::Status("JTDX", 7074000, "FT8", 2));
    EXPECT_TRUE(status.IsStatus);
    EXPECT_EQ(status.Id, "JTDX");
    EXPECT_EQ(status.Schema, 2u);
    EXPECT_EQ(status.DialFrequencyHz, 7074000u);
    EXPECT_EQ(status.Mode, "FT8");
    const TWsjtxHeard decode = Heard(wsjtx::Decode("WSJT-X", "CQ K1ABC FN42"));
    EXPECT_FALSE(decode.IsStatus);
    EXPECT_EQ(decode.DecodedText, "CQ K1ABC FN42");
}

TEST(WsjtxHighlight, HighlightCallsignIsWhatWsjtxReads)
{
    const TRgb grey{0x80, 0x80, 0x80}, white{0xff, 0xff, 0xff};
    const THighlight set = ReadHighlight(WsjtxHighlightMessage(3, "WSJT-X", "K1ABC", &grey, &white));
    EXPECT_EQ(set.magic, wsjtx::Magic);
    EXPECT_EQ(set.schema, 3u);
    EXPECT_EQ(set.type, 13u);
    EXPECT_EQ(set.id, "WSJT-X");
    EXPECT_EQ(set.call, "K1ABC");
    EXPECT_EQ(set.background, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(set.foreground, QColor(Qt::white));
    EXPECT_FALSE(set.last) << "every line of the call";
    // Null colours are written so that they read back as invalid QColors.
    const THighlight cleared = ReadHighlight(WsjtxHighlightMessage(2, "JTDX", "K1ABC", nullptr, nullptr));
    EXPECT_EQ(cleared.schema, 2u);
    EXPECT_FALSE(cleared.background.isValid());
    EXPECT_FALSE(cleared.foreground.isValid());
}

TEST(WsjtxHighlight, WorkedCallsAreToldInTheirColoursAndAgainWhenTheAnswerChanges)
{
    TContactLog log;
    // K1ABC is logged on 14074 FT8 and W9XYZ on 7074 FT8.
    log.Add("2026-12-15:14074:FT8:100:0905:K1ABC:-10:-12:0907:N/A:N/A:N/A");
    log.Add("2026-12-16:7074:FT8:100:1200:W9XYZ:-05:-08:1201:N/A:N/A:N/A");
    std::vector<THighlight> sent;
    // Each datagram the highlighter sends is decoded and kept for the checks below.
    TWsjtxHighlighter highlighter(log, [&](const TUdpPeer& to, const std::string& datagram) {
        EXPECT_EQ(to, (TUdpPeer{0x7f000001, 50000}));
        sent.push_back(ReadHighlight(datagram));
    });
    // The first argument sets the dupe colours, red with black text; the second cannot be read, so
    // the worked colour keeps its default of 0x87,0xce,0xfa.
    highlighter.SetColors("#FF0000,#000000", "not a colour");
    // Returns what was sent so far and empties the list.
    const auto take = [&] { return std::exchange(sent, {}); };
    const QColor dupe(Qt::red), worked(0x87, 0xce, 0xfa);

    // On 14074 FT8, K1ABC is a dupe and W9XYZ, logged only on 7074, counts as worked; G4NEW is not
    // in the log, so nothing is sent for it.
    highlighter.Hear(Heard(wsjtx::Status("WSJT-X", 14074000, "FT8")));
    highlighter.Hear(Heard(wsjtx::Decode("WSJT-X", "CQ K1ABC FN42")));
    highlighter.Hear(Heard(wsjtx::Decode("WSJT-X", "K1ABC W9XYZ -12")));
    highlighter.Hear(Heard(wsjtx::Decode("WSJT-X", "CQ G4NEW IO91")));
    std::vector<THighlight> told = take();
    ASSERT_EQ(told.size(), 2u) << "a new call is left as WSJT-X shows it";
    EXPECT_EQ(told[0].call, "K1ABC");
    EXPECT_EQ(told[0].background, dupe);
    EXPECT_EQ(told[1].call, "W9XYZ");
    EXPECT_EQ(told[1].background, worked) << "the default stays for a colour that cannot be read";

    // This decode names K1ABC again, and its answer has not changed, so nothing new goes out.
    highlighter.Hear(Heard(wsjtx::Decode("WSJT-X", "W9XYZ K1ABC RR73")));
    EXPECT_TRUE(take().empty()) << "told once while the answer stays";

    log.Add("2026-12-17:14074:FT8:100:0150:W9XYZ:-05:-08:0151:N/A:N/A:N/A");
    // After the log changes, only calls whose answer changed are sent again: W9XYZ, now logged on
    // 14074, becomes a dupe, while K1ABC is unchanged and is not resent.
    highlighter.LogChanged();
    told = take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].call, "W9XYZ");
    EXPECT_EQ(told[0].background, dupe) << "the worked colours give way when a new log makes it a dupe";

    // On 7074, K1ABC drops from dupe to worked, while W9XYZ, logged on 7074 as well, stays a dupe
    // and is not resent.
    highlighter.Hear(Heard(wsjtx::Status("WSJT-X", 7074000, "FT8")));
    told = take();
    ASSERT_EQ(told.size(), 1u) << "on 40m W9XYZ is still a dupe";
    EXPECT_EQ(told[0].call, "K1ABC");
    EXPECT_EQ(told[0].background, worked);
}

}   // namespace
