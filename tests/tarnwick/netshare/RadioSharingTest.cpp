// The radio shared on the network: Hamlib's rigctl (NET rigctl) and raw sockets against the
// driver's control port, with the driver connected to the simulated K3 through the entry points.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include <velmora/Files.h>

#include "../DriverTestSupport.h"
#include "DriverLibrary.h"
#include "NetClients.h"
#include "Tarnwick.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

class RadioSharing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        messages = new platform::TMessageRecorder;
        sim = new TSimulatedRadio;
        sim->Do("set keyspeed 40");
        radioEvent = new TTestEvent;
        CONNECTRADIO(sim->PortName().c_str(), radioEvent->handle, K3Line, 1);
        SETRADIOSHARING(1, "127.0.0.1", 0, &port, 1);
    }
    static void TearDownTestSuite()
    {
        int32_t closed = -1;
        SETRADIOSHARING(0, "", 0, &closed, 1);
        std::string folder = TDriverLibrary::Instance().LibraryFolder();
        DISCONNECTRADIO(1);
        platform::RemoveFile(folder + "/K3_Restart.rst");
        delete radioEvent;
        delete sim;
        delete messages;
    }
    void SetUp() override
    {
        if (!RigctlInstalled())
            GTEST_SKIP() << "Hamlib's rigctl is not installed (scripts/install-packages installs libhamlib-utils)";
        ASSERT_GT(port, 0);
    }
    // The simulator's field, without the "ok ".
    static std::string Sim(const std::string& field)
    {
        std::string answer = sim->Control("get " + field);
        return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : answer;
    }
    static std::string RadioFrequency()
    {
        int32_t hz = 0;
        GETFREQUENCY(&hz, 1);
        return std::to_string(hz);
    }

    static platform::TMessageRecorder* messages;
    static TSimulatedRadio* sim;
    static TTestEvent* radioEvent;
    static int32_t port;
};

platform::TMessageRecorder* RadioSharing::messages = nullptr;
TSimulatedRadio* RadioSharing::sim = nullptr;
TTestEvent* RadioSharing::radioEvent = nullptr;
int32_t RadioSharing::port = 0;

TEST_F(RadioSharing, RigctlCommandsAgainstTheRadio)
{
    struct TCase {
        std::string commands;   // rigctl's command line
        std::string printed;    // what rigctl prints
        std::string field, value;   // then the simulated radio shows this ("" nothing to check)
    };
    const TCase cases[] = {
        {"F 7030000", "", "vfoa", "7030000"},
        {"f", "7030000\n", "", ""},
        {"M CW 500", "", "mode", "CW"},
        {"m", "CW\n500\n", "bw", "50"},
        {"M USB 2400 m", "USB\n2400\n", "mode", "USB"},
        {"M PKTUSB 2400 m", "PKTUSB\n2400\n", "mode", "DATA"},
        {"M RTTY 500 m", "RTTY\n500\n", "datamode", "2"},
        {"M PKTLSB 2400 m", "PKTLSB\n2400\n", "mode", "DATA-REV"},
        {"M RTTYR 500 m", "RTTYR\n500\n", "datamode", "2"},
        {"M CWR 500 m", "CWR\n500\n", "mode", "CW-REV"},
        {"M AM 6000 m", "AM\n6000\n", "mode", "AM"},
        {"M FM -1 m", "FM\n6000\n", "mode", "FM"},
        {"M LSB 2700 m", "LSB\n2700\n", "mode", "LSB"},
        {"I 7032000 i", "7032000\n", "vfob", "7032000"},
        {"S 1 VFOB s", "1\nVFOB\n", "split", "1"},
        {"S 0 VFOA s", "0\nVFOA\n", "split", "0"},
        {"v", "VFOA\n", "", ""},
        {"L KEYSPD 30 l KEYSPD", "30\n", "keyspeed", "30"},
        {"L RFPOWER 0.5 l RFPOWER", "0.500000\n", "power", "50"},
        {"L AF 0.4 l AF", "0.400000\n", "afgain", "102"},
        {"J 150 j", "150\n", "offset", "150"},
        {"Z -200 z", "-200\n", "offset", "-200"},
        {"U RIT 1 u RIT", "1\n", "rit", "1"},
        {"U RIT 0 u RIT", "0\n", "rit", "0"},
        {"T 1 t T 0 t", "1\n0\n", "", ""},
        {"_", "Elecraft K3\n\n", "", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Rigctl(port, c.commands), c.printed) << c.commands;
        if (!c.field.empty()) {
            EXPECT_EQ(Sim(c.field), c.value) << c.commands;
        }
    }
}

} // namespace
