/*
 * Drives TCommPort through pseudo-terminals whose device paths are linked under COM names in a
 * TPortsFolder, so each test opens a port by name and checks what reaches the radio's end of the
 * line. The fixture links COM3 before every test and reads the device's line settings back with
 * tcgetattr from that end. Refused calls raise ECommError, and the tests compare its Code with the
 * number each case must give. Further tests cover listing the ports folder, making it when absent,
 * and reading RTS and DTR from a four-letter code.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <termios.h>

#include "CommPort.h"
#include "PseudoTerminal.h"
#include "WaitUntil.h"

namespace {

// Members are destroyed in reverse order, so the port goes before its pseudo-terminal and the
// ports folder.
struct TCommPortTest : testing::Test {
    TPortsFolder ports;
    std::unique_ptr<TPseudoTerminal> radio = std::make_unique<TPseudoTerminal>();
    // Held by pointer: the port's destructor may raise, which a test fixture's may not.
    std::unique_ptr<TCommPort> portObject = std::make_unique<TCommPort>();
    // A reference for shorter calls; portObject keeps the ownership, while radio may be replaced
    // mid-test.
    TCommPort& port = *portObject;

    // SetUp runs before each test body, so every test starts with COM3 linked to radio's device.
    void SetUp() override { ports.Link("COM3", radio->DevicePath()); }

    void OpenCom3(uint32_t baud = 38400)
    {
        // After the baud come data bits, stop bits code, parity code, RTS on and DTR on, as the
        // table below names them; the defaults are 8, 0, 0, both lines on.
        port.Configure("COM3", baud, 8, 0, 0, true, true);
        port.Open();
    }

    // The line as the device holds it, read from the radio's end of the cable.
    termios Line() const
    {
        termios line{};
        EXPECT_EQ(tcgetattr(radio->RadioEnd(), &line), 0);
        return line;
    }

    // Returns the code of the ECommError the call raised, or 0 when it returned normally; any
    // other exception passes through.
    template <class TCall> static uint8_t CodeOf(TCall call)
    {
        try {
            call();
        } catch (const ECommError& error) {
            return error.Code;
        }
        return 0;
    }
};

TEST_F(TCommPortTest, LineSettingsReachTheDeviceAndTheFoundStateComesBack)
{
    // The line as found before any open, compared after each Close to check the port puts back the
    // speed and flags it found.
    const termios found = Line();
    struct TCase {
        uint32_t baud;
        uint8_t dataBits, stopBits, parity;
        bool rtsOn, dtrOn;
        speed_t speed;
        bool twoStopBits;
    };
    // Stop bits are codes: 0 means one stop bit and 2 means two. termios only has CSTOPB on or
    // off, so code 1 must also set it.
    const TCase cases[] = {
        {4800, 8, 0, 0, false, false, B4800, false},
        {9600, 7, 2, 2, true, true, B9600, true},
        {38400, 7, 1, 1, true, false, B38400, true},   // one and a half stop bits: the nearest is two
        {115200, 8, 0, 4, false, true, B115200, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.baud);
        port.Configure("COM3", c.baud, c.dataBits, c.stopBits, c.parity, c.rtsOn, c.dtrOn);
        port.Open();
        EXPECT_EQ(port.Baud(), c.baud);
        EXPECT_EQ(port.DataBits(), c.dataBits);
        EXPECT_EQ(port.StopBits(), c.stopBits);
        EXPECT_EQ(port.Parity(), c.parity);
        EXPECT_EQ(port.RtsControl(), c.rtsOn ? 1 : 0);
        EXPECT_EQ(port.DtrControl(), c.dtrOn ? 1 : 0);
        termios line = Line();
        EXPECT_EQ(cfgetospeed(&line), c.speed);
        EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.twoStopBits);
        // A serial line is raw binary: no echo back to the radio, no line editing.
        EXPECT_EQ(line.c_lflag & (ECHO | ICANON | ISIG), 0u);
        EXPECT_EQ(line.c_iflag & (ICRNL | IXON), 0u);
        // Close must restore speed, local flags and input flags to their found state before the
        // next case opens again.
        port.Close();
        line = Line();
        EXPECT_EQ(cfgetospeed(&line), cfgetospeed(&found));
        EXPECT_EQ(line.c_lflag, found.c_lflag);
        EXPECT_EQ(line.c_iflag, found.c_iflag);
    }

    // A rate outside the classic list still goes to the driver, as Windows allowed.
    port.Configure("COM3", 14400, 8, 0, 0, true, true);
    port.Open();
    EXPECT_EQ(port.Baud(), 14400u);
    port.WriteText("FA;");
    EXPECT_EQ(radio->Receive(3), "FA;");
}

TEST_F(TCommPortTest, BytesFlowBothWaysWithTheZeroByteAfterAShortRead)
{
    OpenCom3();
    port.WriteText("FA;");
    uint8_t cr = 13;
    port.WriteData(&cr, 1);
    // A null pointer and an empty text send nothing, so the radio receives only the four bytes
    // written before them.
    port.WriteData(nullptr, 5);
    port.WriteText("");
    EXPECT_EQ(radio->Receive(4), "FA;\r");

    const std::string reply = "FA00014060000;";
    radio->Send(reply);
    // WaitUntil polls until the whole reply is queued; reading earlier could return a partial
    // count.
    ASSERT_TRUE(WaitUntil([&] { return port.BytesWaiting() == reply.size(); }));
    std::vector<char> buffer(64, '#');
    // Asking for 32 with 14 waiting returns 14 and writes a NUL at buffer[14]; buffer[15] still
    // '#' shows nothing further is touched.
    uint32_t count = port.ReadData(buffer.data(), 32);
    ASSERT_EQ(count, reply.size());
    EXPECT_EQ(std::string(buffer.data(), count), reply);
    EXPECT_EQ(buffer[count], '\0');
    EXPECT_EQ(buffer[count + 1], '#');

    // A read that gets all it asked for writes nothing beyond it.
    radio->Send("IF;");
    ASSERT_TRUE(WaitUntil([&] { return port.BytesWaiting() == 3; }));
    std::fill(buffer.begin(), buffer.end(), '#');
    // Three waiting and three asked for: no terminator is written, so byte 3 keeps its '#'.
    EXPECT_EQ(port.ReadData(buffer.data(), 3), 3u);
    EXPECT_EQ(std::string(buffer.data(), 4), "IF;#");

    // Nothing arriving: the read gives up after its time-out with an empty, terminated text.
    buffer[0] = '#';
    // With nothing waiting, the read returns 0 after its time-out and still writes the NUL at
    // buffer[0].
    EXPECT_EQ(port.ReadData(buffer.data(), 8), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(TCommPortTest, OpeningANameThatIsNoDeviceGivesCode8)
{
    ports.Link("COM7", "/dev/velmora-no-such-device");
    ports.AddFile("COM8");
    // Every name must give code 8: empty, unlinked COM4, a link to a missing device, a plain file,
    // and names with path parts that leave the ports folder or name a device path directly.
    const std::string names[] = {"", "COM4", "COM7", "COM8", "../COM3", "/dev/null", ".."};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TCommPort other;
        other.Configure(name, 9600, 8, 0, 0, false, false);
        EXPECT_EQ(CodeOf([&] { other.Open(); }), 8);
        EXPECT_FALSE(other.IsOpen());
    }
}

TEST_F(TCommPortTest, APortHeldByAnotherPortObjectGivesCode8)
{
    OpenCom3();
    TCommPort second;
    second.Configure("com3", 38400, 8, 0, 0, true, true);   // port names ignore case
    // A held device also reports EBUSY in OsError; once the first port closes, the same second
    // object opens.
    try {
        second.Open();
        FAIL() << "the second open succeeded";
    } catch (const ECommError& error) {
        EXPECT_EQ(error.Code, 8);
        EXPECT_EQ(error.OsError, static_cast<uint32_t>(EBUSY));
    }
    EXPECT_FALSE(second.IsOpen());
    port.Close();
    second.Open();
    EXPECT_TRUE(second.IsOpen());
}

TEST_F(TCommPortTest, OnlyTheFirstNineCharactersOfTheNameCount)
{
    // The link is the first nine characters of the configured name, yet PortName keeps the full
    // name.
    ports.Link("COM123456", radio->DevicePath());
    port.Configure("COM1234567XYZ", 9600, 8, 0, 0, false, false);
    port.Open();
    port.WriteText("ID;");
    EXPECT_EQ(radio->Receive(3), "ID;");
    EXPECT_EQ(port.PortName(), "COM1234567XYZ");
}

TEST_F(TCommPortTest, OpenAndCloseAreIdempotent)
{
    EXPECT_NO_THROW(port.Close());
    OpenCom3();
    // A second Open of an open port must not throw, and neither may Close of a closed one.
    EXPECT_NO_THROW(port.Open());
    EXPECT_TRUE(port.IsOpen());
    port.Close();
    EXPECT_NO_THROW(port.Close());
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(TCommPortTest, NameChangesFollowTheOpenState)
{
    OpenCom3();
    // Renaming an open port is refused with code 6, and the old name stays.
    EXPECT_EQ(CodeOf([&] { port.SetPortName("COM4"); }), 6);
    EXPECT_EQ(port.PortName(), "COM3");

    // Configure stores the new name for the next open without touching the open device.
    TPseudoTerminal other;
    ports.Link("COM4", other.DevicePath());
    port.Configure("COM4", 9600, 8, 0, 0, false, false);
    EXPECT_EQ(port.PortName(), "COM4");
    // Still writing to COM3: only the reopen follows the stored name to the other pseudo-terminal.
    port.WriteText("K3;");
    EXPECT_EQ(radio->Receive(3), "K3;");
    port.Close();
    port.Open();
    port.WriteText("K2;");
    EXPECT_EQ(other.Receive(3), "K2;");
}

TEST_F(TCommPortTest, ARefusedSettingKeepsTheOldOneAndThePortWorking)
{
    OpenCom3(9600);
    struct TCase {
        const char* what;
        void (*change)(TCommPort&);
        uint8_t code;
    };
    // Each refused setter has its own code: 1 for baud, 3 for stop bits, 4 for parity, 5 for data
    // bits. A Configure with one bad field keeps every field, its valid 4800 baud included, at the
    // old values.
    const TCase cases[] = {
        {"baud", [](TCommPort& p) { p.SetBaud(0); }, 1},
        {"stop bits", [](TCommPort& p) { p.SetStopBits(3); }, 3},
        {"parity", [](TCommPort& p) { p.SetParity(5); }, 4},
        {"data bits", [](TCommPort& p) { p.SetDataBits(9); }, 5},
        {"all at once", [](TCommPort& p) { p.Configure("COM3", 4800, 4, 0, 0, false, false); }, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // After each refusal the stored values, the device's speed and writing must all be as they
        // were at 9600, 8, 0, 0 with RTS on.
        EXPECT_EQ(CodeOf([&] { c.change(port); }), c.code);
        EXPECT_EQ(port.Baud(), 9600u);
        EXPECT_EQ(port.DataBits(), 8);
        EXPECT_EQ(port.StopBits(), 0);
        EXPECT_EQ(port.Parity(), 0);
        EXPECT_EQ(port.RtsControl(), 1);
        termios line = Line();
        EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));
        port.WriteText("FA;");
        EXPECT_EQ(radio->Receive(3), "FA;");
    }
    // A valid setting after the refusals still takes effect.
    port.SetParity(2);
    EXPECT_EQ(port.Parity(), 2);
}

TEST_F(TCommPortTest, SettingsOfAClosedPortWaitForTheNextOpen)
{
    OpenCom3(9600);
    port.Close();
    // On a closed port a setter only stores the value; the device keeps its old speed until the
    // next Open applies it.
    port.SetBaud(4800);
    termios line = Line();
    EXPECT_NE(cfgetospeed(&line), static_cast<speed_t>(B4800));
    port.Open();
    line = Line();
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B4800));
    port.Close();

    // A rate the device cannot take is only found out at the open, which then fails whole.
    port.SetBaud(0);
    EXPECT_EQ(port.Baud(), 0u);
    EXPECT_EQ(CodeOf([&] { port.Open(); }), 15);
    EXPECT_FALSE(port.IsOpen());
    port.SetBaud(4800);
    port.Open();
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(TCommPortTest, AClosedPortRefusesInputAndOutput)
{
    char buffer[8];
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"read", [&] { port.ReadData(buffer, sizeof buffer); }},
        {"write", [&] { port.WriteData("x", 1); }},
        {"write text", [&] { port.WriteText("x"); }},
        {"queue", [&] { port.BytesWaiting(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CodeOf(c.call), 7);
    }
}

TEST_F(TCommPortTest, ADeviceThatGoesAwayFailsEveryCallAndCanBeOpenedAgain)
{
    OpenCom3();
    // Hangup takes the device away under the open port. The queue query then gives 18, the read 10
    // and the write 9.
    radio->Hangup();
    char buffer[8];
    EXPECT_EQ(CodeOf([&] { port.BytesWaiting(); }), 18);
    EXPECT_EQ(CodeOf([&] { port.ReadData(buffer, sizeof buffer); }), 10);
    EXPECT_EQ(CodeOf([&] { port.WriteText("FA;"); }), 9);
    EXPECT_NO_THROW(port.Close());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(CodeOf([&] { port.Open(); }), 8);   // the cable is still out

    // Closing succeeded, so once a new pseudo-terminal is linked as COM3 the same object reopens.
    radio = std::make_unique<TPseudoTerminal>();
    ports.Link("COM3", radio->DevicePath());
    port.Open();
    port.WriteText("FA;");
    EXPECT_EQ(radio->Receive(3), "FA;");
}

TEST_F(TCommPortTest, ThePortListHoldsTheLiveEntriesOfThePortsFolder)
{
    TPseudoTerminal second;
    ports.Link("COM10", second.DevicePath());
    ports.Link("COM5", "/dev/velmora-no-such-device");
    ports.AddFile("README");
    std::vector<std::string> list = {"stale"};
    // The list is replaced, so "stale" is gone. The dangling COM5 link and the README file are
    // left out, and COM3 comes before COM10.
    EXPECT_EQ(ListSerialPorts(list), 2);
    EXPECT_EQ(list, (std::vector<std::string>{"COM3", "COM10"}));

    // A device that vanished drops out of the list.
    radio->Hangup();
    EXPECT_EQ(ListSerialPorts(list), 1);
    EXPECT_EQ(list, (std::vector<std::string>{"COM10"}));
}

// COM1 means the radio's adapter only: once its link is gone or dangles, the name is
// unavailable, never the machine's built-in port or another adapter.
TEST(SerialPortList, ANameWhoseDeviceIsGoneIsUnavailableNeverAnotherDevice)
{
    struct TCase {
        const char* why;
        std::function<void(TPortsFolder&, TPseudoTerminal&)> pull;
    };
    // The three ways the adapter behind COM1 can disappear: its device hangs up, its link is
    // removed, or both.
    const TCase cases[] = {
        {"adapter pulled, link dangles", [](TPortsFolder&, TPseudoTerminal& radio) { radio.Hangup(); }},
        {"link removed", [](TPortsFolder& ports, TPseudoTerminal&) { ports.Unlink("COM1"); }},
        {"both",
         [](TPortsFolder& ports, TPseudoTerminal& radio) {
             radio.Hangup();
             ports.Unlink("COM1");
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TPortsFolder ports;
        TPseudoTerminal radio;
        ports.Link("COM1", radio.DevicePath());
        c.pull(ports, radio);
        std::vector<std::string> list = {"stale"};
        // No names remain. COM1, COM2 and the lower-case com1 must then each fail with code 8.
        EXPECT_EQ(ListSerialPorts(list), 0);
        TCommPort port;
        for (const char* name : {"COM1", "COM2", "com1"}) {
            port.SetPortName(name);
            try {
                port.Open();
                ADD_FAILURE() << name << " opened";
                port.Close();
            } catch (const ECommError& error) {
                EXPECT_EQ(error.Code, 8) << name;
            }
        }
    }
}

TEST(SerialPortList, AMissingPortsFolderIsMadeWithALinkPerPortItLists)
{
    TPortsFolder parent;
    const std::string folder = parent.Path() + "/Ports";
    // VELMORA_PORTS chooses the folder ListSerialPorts reads; here it names a path that does not
    // exist yet.
    setenv("VELMORA_PORTS", folder.c_str(), 1);
    std::vector<std::string> list;
    const int count = ListSerialPorts(list);
    // The count depends on the machine's real serial devices. So only success is checked, plus the
    // folder, its .seen-devices file and a symbolic link for each listed name.
    ASSERT_GE(count, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::exists(folder + "/.seen-devices"));
    for (const std::string& name : list)
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/" + name)) << name;
}

TEST(SerialPortList, APortsFolderThatCannotBeReadGivesMinusOne)
{
    TPortsFolder ports;
    ports.AddFile("not-a-folder");
    setenv("VELMORA_PORTS", (ports.Path() + "/not-a-folder").c_str(), 1);
    std::vector<std::string> list = {"stale"};
    // A path that is a plain file gives -1 and an emptied list.
    EXPECT_EQ(ListSerialPorts(list), -1);
    EXPECT_TRUE(list.empty());
}

TEST(ControlLines, CodesNameBothLines)
{
    struct TCase {
        const char* code;
        bool rtsOn, dtrOn;
    };
    // In each pair P means off and N means on, RTS first and DTR second, and case is ignored; an
    // empty or unknown code sets both lines on.
    const TCase cases[] = {
        {"PRPD", false, false}, {"PRND", false, true}, {"NRND", true, true}, {"NRPD", true, false},
        {"nrpd", true, false},  {"", true, true},      {"XXXX", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Each flag starts at the opposite of the expected value, to show the helper wrote it
        // rather than left it.
        bool rts = !c.rtsOn, dtr = !c.dtrOn;
        ControlLinesFromCode(c.code, rts, dtr);
        EXPECT_EQ(rts, c.rtsOn);
        EXPECT_EQ(dtr, c.dtrOn);
    }
}

}   // namespace
