// cwdaemon's datagrams on their own: text, and the escape requests with and without values.
#include <gtest/gtest.h>

#include "CwDaemonProtocol.h"
#include "CwText.h"

using namespace tarnwick;
using namespace tarnwick::netshare;

namespace {

// A datagram that starts with ESC (0x1b) is a request, and its kind comes from the next character;
// any other datagram, including an empty one, is text passed on unchanged. Spaces and a trailing
// CR LF around a value are accepted ("2 28\r\n" gives speed 28). A speed of 61 or 3, a missing
// value or letters give Invalid, and PTT takes only 0 or 1. Requests 8 and h carry their rest as
// text, and an unknown letter or a lone ESC gives Unknown.
TEST(CwDaemonProtocol, DatagramsAndTheirRequests)
{
    const std::string esc = "\x1b";
    struct TCase {
        std::string datagram;
        TCwRequestKind kind;
        int value;
        std::string text;
    };
    const TCase cases[] = {
        {"cq test de n0call", TCwRequestKind::Text, 0, "cq test de n0call"},
        {"", TCwRequestKind::Text, 0, ""},
        {esc + "0", TCwRequestKind::Reset, 0, ""},
        {esc + "228", TCwRequestKind::Speed, 28, ""},
        {esc + "2 28\r\n", TCwRequestKind::Speed, 28, ""},
        {esc + "261", TCwRequestKind::Invalid, 0, ""},
        {esc + "23", TCwRequestKind::Invalid, 0, ""},
        {esc + "2", TCwRequestKind::Invalid, 0, ""},
        {esc + "2fast", TCwRequestKind::Invalid, 0, ""},
        {esc + "3800", TCwRequestKind::Tone, 800, ""},
        {esc + "4", TCwRequestKind::Abort, 0, ""},
        {esc + "5", TCwRequestKind::Exit, 0, ""},
        {esc + "7-10", TCwRequestKind::Weight, -10, ""},
        {esc + "a1", TCwRequestKind::Ptt, 1, ""},
        {esc + "a0", TCwRequestKind::Ptt, 0, ""},
        {esc + "a2", TCwRequestKind::Invalid, 0, ""},
        {esc + "c5", TCwRequestKind::Tune, 5, ""},
        {esc + "8ttyS0", TCwRequestKind::Device, 0, "ttyS0"},
        {esc + "h1234", TCwRequestKind::ReplyWhenKeyed, 0, "1234"},
        {esc + "h", TCwRequestKind::ReplyWhenKeyed, 0, ""},
        {esc + "z", TCwRequestKind::Unknown, 0, ""},
        {esc, TCwRequestKind::Unknown, 0, ""},
    };
    for (const TCase& c : cases) {
        TCwRequest request = ReadCwDatagram(c.datagram);
        EXPECT_EQ(request.kind, c.kind) << c.datagram;
        EXPECT_EQ(request.value, c.value) << c.datagram;
        EXPECT_EQ(request.text, c.text) << c.datagram;
    }
}

TEST(CwDaemonProtocol, TextReachesTheKeyerWithoutWhatActsOnIt)
{
    // Letters are upper-cased. ';', '@', '<', '>' and '~' are dropped, tab, CR and LF each become
    // a space, and the punctuation in the last case passes through unchanged.
    EXPECT_EQ(KeyerText("cq test de n0call"), "CQ TEST DE N0CALL");
    EXPECT_EQ(KeyerText("5nn;KS050;@<>~tu"), "5NNKS050TU") << "';' could end KY and start another command";
    EXPECT_EQ(KeyerText("a\tb\r\n"), "A B  ");
    EXPECT_EQ(KeyerText("?/=+-().,'\"!"), "?/=+-().,'\"!");
}

}   // namespace
