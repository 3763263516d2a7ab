// The driver against the simulated radio: start-up, polling, commands, CW and SWR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DriverTestSupport.h"
#include "ReplyCases.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// Whether every question that waits for its answer had that answer out before the next
// command came in (the log's reply time is when the reply's first byte left the radio).
void ExpectEachWaitedQuestionAnsweredBeforeTheNext(const std::vector<velmora::test::TSimLogLine>& log,
                                                   const std::vector<std::string>& questions,
                                                   const std::vector<int>& answerWaits)
{
    std::vector<size_t> commandLines;
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].kind == "cmd")
            commandLines.push_back(i);
    ASSERT_GT(commandLines.size(), questions.size());
    for (size_t q = 0; q < questions.size(); ++q) {
        if (answerWaits[q] <= 0)
            continue;
        const std::string mnemonic = questions[q].substr(0, questions[q].find(';'));
        const velmora::test::TSimLogLine* answer = nullptr;
        for (size_t i = commandLines[q] + 1; i < log.size() && !answer; ++i)
            if (log[i].kind == "rsp" && log[i].text.rfind(mnemonic, 0) == 0)
                answer = &log[i];
        ASSERT_NE(answer, nullptr) << questions[q];
        EXPECT_GE(log[commandLines[q + 1]].seconds, answer->seconds) << "after " << questions[q];
    }
}

// Once the port is open the radio is asked for its identity; then the start-up questions go
// out in their order, each waiting for its answer, and polling begins after them.
TEST_F(RadioOnSimulator, StartupQueriesGoOutInOrderEachAfterItsAnswerBeforePolling)
{
    for (int replyDelayMs : {5, 60}) {
        sim.Do("delay " + std::to_string(replyDelayMs));
        const size_t before = sim.Sent().size();
        Connect();
        std::vector<std::string> expected{std::string(WakeUpQuestion)};
        std::vector<int> answerWaits{WakeUpAskEveryMs};
        for (const TStartupStep& step : StartupSteps) {
            expected.emplace_back(step.text);
            answerWaits.push_back(step.answerWaitMs);
        }
        ASSERT_TRUE(sim.WaitForCount("cmd", before + expected.size() + 1));
        const std::vector<std::string> sent = sim.CommandsFrom(before);
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<long>(expected.size())), expected)
            << "reply delay " << replyDelayMs;
        // Polling begins after the start-up, with the icons.
        EXPECT_EQ(sent[expected.size()], "IC;");
        // The log from this connection's first command on.
        std::vector<velmora::test::TSimLogLine> log = sim.LogLines();
        size_t commands = 0, first = 0;
        while (first < log.size() && (log[first].kind != "cmd" || commands++ < before))
            ++first;
        log.erase(log.begin(), log.begin() + static_cast<long>(first));
        ExpectEachWaitedQuestionAnsweredBeforeTheNext(log, expected, answerWaits);
        EXPECT_EQ(radio->State().lockState, 0);
        radio->CloseLink();
    }
    EXPECT_TRUE(messages.Texts().empty());
}

// A radio that misses what comes right after its port opens is asked again until it answers,
// and the start-up then goes on as usual.
TEST_F(RadioOnSimulator, ARadioThatWakesUpLateIsAskedAgainUntilItAnswers)
{
    sim.Do("silent on");
    std::thread connecting([&] { Connect(); });
    const bool askedTwice = WaitUntil([&] { return sim.CountOf(std::string(WakeUpQuestion)) >= 2; });
    sim.Do("silent off");
    connecting.join();
    ASSERT_TRUE(askedTwice);
    ASSERT_TRUE(sim.WaitForCommand("MN255;"));
    const std::vector<std::string> sent = sim.Sent();
    const size_t startup = static_cast<size_t>(std::find(sent.begin(), sent.end(), "PS;") - sent.begin());
    ASSERT_LT(startup, sent.size());
    EXPECT_GE(startup, 2u);
    for (size_t i = 0; i < startup; ++i)
        EXPECT_EQ(sent[i], WakeUpQuestion) << i;
    EXPECT_TRUE(sim.WaitForCommand("IC;"));   // and polling runs
    EXPECT_TRUE(WaitUntil([&] { return radio->SecondsSinceLastReply() == 0 && radio->State().vfoAFrequency > 0; }));
}

TEST_F(RadioOnSimulator, WithoutARadioEventThereIsNoPollingAndNoPolledStartup)
{
    Connect(false);
    std::vector<std::string> expected{std::string(WakeUpQuestion)};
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
    radio->ChangeEvents([&](THostEvents& events) { events.radio = radioEvent.handle; });
    while (radioEvent.Signalled()) { }
    std::optional<THostReadings> told;   // what the host was last told; nothing yet
    for (int kind = 0; kind < ReplyKindCount; ++kind) {
        const TReplyCase& row = ReplyCases()[static_cast<size_t>(kind)];
        ASSERT_TRUE(injectAndWait(row.reply)) << row.reply;
        // A listed reply tells the host only when what it reads differs from what it was told.
        const THostReadings now = HostReadings(radio->State());
        const bool tells = ReplyKinds[kind].signalsHost && told != now;
        EXPECT_EQ(radioEvent.Signalled(), tells) << row.reply;
        if (tells)
            told = now;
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
        ASSERT_TRUE(WaitUntil([&] { return IndexOf("MN255;", before) != std::string::npos; }));
        size_t start = IndexOf("MN255;", before) + 1;   // after the start-up's last command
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
            return radio->State().vfoAFrequency == c.from && radio->State().modeIndex == c.startMode;
        })) << c.simMode;
        size_t before = sim.Sent().size();
        ASSERT_TRUE(radio->SetVfoA(c.to));
        if (c.restore[0]) {
            ASSERT_TRUE(WaitUntil([&] { return IndexOf(c.restore, before) != std::string::npos; })) << c.restore;
            EXPECT_TRUE(WaitUntil([&] { return !radio->ModeChangePending() && radio->State().modeIndex == c.mode; }))
                << c.restore;
        } else {
            EXPECT_FALSE(radio->ModeChangePending());
        }
    }
}

}   // namespace
