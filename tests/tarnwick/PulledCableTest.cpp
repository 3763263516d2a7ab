// A USB adapter that drops out and comes back under the same name: the driver finds its
// radio again by itself, quietly, and lets go of the port at once when the host disconnects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <velmora/Files.h>
#include <velmora/Messages.h>

#include "CommPort.h"
#include "DriverLibrary.h"
#include "DriverTestSupport.h"
#include "Tarnwick.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// Slot 2 waits one second after opening the port, slot 1 two.
constexpr int32_t Slot = 2;

size_t ThreadsOfThisProcess()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// The entry points on a fresh library, so that disconnecting the radio ends every thread
// the library started.
class PulledCable : public ::testing::Test {
protected:
    PulledCable() { TDriverLibrary::UseInstead(&library); }
    ~PulledCable() override
    {
        DISCONNECTRADIO(Slot);
        platform::RemoveFile(library.LibraryFolder() + "/K3_Restart.rst");
        TDriverLibrary::UseInstead(nullptr);
    }

    void ConnectAndHear()
    {
        CONNECTRADIO(sim.PortName().c_str(), radioEvent.handle, K3Line, Slot);
        ASSERT_TRUE(WaitUntil([&] { return Frequency() > 0; }));
    }
    int32_t Frequency() const
    {
        int32_t hz = 0;
        GETFREQUENCY(&hz, Slot);
        return hz;
    }
    int32_t SecondsSilent() const
    {
        int32_t seconds = 0;
        GETSECSINCELASTRESPONSE(&seconds, Slot);
        return seconds;
    }
    // Pulls the cable and lets the driver try the missing port a few times.
    void PullTheCable()
    {
        sim.Do("drop");
        ASSERT_TRUE(WaitUntil([&] { return SecondsSilent() >= 3; }, 10s));
    }

    platform::TMessageRecorder messages;
    TDriverLibrary library;
    TSimulatedRadio sim;
    TTestEvent radioEvent;
};

TEST_F(PulledCable, ThePluggedBackRadioIsPolledAndKeyedAgain)
{
    ConnectAndHear();
    PullTheCable();
    sim.Do("restore");
    sim.Do("set vfoa 7012340");
    EXPECT_TRUE(WaitUntil([&] { return Frequency() == 7012340; }, 10s)) << Frequency();
    SETMSGATINDEX("TEST", 0, Slot);
    SENDMSGATINDEX(0, Slot);
    EXPECT_TRUE(WaitUntil([&] { return sim.Keyed().find("TEST") != std::string::npos; }, 10s)) << sim.Keyed();
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
}

// The buffer questions asked into the dead port get no answer: once the radio is back, its
// reports pace the rest of the message as before, and its keyer never runs dry between pieces.
TEST_F(PulledCable, AMessageKeyedThroughTheOutageGoesOnWithoutAGap)
{
    sim.Do("set keyspeed 50");
    ConnectAndHear();
    const std::string message =
        "CQ CQ CQ DE N0CALL N0CALL N0CALL CQ CQ CQ DE N0CALL N0CALL N0CALL CQ TEST DE N0CALL PSE K";
    SETMSGATINDEX(message.c_str(), 1, Slot);
    SENDMSGATINDEX(1, Slot);
    ASSERT_TRUE(WaitUntil([&] { return !sim.Keyed().empty(); }));
    // Longer than a piece takes to key, so that questions left counted would stall the next one.
    sim.Do("drop");
    ASSERT_TRUE(WaitUntil([&] { return SecondsSilent() >= 8; }, 15s));
    const size_t before = sim.LogLines().size();
    sim.Do("restore");
    ASSERT_TRUE(WaitUntil([&] { return sim.Keyed().ends_with("PSE K"); }, 60s)) << sim.Keyed();
    const std::vector<velmora::test::TSimLogLine> log = sim.LogLines();
    double longestPause = 0, lastKey = -1;
    for (size_t i = before; i < log.size(); ++i) {
        EXPECT_NE(log[i].kind, "key-overflow") << "more text than the radio's buffer holds";
        if (log[i].kind == "key") {
            if (lastKey >= 0)
                longestPause = std::max(longestPause, log[i].seconds - lastKey);
            lastKey = log[i].seconds;
        }
    }
    EXPECT_LT(longestPause, 2.0) << "seconds the keyer stood idle within the message";
    EXPECT_EQ(sim.Keyed(), message);
}

TEST_F(PulledCable, ADisconnectDuringTheOutageLeavesNothingTrying)
{
    platform::RunOnUiThreadAndWait([] {});   // the stand-in user-interface thread is counted from here on
    const size_t threadsBefore = ThreadsOfThisProcess();
    ConnectAndHear();
    PullTheCable();
    DISCONNECTRADIO(Slot);
    EXPECT_TRUE(WaitUntil([&] { return ThreadsOfThisProcess() == threadsBefore; }))
        << ThreadsOfThisProcess() << " threads, " << threadsBefore << " before connecting";
    const size_t sent = sim.Sent().size();
    sim.Do("restore");
    EXPECT_FALSE(WaitUntil([&] { return sim.Sent().size() > sent; }, 3s)) << sim.Sent().back();
    TCommPort port;
    port.Configure(sim.PortName(), 38400, 8, 0, 0, true, true);
    EXPECT_NO_THROW(port.Open()) << "the driver left the port open";
}

TEST_F(PulledCable, ARadioThatNeverComesBackShowsNoMessage)
{
    ConnectAndHear();
    PullTheCable();
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    DISCONNECTRADIO(Slot);
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
}

}   // namespace
