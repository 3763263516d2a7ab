// The host's line settings text, the port description, and the bytes of a command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ElecraftRadio.h"

using namespace tarnwick;

namespace {

TEST(PortSettings, FieldsAndTheirFallbacks)
{
    struct {
        const char* text;
        int model, baud, dataBits, stopBits, parity;
        bool rts, dtr;
        const char* why;
    } cases[] = {
        {"K3,x,38400,8,1,NONE,x,PRPD", ModelK3, 38400, 8, 0, 0, false, false, "both lines off"},
        {"K2,x,4800,8,1,NONE", ModelK2, 4800, 8, 2, 0, true, true, "4800 baud always gets two stop bits"},
        {"k3,x,4800", ModelK3, 4800, 8, 2, 2, true, true, "case ignored; parity even by default"},
        {"K3,x,9600,7,1.5,odd,x,PRND", ModelK3, 9600, 7, 1, 1, false, true, "seven bits, 1.5 stop"},
        {"K3,,x,,9600,,7", ModelK3, 9600, 7, 0, 2, true, true, "empty fields are skipped, later ones move up"},
        {"K3,x,19200,5,2,SPACE,x,NRND", ModelK3, 19200, 5, 2, 4, true, true, "two stop bits, space"},
        {"KX3,x,38400,9,3,MARK", ModelUnknown, 38400, 8, 0, 3, true, true, "unknown model and values"},
        {"", ModelUnknown, 0, 8, 0, 2, true, true, "nothing given"},
    };
    for (auto& c : cases) {
        TPortSettings line = TPortSettings::Parse(c.text);
        EXPECT_EQ(line.model, c.model) << c.why;
        EXPECT_EQ(line.baud, c.baud) << c.why;
        EXPECT_EQ(line.dataBits, c.dataBits) << c.why;
        EXPECT_EQ(line.stopBits, c.stopBits) << c.why;
        EXPECT_EQ(line.parity, c.parity) << c.why;
        EXPECT_EQ(line.rtsOn, c.rts) << c.why;
        EXPECT_EQ(line.dtrOn, c.dtr) << c.why;
    }
}

// The length passed is the most characters written, with a terminator after them. With 10 the text
// is cut to "COM1, 3840", and the x fill in the 11-byte buffer shows the terminator lands in its
// last byte.
TEST(PortSettings, DescriptionIsCutToTheCallersLength)
{
    TElecraftRadio radio("K3,x,38400,8,1,NONE,x,PRPD", "COM1");
    char buffer[80];
    radio.GetPortDescription(buffer, 79);
    EXPECT_STREQ(buffer, "COM1, 38400 Baud, 8 Databits, 1 Stopbit, No parity");
    char small[11];
    std::memset(small, 'x', sizeof small);
    radio.GetPortDescription(small, 10);
    EXPECT_STREQ(small, "COM1, 3840");

    // Port names are cut to six characters, and this 4800 baud line shows two stop bits although
    // the text asks for one.
    TElecraftRadio k2("K2,x,4800,7,1,EVEN", "COM12345");
    k2.GetPortDescription(buffer, 79);
    EXPECT_STREQ(buffer, "COM123, 4800 Baud, 7 Databits, 2 Stopbits, Even parity");
}

// PrepareCommand keeps everything up to and including the first semicolon, or 41 characters if
// none comes first. A NUL byte inside is sent as the character 0.
TEST(CommandBytes, UpToTheFirstSemicolonOrFortyOneCharacters)
{
    struct {
        std::string text;
        std::string sent;
    } cases[] = {
        {"FA;", "FA;"},
        {"KY TEST;garbage", "KY TEST;"},
        {std::string(50, 'A'), std::string(41, 'A')},
        {std::string(40, 'A') + ";", std::string(40, 'A') + ";"},
        {std::string("MD\0;", 4), "MD0;"},
    };
    for (auto& c : cases) {
        char command[TElecraftRadio::CommandCapacity];
        // The copy is clamped to the buffer, so the 50-character case passes only as many bytes as
        // the buffer holds.
        int size = static_cast<int>(std::min(c.text.size(), sizeof command));
        std::memcpy(command, c.text.data(), static_cast<size_t>(size));
        int length = PrepareCommand(command, size);
        EXPECT_EQ(std::string(command, static_cast<size_t>(length)), c.sent);
    }
}

}   // namespace
