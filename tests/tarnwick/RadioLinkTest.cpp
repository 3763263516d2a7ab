// The driver against the simulated radio: start-up, polling, commands, CW and SWR.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DriverTestSupport.h"
#include "ReplyCases.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

TEST_F(RadioOnSimulator, StartupQueriesGoOutInOrderWithTheirWaitsBeforePolling)
{
    Connect();
    std::vector<std::string> expected;
    std::vector<int> waits;
    for (const TStartupStep& step : StartupSteps) {
        expected.emplace_back(step.text);
        waits.push_back(step.waitMs);
    }
    ASSERT_TRUE(sim.WaitForCount("cmd", expected.size() + 1));
    std::vector<velmora::test::TSimLogLine> sent;
    for (const auto& line : sim.LogLines())
        if (line.kind == "cmd")
            sent.push_back(line);
    std::vector<std::string> texts = sim.Sent();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(texts[i], expected[i]) << "step " << i;
        if (i + 1 < expected.size() && waits[i] > 0) {
            EXPECT_GE(sent[i + 1].seconds - sent[i].seconds, waits[i] / 1000.0 - 0.01) << "after " << expected[i];
        }
    }
    // Polling begins after the start-up, with the icons.
    EXPECT_EQ(sim.Sent()[expected.size()], "IC;");
    EXPECT_EQ(radio->State().lockState, 0);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(RadioOnSimulator, WithoutARadioEventThereIsNoPollingAndNoPolledStartup)
{
    Connect(false);
    std::vector<std::string> expected;
    for (const TStartupStep& step : StartupSteps)
        if (!step.polledOnly)
            expected.emplace_back(step.text);
    ASSERT_TRUE(sim.WaitForCount("cmd", expected.size()));
    EXPECT_EQ(sim.Sent(), expected);
    // A poll cycle would have started within its period.
    EXPECT_FALSE(sim.WaitForCommand("IC;", 2500ms));
}

// The bytes of a reply as the simulator's "inject raw" takes them.
std::string Escaped(const std::string& reply)
{
    std::string text;
    for (unsigned char c : reply) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text.push_back(static_cast<char>(c));
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            text += escape;
        }
    }
    return text;
}

TEST_F(RadioOnSimulator, EveryReplyKindFromTheLineSignalsOnlyWhenListed)
{
    Connect(false);   // no polling: only the replies sent here arrive
    ASSERT_TRUE(sim.WaitForCommand("MN255;"));
    ASSERT_TRUE(WaitUntil([&] { return radio->SecondsSinceLastReply() == 0; }));
    // A mic-gain reply behind what is injected tells when the radio's replies so far are handled.
    int marker = 0;
    auto injectAndWait = [&](const std::string& reply) {
        ++marker;
        std::string markerReply = "MG" + std::string(marker < 10 ? "00" : "0") + std::to_string(marker) + ";";
        sim.Do("inject raw " + Escaped(reply + markerReply));
        return WaitUntil([&] { return radio->State().micGain == marker; });
    };
    ASSERT_TRUE(injectAndWait("")) << "the last start-up replies are in";
    radio->radioEvent = radioEvent.handle;
    while (radioEvent.Signalled()) { }
    for (int kind = 0; kind < ReplyKindCount; ++kind) {
        const TReplyCase& row = ReplyCases()[static_cast<size_t>(kind)];
        ASSERT_TRUE(injectAndWait(row.reply)) << row.reply;
        EXPECT_EQ(radioEvent.Signalled(), ReplyKinds[kind].signalsHost) << row.reply;
    }
}

std::vector<std::string> OneCycle(const std::vector<std::string>& commands, size_t start)
{
    std::vector<std::string> cycle;
    for (size_t i = start; i < commands.size(); ++i) {
        if (i > start && commands[i] == "IC;")
            break;
        cycle.push_back(commands[i]);
    }
    return cycle;
}

TEST_F(RadioOnSimulator, PollCycleAsksForSubReceiverGainsOnlyWhenTheRadioHasOne)
{
    for (bool subReceiver : {false, true}) {
        sim.Do(subReceiver ? "set options APXSDF------" : "set options APX-DF------");
        size_t before = sim.Sent().size();
        Connect();
        std::vector<std::string> expected;
        for (const TPollStep& step : PollCycleSteps)
            if (!step.needsSubReceiver || subReceiver)
                expected.emplace_back(QuerySpec(step.query).text);
        size_t start = before + std::size(StartupSteps);
        ASSERT_TRUE(sim.WaitForCount("cmd", start + expected.size() + 1)) << subReceiver;
        EXPECT_EQ(OneCycle(sim.Sent(), start), expected) << "sub receiver " << subReceiver;
        radio->CloseLink();
    }
}

TEST_F(RadioOnSimulator, SetVfoASendsTheFrequencyAndReadsItBack)
{
    Connect(false);
    ASSERT_TRUE(sim.WaitForCommand("MN255;"));
    size_t before = sim.Sent().size();
    EXPECT_TRUE(radio->SetVfoA(14025000));
    EXPECT_FALSE(radio->SetVfoA(54000001));
    EXPECT_FALSE(radio->SetVfoA(-1));
    radio->SendCommand("ID;");
    ASSERT_TRUE(sim.WaitForCommand("ID;"));
    EXPECT_EQ(sim.CommandsFrom(before), (std::vector<std::string>{"FA00014025000;", "FA;", "ID;"}));
}

TEST_F(RadioOnSimulator, BandChangeWithMaintainModeRestoresTheMode)
{
    WriteSettings({"MAINTAIN_MODE=YES"});
    struct {
        const char* simMode;
        int startMode;
        int32_t from, to;
        const char* restore;   // "" when the band stays
        int mode;
    } cases[] = {
        {"USB", ModeUSB, 14200000, 7050000, "MD1;", ModeLSB},   // sideband follows the band
        {"LSB", ModeLSB, 7050000, 14200000, "MD2;", ModeUSB},
        {"CW", ModeCW, 14025000, 3550000, "MD3;", ModeCW},
        {"USB", ModeUSB, 14200000, 14250000, "", ModeUSB},
    };
    Connect();
    for (auto& c : cases) {
        sim.Do("set vfoa " + std::to_string(c.from));
        sim.Do(std::string("mode ") + c.simMode);
        ASSERT_TRUE(WaitUntil([&] {
            return radio->State().vfoAFrequency == c.from && radio->State().vfoAMode == c.startMode;
        })) << c.simMode;
        size_t before = sim.Sent().size();
        ASSERT_TRUE(radio->SetVfoA(c.to));
        if (c.restore[0]) {
            ASSERT_TRUE(WaitUntil([&] { return IndexOf(c.restore, before) != std::string::npos; })) << c.restore;
            EXPECT_TRUE(WaitUntil([&] { return !radio->modeChangePending && radio->State().modeIndex == c.mode; }))
                << c.restore;
        } else {
            EXPECT_FALSE(radio->modeChangePending);
        }
    }
}

}   // namespace
