// SWR tuning and preferred power against the simulated radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriverTestSupport.h"
#include "RecordingWindows.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

class PowerAndTune : public RadioOnSimulator {
protected:
    void ConnectAt100WattsWithTheAtu()
    {
        sim.Do("set power 100");
        sim.Do("set atu on");
        Connect();
        ASSERT_TRUE(WaitUntil([&] { return radio->State().powerWatts == 100 && radio->State().atuOn; }));
    }
    double SecondsOf(const std::string& command, size_t occurrence) const
    {
        size_t seen = 0;
        for (const auto& line : sim.LogLines())
            if (line.kind == "cmd" && line.text == command && seen++ == occurrence)
                return line.seconds;
        return -1;
    }
};

TEST_F(PowerAndTune, TuneTakesTheAtuOutAndLowersThePowerThenPutsBothBack)
{
    ConnectAt100WattsWithTheAtu();
    size_t before = sim.Sent().size();
    radio->StartSwrTune();
    EXPECT_TRUE(radio->SwrTuneActive());
    EXPECT_FALSE(radio->State().atuOn);
    radio->StopSwrTune();
    EXPECT_FALSE(radio->SwrTuneActive());
    ASSERT_TRUE(sim.WaitForCommand("PC100;"));
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("SWH19;") == 2; }));
    EXPECT_TRUE(sim.ReceivedInOrder({"SWH19;", "PC030;", "SWH16;", "SWH16;", "PC100;", "SWH19;"}, before));
    EXPECT_GE(SecondsOf("SWH19;", 1) - SecondsOf("PC100;", 0), 0.24) << "the power settles before the ATU";
}

TEST_F(PowerAndTune, StoppingWithoutATuneChangesNothing)
{
    ConnectAt100WattsWithTheAtu();
    radio->StopSwrTune();
    radio->SendCommand("ID;");
    ASSERT_TRUE(sim.WaitForCommand("ID;"));
    EXPECT_EQ(sim.CountOf("PC000;"), 0u);
    EXPECT_EQ(sim.CountOf("SWH16;"), 0u);
}

TEST_F(PowerAndTune, ToggleStartsAndStopsATimedTuneThatAlsoEndsByItself)
{
    WriteSettings({"TUNE_WATTS=20", "TUNE_TIME=1"});
    ConnectAt100WattsWithTheAtu();
    radio->LoadSettings(true);
    radio->ToggleSwrTune();
    EXPECT_TRUE(radio->SwrTuning());
    radio->ToggleSwrTune();
    EXPECT_FALSE(radio->SwrTuning());
    EXPECT_FALSE(radio->SwrTuneActive());
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("PC100;") == 1; }));
    EXPECT_EQ(sim.CountOf("PC020;"), 1u);

    // With no window to show the reading, the tune time ends a timed tune.
    radio->StartSwrTune();
    EXPECT_TRUE(radio->SwrTuning());
    EXPECT_TRUE(WaitUntil([&] { return !radio->SwrTuneActive(); }, 6s));
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("PC100;") == 2; }));
    EXPECT_EQ(sim.CountOf("SWH16;"), 4u);
}

TEST_F(PowerAndTune, PreferredPowerFollowsModeAndAntenna)
{
    WriteSettings({"PREF_POWER_ENABLED=YES", "PREFPWR=1,CW,50", "PREFPWR=2,USB,75"});
    sim.Do("mode USB");
    ConnectAt100WattsWithTheAtu();
    radio->LoadSettings(true);
    sim.Do("mode CW");
    ASSERT_TRUE(sim.WaitForCommand("PC050;"));
    // Once the radio has reported the new power, further mode reports send nothing.
    size_t powerPolls = sim.CountOf("PC;");
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("PC;") >= powerPolls + 2; }));
    size_t sent = sim.CountOf("PC050;");
    size_t modePolls = sim.CountOf("MD;");
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("MD;") >= modePolls + 2; }));
    EXPECT_EQ(sim.CountOf("PC050;"), sent);

    // CW reverse uses the CW entry.
    sim.Do("set power 100");
    ASSERT_TRUE(WaitUntil([&] { return radio->State().powerWatts == 100; }));
    sim.Do("mode CW-REV");
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("PC050;") > sent; }));

    // The second antenna has its own entry.
    sim.Do("mode USB");
    sim.Do("set ant 2");
    ASSERT_TRUE(sim.WaitForCommand("PC075;"));
}

TEST_F(PowerAndTune, EveryMatchingPreferredPowerIsAppliedInOrder)
{
    WriteSettings({"PREF_POWER_ENABLED=YES", "PREFPWR=1,CW,50", "PREFPWR=1,USB,60", "PREFPWR=1,CW,80"});
    sim.Do("mode USB");
    ConnectAt100WattsWithTheAtu();
    radio->LoadSettings(true);
    size_t before = sim.Sent().size();
    sim.Do("mode CW");
    ASSERT_TRUE(sim.WaitForCommand("PC080;"));
    EXPECT_TRUE(sim.ReceivedInOrder({"PC050;", "PC080;"}, before));
    EXPECT_TRUE(WaitUntil([&] { return radio->State().powerWatts == 80; }));
}

// Where the SWR reading goes while tuning, by the panel the operator has open.
TEST_F(PowerAndTune, TheReadingGoesToTheWindowThatIsOpen)
{
    WriteSettings({"TUNE_WATTS=20", "TUNE_TIME=1"});
    sim.Do("swr 1.3");
    ConnectAt100WattsWithTheAtu();
    radio->LoadSettings(true);
    TRecordingWindows windows;
    windows.SwrReadoutClose = TSwrReadoutClose::AskAtuTune;
    InstallDriverWindows(&windows);
    const auto called = [&](const std::string& start) {
        for (const std::string& call : windows.Calls())
            if (call.rfind(start, 0) == 0)
                return true;
        return false;
    };

    // The large panel shows the reading in its strip and stops the tune itself.
    radio->Panels().LargeOpened();
    radio->StartSwrTune();
    EXPECT_TRUE(WaitUntil([&] { return called("ShowSwrStrip 1.3-1 disabled"); }))
        << ::testing::PrintToString(windows.Calls());
    radio->StopSwrTune();
    radio->Panels().LargeClosed();

    // The small panel gets its SWR key back when the tune time is over.
    radio->Panels().SmallOpened();
    radio->StartSwrTune();
    EXPECT_TRUE(WaitUntil([&] { return called("EnableSmallPanelSwrButton"); }, 10s));
    EXPECT_FALSE(radio->SwrTuneActive());
    radio->Panels().SmallClosed();

    // With no panel open the reading comes in a box; closing it for the ATU presses ATU TUNE.
    radio->StartSwrTune();
    EXPECT_TRUE(WaitUntil([&] { return called("ShowSwrReadout SWR=1.3-1"); }, 10s))
        << ::testing::PrintToString(windows.Calls());
    EXPECT_TRUE(WaitUntil([&] { return !radio->SwrTuneActive(); }));
    InstallDriverWindows(nullptr);
}

// A check the front panel starts is timed by the engine: the strip shows the radio's
// display as it reads (untrimmed), and once the tune time is over it has its caption back.
TEST_F(PowerAndTune, AFrontPanelCheckEndsByItselfAndGivesTheStripBack)
{
    WriteSettings({"TUNE_WATTS=20", "TUNE_TIME=1"});
    sim.Do("swr 1.3");
    ConnectAt100WattsWithTheAtu();
    radio->LoadSettings(true);
    TRecordingWindows windows;
    InstallDriverWindows(&windows);
    radio->Panels().LargeOpened();
    OnUiThread([&] {
        radio->StartSwrCheck();
        return true;
    });
    EXPECT_TRUE(WaitUntil([&] { return windows.Count("ShowSwrStrip SWR enabled") == 1; }, 10s))
        << ::testing::PrintToString(windows.Calls());
    EXPECT_FALSE(radio->SwrTuneActive());
    const std::vector<std::string> calls = windows.Calls();
    const auto reading = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.rfind("ShowSwrStrip ", 0) == 0 && call.find("1.3-1 disabled") != std::string::npos;
    });
    EXPECT_NE(reading, calls.end()) << ::testing::PrintToString(calls);
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("PC100;") == 1; }));
    radio->Panels().LargeClosed();
    InstallDriverWindows(nullptr);
}

}   // namespace
