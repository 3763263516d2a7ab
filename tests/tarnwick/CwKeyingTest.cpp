// CW through the simulated radio's keyer: stored messages in chunks, repetition, stopping,
// one-off texts and the panel keyboard; text longer than the radio's buffer keyed whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverTestSupport.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// What the simulated radio keyed and was sent, for either model.
class KeyerOnSimulator : public RadioOnSimulator {
protected:
    using RadioOnSimulator::RadioOnSimulator;

    static std::vector<velmora::test::TSimLogLine> Lines(const std::vector<velmora::test::TSimLogLine>& log,
                                                         const std::string& kind)
    {
        std::vector<velmora::test::TSimLogLine> lines;
        for (const auto& line : log)
            if (line.kind == kind)
                lines.push_back(line);
        return lines;
    }
    // What the radio's keyer sent, character by character.
    std::string Keyed() const
    {
        std::string keyed;
        for (const auto& line : Lines(sim.LogLines(), "key"))
            keyed += line.text;
        return keyed;
    }
    std::vector<std::string> KeyCommandsFrom(size_t from) const
    {
        std::vector<std::string> commands;
        for (const std::string& command : sim.CommandsFrom(from))
            if (command.rfind("KY", 0) == 0)
                commands.push_back(command);
        return commands;
    }
    bool Overflowed() const { return !Lines(sim.LogLines(), "key-overflow").empty(); }
};

class CwKeying : public KeyerOnSimulator {
protected:
    void SetUp() override
    {
        sim.Do("set keyspeed 50");   // keeps the tests short
        Connect();
    }
};

// Longer than the simulated radio's 80-character buffer.
constexpr const char* LongCq =
    "CQ CQ CQ DE N0CALL N0CALL N0CALL CQ CQ CQ DE N0CALL N0CALL N0CALL CQ TEST DE N0CALL PSE K";

TEST_F(CwKeying, AStoredMessageLongerThanTheBufferIsKeyedWholeInItsChunks)
{
    radio->StoreMessage(4, LongCq);
    size_t before = sim.Sent().size();
    radio->StartStoredMessage(4);
    ASSERT_TRUE(msgStart.Wait(5000));
    ASSERT_TRUE(WaitUntil([&] { return Keyed().size() == std::string(LongCq).size(); }, 60s)) << Keyed();
    ASSERT_TRUE(msgOver.Wait(5000));
    EXPECT_EQ(radio->MessageIndex(), -1);
    EXPECT_EQ(Keyed(), LongCq);
    EXPECT_FALSE(Overflowed());
    // Chunks cut at blanks; the word space at a cut travels with the chunk before it.
    const std::vector<std::string> chunks = {"KYW;",
                                             "KY CQ CQ CQ DE N0CALL ;",
                                             "KY N0CALL N0CALL CQ CQ ;",
                                             "KY CQ DE N0CALL N0CALL ;",
                                             "KY N0CALL CQ TEST DE ;",
                                             "KY N0CALL PSE K;"};
    EXPECT_EQ(KeyCommandsFrom(before), chunks);
}

TEST_F(CwKeying, TheNextChunkReachesTheRadioWhileItIsStillKeying)
{
    radio->StoreMessage(2, "CQ CQ DE N0CALL N0CALL K");
    radio->StartStoredMessage(2);
    EXPECT_EQ(radio->MessageIndex(), 2);
    ASSERT_TRUE(msgStart.Wait(5000));
    ASSERT_TRUE(msgOver.Wait(30000));
    EXPECT_EQ(radio->MessageIndex(), -1);
    EXPECT_EQ(Keyed(), "CQ CQ DE N0CALL N0CALL K");
    auto log = sim.LogLines();
    double secondChunk = -1;
    for (const auto& line : log)
        if (line.kind == "cmd" && line.text == "KY N0CALL K;")
            secondChunk = line.seconds;
    ASSERT_GE(secondChunk, 0);
    auto keys = Lines(log, "key");
    // "CQ CQ DE N0CALL " is 16 characters: the second chunk came before the first was keyed.
    ASSERT_GE(keys.size(), 16u);
    EXPECT_LT(secondChunk, keys[15].seconds);
    EXPECT_FALSE(msgOver.Signalled());
}

// From the last character of one CQ to the first of the next: the operator's seconds.
TEST_F(CwKeying, AutoCqPausesTheChosenNumberOfSeconds)
{
    radio->StoreMessage(0, "TEST");
    radio->SetAutoRepeat(true);
    for (int delay : {0, 3}) {
        radio->SetAutoRepeatDelay(std::to_string(delay));
        size_t keyedBefore = Lines(sim.LogLines(), "key").size();
        radio->StartStoredMessage(0);
        ASSERT_TRUE(WaitUntil([&] { return Lines(sim.LogLines(), "key").size() >= keyedBefore + 12; }, 40s)) << delay;
        radio->StopAutoRepeatMessage();
        auto keys = Lines(sim.LogLines(), "key");
        for (size_t pass = 1; pass < 3; ++pass) {
            double lastOfPass = keys[keyedBefore + pass * 4 - 1].seconds;
            double firstOfNext = keys[keyedBefore + pass * 4].seconds;
            EXPECT_NEAR(firstOfNext - lastOfPass, delay, 1.0) << "delay " << delay << " pass " << pass;
        }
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
    while (msgOver.Signalled()) { }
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

TEST_F(CwKeying, StopMidMessageEmptiesTheRadiosBufferAndEndsTheEvents)
{
    radio->StoreMessage(4, LongCq);
    radio->StartStoredMessage(4);
    ASSERT_TRUE(msgStart.Wait(5000));
    ASSERT_TRUE(WaitUntil([&] { return Keyed().size() >= 3; }));
    // The next chunk may already have gone while the radio keyed the first.
    while (msgOver.Signalled() || msgStart.Signalled()) { }
    size_t before = sim.Sent().size();
    radio->StopAutoRepeatMessage();
    while (msgStart.Signalled()) {   // what the chunks before the stop signalled
    }
    EXPECT_TRUE(msgOver.Signalled());
    EXPECT_EQ(radio->MessageIndex(), -1);
    ASSERT_TRUE(sim.WaitForCount("cmd", before + 1));
    EXPECT_EQ(sim.CommandsFrom(before).at(0), "RX;");
    EXPECT_EQ(sim.Control("get keyqueue"), "ok 0");
    size_t keyed = Keyed().size();
    EXPECT_LT(keyed, std::string(LongCq).size());
    // The pacing stops with the message: later reports of an empty buffer bring no chunk and no event.
    size_t questions = sim.CountOf("TB;");
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("TB;") >= questions + 2; }));
    EXPECT_TRUE(KeyCommandsFrom(before).empty());
    EXPECT_FALSE(msgStart.Signalled());
    EXPECT_EQ(Keyed().size(), keyed);
}

TEST_F(CwKeying, StartingAnotherMessageStopsTheOneBeingSent)
{
    radio->StoreMessage(3, "CQ CQ CQ DE N0CALL N0CALL N0CALL K");
    radio->StoreMessage(1, "5NN TU");
    radio->StartStoredMessage(3);
    ASSERT_TRUE(sim.WaitForCommand("KY CQ CQ CQ DE N0CALL ;"));
    size_t before = sim.Sent().size();
    radio->StartStoredMessage(1);
    EXPECT_EQ(radio->MessageIndex(), 1);
    ASSERT_TRUE(sim.WaitForCount("cmd", before + 1));
    EXPECT_EQ(sim.CommandsFrom(before).at(0), "RX;");
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("KY 5NN TU;") == 1; }));
    EXPECT_EQ(sim.CountOf("KY N0CALL N0CALL K;"), 0u) << "message 3 went on";
}

TEST_F(CwKeying, AnEmptyStoredMessageKeysNothingAndLeavesTheMessageBeingSent)
{
    radio->StoreMessage(0, LongCq);
    radio->StoreMessage(1, "");
    radio->StoreMessage(2, "   ");
    size_t before = sim.Sent().size();
    radio->StartStoredMessage(1);
    radio->StartStoredMessage(2);
    EXPECT_EQ(radio->MessageIndex(), -1);
    // Several empty-buffer reports pass: none of them starts a message.
    ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("TB;") >= 3; }));
    for (const std::string& command : sim.CommandsFrom(before))
        EXPECT_NE(command.substr(0, 2), "KY") << command;

    radio->StartStoredMessage(0);
    ASSERT_TRUE(sim.WaitForCommand("KYW;"));
    radio->StartStoredMessage(1);
    EXPECT_EQ(radio->MessageIndex(), 0) << "an empty key does not stop the CQ";
}

TEST_F(CwKeying, AOneOffTextLongerThanTheBufferIsKeyedWholeWithoutHoldingTheCaller)
{
    ASSERT_TRUE(sim.WaitForCommand("MN255;"));
    const std::string text = std::string(LongCq) + " TU 73";
    size_t before = sim.Sent().size();
    radio->SendCwText(text);
    EXPECT_LT(Keyed().size(), text.size()) << "the call returned only after keying";
    // Typed characters follow the text, in order, however fast they come; a typed ";" would
    // end the command early and is left out.
    OnUiThread([&] {
        for (char c : std::string("DE N0CALL; TU EE"))
            radio->SendKeyboardChar(c);
        return true;
    });
    const std::string whole = text + "DE N0CALL TU EE";
    ASSERT_TRUE(WaitUntil([&] { return Keyed().size() >= whole.size(); }, 60s)) << Keyed();
    EXPECT_EQ(Keyed(), whole);
    EXPECT_FALSE(Overflowed());
    for (const std::string& command : KeyCommandsFrom(before)) {
        EXPECT_LE(command.size(), 28u) << command;
        EXPECT_EQ(command.find(';'), command.size() - 1) << command;
    }
}

TEST_F(CwKeying, OneOffTextsAndTypedCharacters)
{
    ASSERT_TRUE(sim.WaitForCommand("MN255;"));
    size_t before = sim.Sent().size();
    radio->SendCwText("CQ TEST");
    radio->SendCwText("CQ CQ CQ DE N0CALL N0CALL N0CALL K PSE K");
    ASSERT_TRUE(sim.WaitForCommand("KY N0CALL N0CALL K PSE K;"));
    radio->SendCwText("eot");
    OnUiThread([&] {
        radio->SendKeyboardChar('E');
        return true;
    });
    ASSERT_TRUE(sim.WaitForCommand("KY E;"));
    EXPECT_TRUE(sim.ReceivedInOrder(
        {"KY CQ TEST;", "KY CQ CQ CQ DE N0CALL ;", "KY N0CALL N0CALL K PSE K;", "RX;", "KY E;"}, before));
}

class K2Keying : public KeyerOnSimulator {
protected:
    K2Keying() : KeyerOnSimulator({"--model", "K2"}) { }

    void ConnectAtFullSpeed()
    {
        sim.Do("set keyspeed 50");
        Connect(true, "K2,x,4800,8,1,NONE");
        ASSERT_TRUE(WaitUntil([&] { return radio->State().keyerSpeed == 50; }));
    }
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

// A K2 cannot be asked how full its 24-character buffer is: each piece waits until the
// radio has keyed the one before at its speed.
TEST_F(K2Keying, AOneOffTextLongerThanTheK2sBufferIsKeyedWhole)
{
    ConnectAtFullSpeed();
    const std::string text = "CQ CQ DE N0CALL N0CALL N0CALL K TEST 5NN TU";
    radio->SendCwText(text);
    ASSERT_TRUE(WaitUntil([&] { return Keyed().size() >= text.size(); }, 40s)) << Keyed();
    EXPECT_EQ(Keyed(), text);
    EXPECT_FALSE(Overflowed());
}

// The F-keys of a K2 station: the stored message is keyed whole, chunk after chunk, and the
// host hears when it starts and when it is over.
TEST_F(K2Keying, AStoredMessageIsKeyedWholeAndTheHostHearsItsEnd)
{
    ConnectAtFullSpeed();
    radio->StoreMessage(1, LongCq);
    const size_t before = sim.Sent().size();
    radio->StartStoredMessage(1);
    ASSERT_TRUE(msgStart.Wait(5000));
    ASSERT_TRUE(WaitUntil([&] { return Keyed().size() >= std::string(LongCq).size(); }, 60s)) << Keyed();
    ASSERT_TRUE(msgOver.Wait(10000));
    EXPECT_EQ(Keyed(), LongCq);
    EXPECT_FALSE(Overflowed());
    EXPECT_EQ(radio->MessageIndex(), -1);
    for (const std::string& command : KeyCommandsFrom(before))
        EXPECT_EQ(command.rfind("KY ", 0), 0u) << "a K2 knows no wait form: " << command;
}

TEST_F(K2Keying, AutoCqRepeatsOnAK2UntilStopped)
{
    ConnectAtFullSpeed();
    radio->StoreMessage(0, "TEST");
    radio->SetAutoRepeat(true);
    radio->SetAutoRepeatDelay("1");
    radio->StartStoredMessage(0);
    ASSERT_TRUE(WaitUntil([&] { return Keyed().size() >= 12; }, 40s)) << Keyed();
    radio->StopAutoRepeatMessage();
    EXPECT_EQ(Keyed().substr(0, 12), "TESTTESTTEST");
    EXPECT_EQ(radio->MessageIndex(), -1);
}

}   // namespace
