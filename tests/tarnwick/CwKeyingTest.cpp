// CW through the simulated radio's keyer: stored messages in chunks, repetition, stopping,
// one-off texts and the panel keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverTestSupport.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

class CwKeying : public RadioOnSimulator {
protected:
    void SetUp() override
    {
        sim.Do("set keyspeed 50");   // keeps the tests short
        Connect();
    }

    // Log positions of the command lines with exactly this text.
    std::vector<size_t> CommandLines(const std::vector<velmora::test::TSimLogLine>& log, const std::string& text)
    {
        std::vector<size_t> found;
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].kind == "cmd" && log[i].text == text)
                found.push_back(i);
        return found;
    }
    // Transmit-buffer reports between two log positions that said the buffer was empty (or not).
    static int BufferReports(const std::vector<velmora::test::TSimLogLine>& log, size_t from, size_t to, bool empty)
    {
        int count = 0;
        for (size_t i = from + 1; i < to; ++i)
            if (log[i].kind == "rsp" && log[i].text.rfind("TB", 0) == 0 && (log[i].text[2] == '0') == empty)
                ++count;
        return count;
    }
};

TEST_F(CwKeying, StoredMessageGoesOutInChunksOnePerEmptyBuffer)
{
    radio->StoreMessage(2, "CQ CQ DE N0CALL N0CALL K");
    size_t before = sim.Sent().size();
    radio->StartStoredMessage(2);
    EXPECT_EQ(radio->MessageIndex(), 2);
    EXPECT_FALSE(msgStart.Signalled()) << "nothing is sent before the radio reports an empty buffer";
    ASSERT_TRUE(msgStart.Wait(5000));
    ASSERT_TRUE(msgOver.Wait(30000));
    EXPECT_EQ(radio->MessageIndex(), -1);
    EXPECT_TRUE(sim.ReceivedInOrder({"KYW;", "KY CQ CQ DE N0CALL;", "KYW;", "KY N0CALL K;"}, before));
    int chunks = 0;
    for (const std::string& command : sim.CommandsFrom(before))
        chunks += command.rfind("KY ", 0) == 0;
    EXPECT_EQ(chunks, 2);
    // The second chunk waited while the radio was still keying the first.
    auto log = sim.LogLines();
    size_t first = CommandLines(log, "KY CQ CQ DE N0CALL;").at(0);
    size_t second = CommandLines(log, "KY N0CALL K;").at(0);
    EXPECT_GE(BufferReports(log, first, second, false), 1);
    EXPECT_FALSE(msgOver.Signalled());
}

TEST_F(CwKeying, AutomaticRepetitionWaitsTheGivenNumberOfReports)
{
    radio->StoreMessage(0, "TEST");
    radio->SetAutoRepeat(true);
    for (int delay : {1, 3}) {
        radio->SetAutoRepeatDelay(std::to_string(delay));
        size_t before = sim.CountOf("KY TEST;");
        radio->StartStoredMessage(0);
        ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("KY TEST;") >= before + 3; }, 40s)) << delay;
        radio->StopAutoRepeatMessage();
        auto log = sim.LogLines();
        std::vector<size_t> passes = CommandLines(log, "KY TEST;");
        // After each pass: the end at the first empty report, the next start at report delay - 1
        // (the first one for delays up to 2).
        int expectedEmpty = delay <= 2 ? 1 : delay - 1;
        for (size_t p = before + 1; p < before + 3; ++p)
            EXPECT_EQ(BufferReports(log, passes[p - 1], passes[p], true), expectedEmpty) << "delay " << delay;
        EXPECT_EQ(radio->MessageIndex(), -1);
    }
}

TEST_F(CwKeying, StopEndsRepetitionAndTellsTheHost)
{
    radio->StoreMessage(0, "TEST");
    radio->SetAutoRepeat(true);
    radio->SetAutoRepeatDelay("1");
    radio->StartStoredMessage(0);
    ASSERT_TRUE(sim.WaitForCommand("KY TEST;"));
    while (msgOver.Signalled()) {
    }
    size_t before = sim.Sent().size();
    radio->StopAutoRepeatMessage();
    EXPECT_TRUE(msgOver.Signalled());
    EXPECT_EQ(radio->MessageIndex(), -1);
    ASSERT_TRUE(sim.WaitForCount("cmd", before + 1));
    EXPECT_EQ(sim.CommandsFrom(before).at(0), "RX;");
    size_t passes = sim.CountOf("KY TEST;");
    // Two poll cycles with empty buffers bring no new pass.
    EXPECT_FALSE(WaitUntil([&] { return sim.CountOf("KY TEST;") > passes; }, 3500ms));
}

TEST_F(CwKeying, StartingAnotherMessageStopsTheOneBeingSent)
{
    radio->StoreMessage(3, "CQ CQ CQ DE N0CALL N0CALL N0CALL K");
    radio->StoreMessage(1, "5NN TU");
    radio->StartStoredMessage(3);
    ASSERT_TRUE(sim.WaitForCommand("KY CQ CQ CQ DE N0CALL;"));
    size_t before = sim.Sent().size();
    radio->StartStoredMessage(1);
    EXPECT_EQ(radio->MessageIndex(), 1);
    ASSERT_TRUE(sim.WaitForCount("cmd", before + 1));
    EXPECT_EQ(sim.CommandsFrom(before).at(0), "RX;");
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("KY 5NN TU;") == 1; }));
    EXPECT_EQ(sim.CountOf("KY N0CALL;"), 0u) << "message 3 went on";
}

TEST_F(CwKeying, OneOffTextsAndTypedCharacters)
{
    ASSERT_TRUE(sim.WaitForCommand("MN255;"));
    size_t before = sim.Sent().size();
    radio->SendCwText("CQ TEST");
    radio->SendCwText("CQ CQ CQ DE N0CALL N0CALL N0CALL K PSE K");
    radio->SendCwText("eot");
    OnUiThread([&] {
        radio->SendKeyboardChar('E');
        return true;
    });
    ASSERT_TRUE(sim.WaitForCommand("KY E;"));
    EXPECT_TRUE(sim.ReceivedInOrder({"KY CQ TEST;", "KY CQ CQ CQ DE N0CALL ;", "KY N0CALL N0CALL K PSE K;",
                                     "RX;", "KY E;"},
                                    before));
}

class K2Keying : public RadioOnSimulator {
protected:
    K2Keying() : RadioOnSimulator({"--model", "K2"}) {}
};

TEST_F(K2Keying, StopCommandOfAK2)
{
    Connect(false, "K2,x,4800,8,1,NONE");
    ASSERT_TRUE(sim.WaitForCommand("MN255;"));
    size_t before = sim.Sent().size();
    radio->SendCwText("EOT");
    ASSERT_TRUE(sim.WaitForCount("cmd", before + 1));
    EXPECT_EQ(sim.CommandsFrom(before).at(0), "KY @;");
}

} // namespace
