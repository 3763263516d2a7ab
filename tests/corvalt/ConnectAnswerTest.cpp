// Connecting tells the operator whether the radio answered: a port with no radio on it, a
// radio that stays silent or a port another program holds is a failed connect with its
// reason, and nothing of it keeps running.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <velmora/Events.h>
#include <velmora/Messages.h>
#include <velmora/SerialDevice.h>

#include "PseudoTerminal.h"
#include "Radio.h"
#include "SimFixture.h"
#include "TempFolder.h"

namespace {

constexpr const char* RadioData = "K3,Tarnwick,38400,8,1,NONE,0,PRPD";

class ConnectAnswerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install.CopyFrom(VELMORA_STAGE_DIR);
        ASSERT_TRUE(std::filesystem::exists(DriverPath()));
        ::setenv("VELMORA_PORTS", sim.PortsDir().c_str(), 1);
        radioEvent = PlatformCreateEvent(0);
    }
    void TearDown() override
    {
        PlatformCloseEvent(radioEvent);
        ::unsetenv("VELMORA_PORTS");
    }

    std::string DriverPath() const { return install.Path + "Devices/Tarnwick.dll"; }

    // The port is free again: whatever the connect opened has been let go.
    bool PortFree(const std::string& portName) const
    {
        platform::TSerialHandle handle = nullptr;
        if (platform::OpenSerialDevice(portName, handle) != 0)
            return false;
        platform::CloseSerialDevice(handle);
        return true;
    }

    TTempFolder install;
    velmora::test::TSimFixture sim;
    platform::TMessageRecorder recorder;
    uintptr_t radioEvent = 0;
};

TEST_F(ConnectAnswerTest, AnsweringRadioConnects)
{
    TRadio radio(1, "K3", DriverPath());
    EXPECT_EQ(radio.StartRadio(RadioData, radioEvent, sim.PortName(), false), TRadio::TStart::Connected);
    EXPECT_TRUE(radio.IsConnected());
    EXPECT_EQ(radio.ConnectFailure, "");
    EXPECT_TRUE(recorder.Texts().empty());
    radio.StopRadio();
}

TEST_F(ConnectAnswerTest, SilentRadioIsAFailedConnectThatLeavesThePortFree)
{
    sim.Do("silent on");
    TRadio radio(1, "K3", DriverPath());
    EXPECT_EQ(radio.StartRadio(RadioData, radioEvent, sim.PortName(), false), TRadio::TStart::Failed);
    EXPECT_FALSE(radio.IsConnected());
    EXPECT_EQ(radio.ConnectFailure, "no answer from the radio");
    EXPECT_TRUE(sim.WaitForCommand("MN255;"));   // the radio was asked everything
    EXPECT_TRUE(PortFree(sim.PortName()));

    // The operator switches the radio's voice back on and simply tries again.
    sim.Do("silent off");
    EXPECT_EQ(radio.StartRadio(RadioData, radioEvent, sim.PortName(), false), TRadio::TStart::Connected);
    EXPECT_EQ(radio.ConnectFailure, "");
    radio.StopRadio();
}

// The connection goes on as the radio answers: one slower than the start-up's questions wait
// for (and than the pause between its first questions) still connects.
TEST_F(ConnectAnswerTest, SlowRadioStillConnects)
{
    sim.Do("delay 400");
    TRadio radio(1, "K3", DriverPath());
    EXPECT_EQ(radio.StartRadio(RadioData, radioEvent, sim.PortName(), false), TRadio::TStart::Connected);
    EXPECT_EQ(radio.ConnectFailure, "");
    EXPECT_TRUE(sim.WaitForCommand("MN255;"));
    radio.StopRadio();
}

TEST_F(ConnectAnswerTest, FailedConnectsSayWhy)
{
    TPseudoTerminal deadCable;   // a COM port with nothing on its far end
    std::filesystem::create_symlink(deadCable.DevicePath(), sim.PortsDir() + "/COM5");
    platform::TSerialHandle held = nullptr;   // another program holds the radio's port
    ASSERT_EQ(platform::OpenSerialDevice(sim.PortName(), held), 0);

    const std::string inUse = "Error opening comm port. Port already in use?";
    const struct {
        std::string port;
        const char* reason;
        std::vector<std::string> told;   // by the driver, as it opened the port
    } cases[] = {
        {"COM5", "no answer from the radio", {}},
        {sim.PortName(), "port in use", {inUse}},
        {"COM9", "no such port", {inUse}},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        TRadio radio(1, "K3", DriverPath());
        EXPECT_EQ(radio.StartRadio(RadioData, radioEvent, c.port, false), TRadio::TStart::Failed) << c.port;
        EXPECT_FALSE(radio.IsConnected()) << c.port;
        EXPECT_EQ(radio.ConnectFailure, c.reason) << c.port;
        EXPECT_EQ(recorder.Texts(), c.told) << c.port;
    }
    platform::CloseSerialDevice(held);
    EXPECT_TRUE(PortFree("COM5"));
}

}   // namespace
