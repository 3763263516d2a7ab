// The flrig and cwdaemon ports with the programs operators point at them, as Debian ships them:
// Hamlib's FLRig model (rigctl -m 4, what WSJT-X, JTDX, JS8Call and QLog use), rigctld on that
// model with NET rigctl clients behind it, fldigi and WSJT-X on a screen of their own, and tlf
// in a terminal; the driver connected to the simulated K3.
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Command.h"
#include "Desktop.h"
#include "DriverLibrary.h"
#include "FlrigAndCwDaemonSuite.h"
#include "NetClients.h"
#include "ProgramProcess.h"
#include "SimulatorReadings.h"
#include "Tarnwick.h"
#include "TempFolder.h"
#include "WsjtxProgram.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// What WSJT-X tells its UDP server in its Status message: the dial frequency and whether it
// transmits. Qt data-stream fields, big-endian: magic, schema, type (1), id, dial frequency,
// mode, DX call, report, Tx mode, Tx enabled, transmitting.
struct TWsjtxStatus {
    bool read = false;
    uint64_t dialHz = 0;
    bool transmitting = false;
};

TWsjtxStatus ReadWsjtxStatus(const std::string& datagram)
{
    size_t at = 0;
    const auto number = [&](size_t bytes) {
        uint64_t value = 0;
        for (size_t i = 0; i < bytes && at < datagram.size(); ++i)
            value = value << 8 | static_cast<uint8_t>(datagram[at++]);
        return value;
    };
    const auto skipText = [&] {
        const uint64_t length = number(4);
        at += length == 0xffffffff ? 0 : length;
    };
    TWsjtxStatus status;
    const bool magic = number(4) == 0xadbccbda;
    number(4);   // schema
    if (!magic || number(4) != 1)
        return status;
    skipText();   // id
    status.dialHz = number(8);
    for (int text = 0; text < 4; ++text)   // mode, DX call, report, Tx mode
        skipText();
    number(1);   // Tx enabled
    status.transmitting = number(1) != 0;
    status.read = at <= datagram.size();
    return status;
}

// A UDP port of 127.0.0.1 a test listens on, as a logger listens to WSJT-X.
class TUdpListener {
public:
    TUdpListener()
    {
        fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        port = velmora::test::BindToAnyLoopbackPort(fd);
    }
    ~TUdpListener() { close(fd); }
    TUdpListener(const TUdpListener&) = delete;
    TUdpListener& operator=(const TUdpListener&) = delete;

    // The datagrams that came until one satisfies `wanted` or the deadline passes.
    template <typename TWanted> bool WaitFor(TWanted wanted, std::chrono::milliseconds deadline)
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
            pollfd p{fd, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            if (poll(&p, 1, static_cast<int>(left)) <= 0)
                return false;
            char buffer[2048];
            const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
            if (count > 0 && wanted(std::string(buffer, static_cast<size_t>(count))))
                return true;
        }
        return false;
    }

    int port = 0;

private:
    int fd = -1;
};

class RealClients : public TFlrigAndCwDaemonSuite {
protected:
    static void SetUpTestSuite() { OpenPorts(); }
    static bool Installed(const char* program) { return access(program, X_OK) == 0; }

    struct TCase {
        std::string commands;       // rigctl's command line
        std::string printed;        // what rigctl prints
        std::string field, value;   // then the simulated radio shows this ("" nothing to check)
    };
    static void Expect(const TCase& c, const std::string& printed)
    {
        EXPECT_EQ(printed, c.printed) << c.commands;
        if (!c.field.empty()) {
            EXPECT_EQ(Sim(c.field), c.value) << c.commands;
        }
    }
};

// Each line is a rigctl of its own: it opens the radio (version, modes, widths, VFO, split),
// carries out the commands and closes its connection, as a program started by a script does.
TEST_F(RealClients, HamlibFlrigModelOpensTheRadioAndDrivesIt)
{
    if (!RigctlInstalled())
        GTEST_SKIP() << "Hamlib's rigctl is not installed (scripts/install-packages installs libhamlib-utils)";
    const TCase cases[] = {
        {"F 7030000", "", "vfoa", "7030000"},
        {"f", "7030000\n", "", ""},
        {"M CW 500", "", "mode", "CW"},
        {"m", "CW\n500\n", "bw", "50"},
        {"M USB 2400 m", "USB\n2400\n", "mode", "USB"},
        {"M PKTUSB 3000 m", "PKTUSB\n3000\n", "mode", "DATA"},
        {"M PKTLSB 3000 m", "PKTLSB\n3000\n", "mode", "DATA-REV"},
        {"M CWR 400 m", "CWR\n400\n", "mode", "CW-REV"},
        // flrig takes the narrowest of the radio's widths at or above the one asked for (a
        // rigctl of its own reads it back: one that set it answers from what it asked).
        {"M LSB 2700", "", "bw", "280"},
        {"m", "LSB\n2800\n", "mode", "LSB"},
        // rigctl keys and is gone: the radio transmits until it is told to stop, as under flrig.
        {"T 1", "", "ptt", "1"},
        {"t", "1\n", "ptt", "1"},
        {"T 0", "", "ptt", "0"},
        {"I 7032000 i", "7032000\n", "vfob", "7032000"},
        {"S 1 VFOB s", "1\nVFOB\n", "split", "1"},
        {"S 0 VFOA s", "0\nVFOA\n", "split", "0"},
    };
    for (const TCase& c : cases)
        Expect(c, Rigctl(flrigPort, c.commands, HamlibFlrig));
}

// rigctld on the FLRig model: the programs that speak only Hamlib's network protocol reach
// the radio through it.
TEST_F(RealClients, RigctldOnTheFlrigModelServesNetRigctlClients)
{
    if (!RigctlInstalled() || !Installed("/usr/bin/rigctld"))
        GTEST_SKIP()
            << "Hamlib's rigctl and rigctld are not installed (scripts/install-packages installs libhamlib-utils)";
    const int rigctldPort = FreePort();
    TProgramProcess rigctld("/usr/bin/rigctld",
                            {"-m", std::to_string(HamlibFlrig), "-r", "127.0.0.1:" + std::to_string(flrigPort), "-T",
                             "127.0.0.1", "-t", std::to_string(rigctldPort)});
    ASSERT_TRUE(rigctld.Start());
    ASSERT_TRUE(WaitUntil([&] { return TRawClient(rigctldPort).connected; }, 30s)) << "rigctld never listened";
    const TCase cases[] = {
        {"F 14074000 f", "14074000\n", "vfoa", "14074000"},
        {"M USB 3000 m", "USB\n3000\n", "mode", "USB"},
        {"T 1 t", "1\n", "ptt", "1"},
        {"T 0 t", "0\n", "ptt", "0"},
    };
    for (const TCase& c : cases)
        Expect(c, Rigctl(rigctldPort, c.commands));
}

// fldigi as flrig's client: it shows the radio's frequency and mode, and its QSY and its
// transmit and receive reach the radio. fldigi is driven, and read, through its own XML-RPC port.
TEST_F(RealClients, FldigiFollowsTheRadioAndItsQsyAndPttReachIt)
{
    const std::string fldigiPath = FindOnPath("fldigi");
    if (fldigiPath.empty())
        GTEST_SKIP() << "fldigi is not installed (scripts/install-packages installs it)";
    TDesktop desktop;
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem();
    TTempFolder home;
    home.Write("fldigi/fldigi_def.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FLDIGI_DEFS>\n"
                                        "<CLIENT_TO_FLRIG>1</CLIENT_TO_FLRIG>\n"
                                        "<FLRIG_IP_ADDRESS>127.0.0.1</FLRIG_IP_ADDRESS>\n<FLRIG_IP_PORT>" +
                                            std::to_string(flrigPort) + "</FLRIG_IP_PORT>\n</FLDIGI_DEFS>\n");
    sim->Do("set vfoa 14070000");
    sim->Do("mode USB");
    const int fldigiPort = FreePort();
    TProgramProcess fldigi(fldigiPath,
                           {"--config-dir", home.Path + "fldigi", "--xmlrpc-server-port", std::to_string(fldigiPort)});
    ASSERT_TRUE(fldigi.Start());
    const auto drive = [&](const std::string& steps) {
        return CommandOutput("timeout 120 python3 " VELMORA_SOURCE_DIR "/tests/tarnwick/netshare/fldigi_drive.py " +
                             std::to_string(fldigiPort) + " " + steps);
    };
    ASSERT_EQ(drive("up frequency=14070000 mode=USB"), "up=True\nfrequency=14070000\nmode=USB\n");
    // Turned at the radio: fldigi follows.
    sim->Do("set vfoa 14072500");
    EXPECT_EQ(drive("frequency=14072500"), "frequency=14072500\n");
    EXPECT_EQ(drive("qsy=14074000"), "qsy=sent\n");
    EXPECT_TRUE(WaitUntil([&] { return Sim("vfoa") == "14074000"; }, 30s)) << Sim("vfoa");
    EXPECT_EQ(drive("tx"), "tx=sent\n");
    EXPECT_TRUE(WaitUntil([&] { return Sim("ptt") == "1"; }, 30s));
    EXPECT_EQ(drive("rx"), "rx=sent\n");
    EXPECT_TRUE(WaitUntil([&] { return Sim("ptt") == "0"; }, 30s));
}

// WSJT-X with the radio's port as its rig, both ways the user guide gives: Hamlib's FLRig model
// on the flrig port and Hamlib NET rigctl on the Hamlib port. It shows the radio's frequency
// (its dial frequency, as its Status message tells its UDP server), follows the VFO knob, and
// its Tune button keys and unkeys the radio (PTT method CAT).
TEST_F(RealClients, WsjtxFollowsTheRadioAndKeysItThroughEitherPort)
{
    const std::string wsjtxPath = FindOnPath("wsjtx");
    if (wsjtxPath.empty())
        GTEST_SKIP() << "WSJT-X is not installed (scripts/install-packages installs wsjtx)";
    TDesktop desktop;
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem();
    int32_t hamlibPort = 0;
    SETRADIOSHARING(1, "127.0.0.1", 0, &hamlibPort, 1);
    ASSERT_GT(hamlibPort, 0);
    const struct {
        std::string rig;
        int port;
    } ways[] = {{"FLRig FLRig", flrigPort}, {"Hamlib NET rigctl", hamlibPort}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.rig);
        // Not WSJT-X's own 20 m FT8 frequency (14.074 MHz): it shows this only from the radio.
        sim->Do("set vfoa 14072000");
        TUdpListener logger;
        TWsjtxProgram wsjtx(wsjtxPath, "Rig=" + way.rig + "\nCATNetworkPort=127.0.0.1:" + std::to_string(way.port) +
                                           "\nPTTMethod=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1eTransceiverFactory::"
                                           "PTTMethod\\0\\0\\0\\0\\xfPTT_method_CAT\\0)\nUDPServer=127.0.0.1\n"
                                           "UDPServerPort=" +
                                           std::to_string(logger.port) + "\n");
        ASSERT_TRUE(wsjtx.Start());
        const auto dial = [&](uint64_t hz) {
            return [hz](const std::string& datagram) {
                const TWsjtxStatus status = ReadWsjtxStatus(datagram);
                return status.read && status.dialHz == hz;
            };
        };
        EXPECT_TRUE(logger.WaitFor(dial(14072000), 60s)) << "WSJT-X did not show the radio's frequency";
        sim->Do("set vfoa 14076000");
        EXPECT_TRUE(logger.WaitFor(dial(14076000), 30s)) << "WSJT-X did not follow the VFO knob";
        const std::string window = desktop.WaitForWindow(wsjtx.MainWindow());
        ASSERT_FALSE(window.empty()) << "WSJT-X did not come up";
        // Alt+T is its Tune button: pressed, it transmits; pressed again, it stops.
        ASSERT_TRUE(desktop.Keys(window, {"alt+t"}));
        EXPECT_TRUE(WaitUntil([&] { return Sim("ptt") == "1"; }, 30s)) << "Tune did not key the radio";
        ASSERT_TRUE(desktop.Keys(window, {"alt+t"}));
        EXPECT_TRUE(WaitUntil([&] { return Sim("ptt") == "0"; }, 30s)) << "the radio stayed keyed";
    }
    int32_t closed = 0;
    SETRADIOSHARING(0, "", 0, &closed, 1);
}

// tlf, as a contester runs it in a terminal (a tmux pane of its own here), keys its F1 message
// (its "qso" rules': CQ CQ DX DE % % K) at its configured speed through the cwdaemon port.
TEST_F(RealClients, TlfKeysItsMessageAtItsSpeedThroughTheCwDaemonPort)
{
    if (!Installed("/usr/bin/tlf") || !Installed("/usr/bin/tmux"))
        GTEST_SKIP() << "tlf and tmux are needed (scripts/install-packages installs them)";
    TTempFolder station;
    station.Write("logcfg.dat", "CALL=N0CALL\nCONTEST=qso\nLOGFILE=test.log\nNETKEYER\nNETKEYERHOST=127.0.0.1\n"
                                "NETKEYERPORT=" +
                                    std::to_string(cwPort) + "\nCWSPEED=24\n");
    // A tmux server of the test's own, gone with it.
    const std::string tmux = "tmux -L velmora-tlf-" + std::to_string(getpid()) + " ";
    const auto pane = [&] { return CommandOutput(tmux + "capture-pane -p -t tlf"); };
    CommandOutput(tmux + "new-session -d -s tlf -x 100 -y 30 -c " + station.Path + " 'tlf -n -r'");
    EXPECT_TRUE(WaitUntil([&] { return pane().find("Press any key") != std::string::npos; }, 30s)) << pane();
    CommandOutput(tmux + "send-keys -t tlf Enter");
    EXPECT_TRUE(WaitUntil([&] { return pane().find("Press any key") == std::string::npos; }, 30s)) << pane();
    const size_t from = sim->LogLines().size();
    CommandOutput(tmux + "send-keys -t tlf F1");
    EXPECT_TRUE(
        WaitUntil([&] { return KeyedSince(*sim, from).find("CQCQDXDEN0CALLN0CALLK") != std::string::npos; }, 60s))
        << KeyedSince(*sim, from) << "\n"
        << pane();
    EXPECT_EQ(Sim("keyspeed"), "24");
    CommandOutput(tmux + "kill-server");
}

}   // namespace
