// WSJT-X itself (Debian's wsjtx) beside the station, its UDP server pointed at Corvalt's port
// for contacts from other programs: the operator types a DX call and grid, presses Log QSO and
// OK in WSJT-X's Log QSO dialog, and the contact is filed once in the default log and reaches
// Hollisk over the serial I/O log cable. WSJT-X sends two datagrams for it (QSO Logged and
// Logged ADIF); one contact must come of them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "LoopbackPorts.h"
#include "StationFixture.h"
#include "WsjtxProgram.h"

using namespace std::chrono_literals;

namespace {

class Wsjtx : public ::testing::Test {
protected:
    void SetUp() override
    {
        wsjtxPath = FindOnPath("wsjtx");
        if (wsjtxPath.empty())
            GTEST_SKIP() << "WSJT-X is not installed (scripts/install-packages installs wsjtx)";
        ASSERT_TRUE(desktop.Ready()) << desktop.Problem();
        ASSERT_TRUE(SeedStation(station, runtime));
        // Contacts from other programs wanted, on a port of the test's own.
        std::vector<std::string> restart = station.ReadLines("Velmora_RESTART.txt");
        std::erase_if(restart, [](const std::string& line) { return line.rfind("END_OF_RESTART_FILE", 0) == 0; });
        restart.push_back("WANTS_LOGGER_UDP=YES");
        restart.push_back("END_OF_RESTART_FILE=YES");
        station.WriteLines("Velmora_RESTART.txt", restart);
        std::vector<std::string> ini = station.ReadLines("Velmora_INI.txt");
        ini.push_back("LOGGER_UDP_PORT=" + std::to_string(loggerPort));
        station.WriteLines("Velmora_INI.txt", ini);
        sim = std::make_unique<velmora::test::TSimFixture>();
        cable = std::make_unique<TNullModem>(sim->PortsDir(), "COM2", "COM3");
        ASSERT_TRUE(cable->Ready());
        ::setenv("VELMORA_PORTS", sim->PortsDir().c_str(), 1);
    }

    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    std::string DefaultLog() const { return station.Read("Logs/Velmora_DEFAULTLOG.txt"); }
    std::string HolliskLog() const { return station.Read("SioLogs/Hollisk_DEFAULTLOG.txt"); }

    std::string wsjtxPath;
    TDesktop desktop;
    TTempFolder station;
    std::string runtime = station.Path + "run";
    int loggerPort = velmora::test::FreeLoopbackPort(SOCK_DGRAM);
    std::unique_ptr<velmora::test::TSimFixture> sim;
    std::unique_ptr<TNullModem> cable;
};

TEST_F(Wsjtx, AContactLoggedInWsjtxIsFiledOnceAndReachesHollisk)
{
    TProgramProcess hollisk(station.Path + "Hollisk");
    ASSERT_TRUE(hollisk.Start());
    ASSERT_FALSE(desktop.WaitForWindow(ReceiverWindow).empty()) << "Hollisk did not come up";
    TProgramProcess corvalt(station.Path + "Corvalt");
    ASSERT_TRUE(corvalt.Start());
    // As the operator sets it up for this: no rig control, its UDP server on the logger's port.
    TWsjtxProgram wsjtx(wsjtxPath, "Rig=None\nUDPServer=127.0.0.1\nUDPServerPort=" + std::to_string(loggerPort) + "\n");
    ASSERT_TRUE(wsjtx.Start());

    // Everything of the last session resumed: the radio, the serial I/O log, the contacts port.
    const std::string dialog = desktop.WaitForWindow(ResumeDialog);
    ASSERT_FALSE(dialog.empty()) << "the resume dialog did not come up";
    ASSERT_TRUE(desktop.Keys(dialog, {"Return"}));
    ASSERT_TRUE(WaitUntil([&] { return velmora::test::UdpPortHeld(loggerPort); }, Deadline))
        << "Corvalt does not take contacts";

    const std::string window = desktop.WaitForWindow(wsjtx.MainWindow());
    ASSERT_FALSE(window.empty()) << "WSJT-X did not come up";
    // F4 clears the DX call and grid and puts the caret in DX Call; Tab goes on to DX Grid;
    // Alt+Q is Log QSO's shortcut.
    ASSERT_TRUE(desktop.Keys(window, {"F4"}));
    ASSERT_TRUE(desktop.Type(window, "K1ABC"));
    ASSERT_TRUE(desktop.Keys(window, {"Tab"}));
    ASSERT_TRUE(desktop.Type(window, "FN42"));
    ASSERT_TRUE(desktop.Keys(window, {"alt+q"}));
    const std::string logQso = desktop.WaitForWindow(wsjtx.LogQsoDialog());
    ASSERT_FALSE(logQso.empty()) << "WSJT-X's Log QSO dialog did not come up";
    // OK is the dialog's default button.
    ASSERT_TRUE(desktop.Keys(logQso, {"Return"}));
    ASSERT_TRUE(WaitUntil([&] { return wsjtx.Adif().find("<call:5>K1ABC") != std::string::npos; }, Deadline))
        << "WSJT-X logged nothing itself";

    ASSERT_TRUE(WaitUntil([&] { return !DefaultLog().empty() && !HolliskLog().empty(); }, Deadline))
        << "the contact reached " << (DefaultLog().empty() ? "neither log" : "the default log only");
    const std::vector<std::string> logged = Lines(DefaultLog());
    ASSERT_EQ(logged.size(), 1u) << "one contact from WSJT-X's two datagrams: " << DefaultLog();
    const std::vector<std::string> fields = Fields(logged[0]);
    ASSERT_EQ(fields.size(), 12u) << logged[0];
    EXPECT_EQ(fields[1], "14075") << "what WSJT-X logs: its dial frequency and the 1500 Hz audio offset";
    EXPECT_EQ(fields[2], "FT8");
    EXPECT_EQ(fields[5], "K1ABC");
    EXPECT_EQ(fields[9], "FN42");
    EXPECT_TRUE(WaitUntil([&] { return Lines(HolliskLog()).size() == 1; }, Deadline)) << HolliskLog();
    EXPECT_EQ(Fields(Lines(HolliskLog()).at(0)), fields) << "Hollisk filed " << HolliskLog();
    EXPECT_EQ(Lines(DefaultLog()).size(), 1u) << "filed again later: " << DefaultLog();
    EXPECT_TRUE(corvalt.Running());
}

}   // namespace
