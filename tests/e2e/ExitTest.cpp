// The operator ends the program in the middle of everything: the radio connected, all three
// ports shared with clients attached and a request of each still unanswered, WSJT-X's
// contacts port open. File, Exit and the window manager's close both end it with exit code 0
// (no crash in the driver's threads or its static objects) and a fresh restart file, round
// after round. VELMORA_EXIT_ROUNDS sets the rounds (six in the suite, three of each way).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "Command.h"
#include "Desktop.h"
#include "NetClients.h"
#include "ProgramProcess.h"
#include "SeededStation.h"
#include "SimFixture.h"
#include "StationScreen.h"
#include "TempFolder.h"
#include "WaitUntil.h"

using namespace std::chrono_literals;
using tarnwick::test::FreePort;
using tarnwick::test::TRawClient;
using tarnwick::test::TUdpClient;

namespace {

constexpr auto Deadline = 60s;

int Rounds()
{
    const char* rounds = std::getenv("VELMORA_EXIT_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 6;
}

// The restart file's modification time, in nanoseconds; 0 when there is none.
long long Modified(const std::string& file)
{
    struct stat info { };
    return ::stat(file.c_str(), &info) == 0 ? info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec : 0;
}

class ProgramExit : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop.Ready())
            GTEST_SKIP() << "no X server for the station: " << desktop.Problem();
        ASSERT_TRUE(desktop.StartWindowManager()) << "a window manager is needed (Debian package openbox)";
        ASSERT_TRUE(SeedStation(station, runtime));
        // Every port wanted, each on a port of its own, so that runs beside this one never meet it.
        std::vector<std::string> restart = station.ReadLines("Velmora_RESTART.txt");
        std::erase_if(restart, [](const std::string& line) { return line.rfind("END_OF_RESTART_FILE", 0) == 0; });
        for (const char* wanted : {"WANTS_RADIO_SHARING", "WANTS_FLRIG_XMLRPC", "WANTS_CWDAEMON", "WANTS_LOGGER_UDP"})
            restart.push_back(std::string(wanted) + "=YES");
        restart.push_back("END_OF_RESTART_FILE=YES");
        station.WriteLines("Velmora_RESTART.txt", restart);
        std::vector<std::string> ini = station.ReadLines("Velmora_INI.txt");
        for (const char* key : {"SHARE_RADIO_PORT", "FLRIG_XMLRPC_PORT", "CWDAEMON_PORT", "LOGGER_UDP_PORT"}) {
            ports[key] = FreePort();
            ini.push_back(std::string(key) + "=" + std::to_string(ports[key]));
        }
        station.WriteLines("Velmora_INI.txt", ini);
        sim = std::make_unique<velmora::test::TSimFixture>();
        ::setenv("VELMORA_PORTS", sim->PortsDir().c_str(), 1);
    }

    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    // Started, the radio resumed and answering, and the Hamlib port taking clients.
    std::string StartConnected()
    {
        corvalt = std::make_unique<TProgramProcess>(station.Path + "Corvalt");
        EXPECT_TRUE(corvalt->Start());
        const std::string dialog = desktop.WaitForWindow(ResumeDialog);
        EXPECT_FALSE(dialog.empty()) << "the resume dialog did not come up";
        const size_t answered = sim->LogLines().size();
        EXPECT_TRUE(desktop.Keys(dialog, {"Return"}));
        EXPECT_TRUE(WaitUntil([&] { return sim->LogLines().size() > answered + 20; }, Deadline))
            << "the resumed radio did not connect";
        EXPECT_TRUE(WaitUntil([&] { return TRawClient(ports["SHARE_RADIO_PORT"]).connected; }, Deadline))
            << "the Hamlib port did not open";
        return desktop.WaitForWindow(MainWindow);
    }

    TDesktop desktop;
    TTempFolder station;
    std::string runtime = station.Path + "run";
    std::map<std::string, int> ports;
    std::unique_ptr<velmora::test::TSimFixture> sim;
    std::unique_ptr<TProgramProcess> corvalt;
};

TEST_F(ProgramExit, EndsCleanlyWithRadioPortsAndClientsRunning)
{
    const std::string restart = station.File("Velmora_RESTART.txt");
    for (int round = 0; round < Rounds(); ++round) {
        const bool fromMenu = round % 2 == 0;
        SCOPED_TRACE(std::string("round ") + std::to_string(round + 1) + (fromMenu ? ": File, Exit" : ": Alt+F4"));
        const std::string window = StartConnected();
        ASSERT_FALSE(window.empty());
        // Each kind of client attached, and a request of each sent as the operator ends it.
        TRawClient hamlib(ports["SHARE_RADIO_PORT"]);
        ASSERT_NE(hamlib.Ask("+f", 3).find("RPRT"), std::string::npos) << "the Hamlib port serves";
        TRawClient flrig(ports["FLRIG_XMLRPC_PORT"]);
        ASSERT_TRUE(flrig.connected) << "the flrig port is open";
        TUdpClient logger(ports["CWDAEMON_PORT"]);
        TUdpClient wsjtx(ports["LOGGER_UDP_PORT"]);
        const std::string body = "<methodCall><methodName>rig.get_vfo</methodName></methodCall>";
        flrig.Send("POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\n\r\n" + body);
        hamlib.Send("+F 14060000\n");
        logger.Send("e^");
        wsjtx.Send(std::string("\xad\xbc\xcb\xda\x00\x00\x00\x02\x00\x00\x00\x00", 12));
        const long long before = Modified(restart);
        if (fromMenu) {
            ASSERT_TRUE(desktop.Click(window, 19, 8));
            ASSERT_TRUE(desktop.Keys(window, {"Up", "Return"}));
        } else {
            ASSERT_TRUE(desktop.Keys(window, {"alt+F4"}));
        }
        ASSERT_EQ(corvalt->WaitForExit(Deadline), 0) << "the program ends with exit code 0, not a crash";
        EXPECT_GT(Modified(restart), before) << "the restart file was written at the exit";
        const std::string written = station.Read("Velmora_RESTART.txt");
        EXPECT_NE(written.find("WANTS_FLRIG_XMLRPC=YES\n"), std::string::npos) << written;
        EXPECT_NE(written.find("RADIO_COM_PORT=COM1\n"), std::string::npos) << written;
    }
}

}   // namespace
