// Replies of the radio as bytes: what each one changes, which ones tell the host, and
// that noise, half replies and over-long ones never derail the recogniser.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <velmora/Events.h>

#include "ElecraftRadio.h"
#include "ReplyCases.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

class ReplyHandling : public ::testing::Test {
protected:
    ReplyHandling() : radio("K3,x,38400,8,1,NONE,x,NRND", "NONE")
    {
        radio.ChangeEvents([this](THostEvents& events) { events.radio = event; });
        Feed("OM AP-S--------;");   // a sub receiver, so the "$" replies count
    }
    ~ReplyHandling() override { PlatformCloseEvent(event); }

    void Feed(const std::string& bytes)
    {
        for (char c : bytes)
            radio.FeedReplyByte(static_cast<uint8_t>(c));
    }
    bool Signalled() { return PlatformWaitEvent(event, 0) == 1; }

    uintptr_t event = PlatformCreateEvent(0);
    TElecraftRadio radio;
};

// The longest known mnemonic a command or reply begins with; "" when none.
std::string KnownMnemonic(std::string_view text)
{
    std::string best;
    for (std::string_view mnemonic : Mnemonics)
        if (text.substr(0, mnemonic.size()) == mnemonic && mnemonic.size() > best.size())
            best = mnemonic;
    return best;
}

TEST(ProtocolTables, EverythingSentOrRecognisedUsesAKnownMnemonic)
{
    for (const TReplyKind& kind : ReplyKinds)
        EXPECT_EQ(KnownMnemonic(kind.mnemonic), kind.mnemonic);
    for (const TQuerySpec& query : Queries)
        EXPECT_FALSE(KnownMnemonic(query.text).empty()) << query.text;
    for (const TStartupStep& step : StartupSteps) {
        EXPECT_FALSE(KnownMnemonic(step.text).empty()) << step.text;
        if (step.answerWaitMs > 0) {
            EXPECT_GE(AnswerKindOf(step.text), 0) << step.text << " waits for an answer the driver recognises";
        }
    }
    EXPECT_GE(AnswerKindOf(WakeUpQuestion), 0);
    for (int i = 0; i < static_cast<int>(std::size(Queries)); ++i)
        EXPECT_EQ(static_cast<int>(Queries[i].query), i) << "the query table is indexed by its enum";
    for (int i = 0; i < static_cast<int>(std::size(Switches)); ++i)
        EXPECT_EQ(static_cast<int>(Switches[i].switchId), i) << "the switch table is indexed by its enum";
    EXPECT_EQ(SwitchSpec(TSwitch::Tune).code, "16");
    EXPECT_TRUE(SwitchSpec(TSwitch::Tune).hold);
    EXPECT_EQ(SwitchSpec(TSwitch::AtuTune).code, "19");
    EXPECT_FALSE(SwitchSpec(TSwitch::AtuTune).hold);
}

TEST(ReplyTable, EveryReplyKindHasACaseAndIsRecognised)
{
    ASSERT_EQ(ReplyCases().size(), static_cast<size_t>(ReplyKindCount));
    for (int kind = 0; kind < ReplyKindCount; ++kind) {
        const TReplyCase& row = ReplyCases()[static_cast<size_t>(kind)];
        EXPECT_EQ(row.mnemonic, ReplyKinds[kind].mnemonic);
        TReplyParser parser;
        int recognised = -1;
        for (char c : row.reply) {
            if (int k = parser.Feed(static_cast<uint8_t>(c)); k >= 0)
                recognised = k;
        }
        EXPECT_EQ(recognised, kind) << row.reply;
    }
}

TEST_F(ReplyHandling, EachReplyChangesItsStateAndSignalsOnlyTheListedKinds)
{
    for (int kind = 0; kind < ReplyKindCount; ++kind) {
        const TReplyCase& row = ReplyCases()[static_cast<size_t>(kind)];
        TElecraftRadio fresh("K3,x,38400,8,1,NONE,x,NRND", "NONE");
        fresh.ChangeEvents([this](THostEvents& events) { events.radio = event; });
        for (char c : std::string("OM AP-S--------;") + row.reply)
            fresh.FeedReplyByte(static_cast<uint8_t>(c));
        EXPECT_EQ(Signalled(), ReplyKinds[kind].signalsHost) << row.reply;
        if (row.changed) {
            EXPECT_TRUE(row.changed(fresh.State())) << row.reply;
        }
        if (row.changedInDriver) {
            EXPECT_TRUE(row.changedInDriver(fresh)) << row.reply;
        }
    }
}

TEST_F(ReplyHandling, ModeDigitsFollowTheModeTable)
{
    struct {
        const char* reply;
        int mode;
    } cases[] = {
        {"MD1;", ModeLSB}, {"MD2;", ModeUSB},       {"MD3;", ModeCW},  {"MD4;", ModeFM}, {"MD5;", ModeAM},
        {"MD6;", ModeFSK}, {"MD7;", ModeCWReverse}, {"MD9;", ModeFSR}, {"MD8;", ModeFSR}};   // 8 is no mode: the last
                                                                                             // one stays
    bool first = true;   // the host hears the first reply whatever it says
    for (auto& c : cases) {
        const int before = radio.State().modeIndex;
        Feed(c.reply);
        EXPECT_EQ(radio.State().modeIndex, c.mode) << c.reply;
        EXPECT_EQ(Signalled(), first || c.mode != before) << c.reply;
        first = false;
    }
}

// Polling asks the same questions every cycle: a listed reply tells the host only when what
// the host reads differs from what it was last told, whichever reply carried the change.
TEST_F(ReplyHandling, TheHostIsToldOnlyWhenWhatItReadsChanged)
{
    const struct {
        const char* reply;
        bool tells;
        const char* why;
    } cases[] = {
        {"FA00014045000;", true, "the first report tells the host everything"},
        {"FA00014045000;", false, "the same frequency again"},
        {"MD1;", false, "the mode the radio already had"},
        {"MD3;", true, "a new mode"},
        {"ID017;", false, "a listed reply that changes nothing the host reads"},
        {"PC050;", false, "a power report is not a listed reply"},
        {"FB00007000000;", true, "the new power, told with the next listed reply"},
        {"KS030;", true, "a new keyer speed"},
        {"KS030;", false, "the same keyer speed"},
        {"RT1;", true, "RIT switched on"},
        {"XT0;", false, "XIT still off"},
    };
    for (const auto& c : cases) {
        Feed(c.reply);
        EXPECT_EQ(Signalled(), c.tells) << c.why;
    }
}

// A set waits for the radio's read-back: only a reply of the kind asked for, heard after the
// question, settles it, and only when it shows the value. The state already showing the value
// and a stream of S-meter replies confirm nothing.
TEST_F(ReplyHandling, AReadBackIsSettledOnlyByItsOwnKindOfReplyShowingTheValue)
{
    struct TCase {
        const char* streamed;   // fed over and over while the wait runs
        int timeoutMs;
        TReplyWait outcome;
    };
    const TCase cases[] = {
        {"SM0005;", 300, TReplyWait::Silent},
        {"FA00030000000;", 300, TReplyWait::Answered},
        {"FA00014000000;", 30000, TReplyWait::Settled},
    };
    for (const TCase& c : cases) {
        Feed("FA00014000000;");
        std::atomic<bool> done{false};
        std::thread radioSide([&] {
            while (!done) {
                Feed(c.streamed);
                std::this_thread::yield();
            }
        });
        const TReplyWait outcome =
            radio.Ask(TQuery::ReadVfoA, c.timeoutMs, [](const TRadioState& s) { return s.vfoAFrequency == 14000000; });
        done = true;
        radioSide.join();
        EXPECT_EQ(outcome, c.outcome) << c.streamed;
    }
}

TEST_F(ReplyHandling, FieldsThatAreNotNumbersChangeNothing)
{
    Feed("FA00014045000;");
    ASSERT_TRUE(Signalled());
    struct {
        const char* reply;
        const char* why;
    } cases[] = {
        {"FA0001404x000;", "a letter among the frequency digits"},
        {"FB000070;", "a frequency cut short"},
        {"IF0001406000x     -015010 0003001001 ;", "IF with a broken frequency"},
        {"FA99999999999;", "beyond any frequency a radio has"},
    };
    for (auto& c : cases) {
        Feed(c.reply);
        EXPECT_EQ(radio.State().vfoAFrequency, 14045000) << c.why;
        EXPECT_EQ(radio.State().vfoBFrequency, 0) << c.why;
        EXPECT_EQ(radio.State().ritOffset, 0) << c.why;
        EXPECT_FALSE(Signalled()) << c.why;
    }
    Feed("AG0x5;");
    EXPECT_EQ(radio.State().mainAfGain, 0);
    Feed("SM0025;");
    EXPECT_STREQ(radio.State().sMeterText.c_str(), "S0");
}

TEST_F(ReplyHandling, SMeterTexts)
{
    struct {
        const char* reply;
        const char* text;
    } cases[] = {{"SM0000;", "S0"},    {"SM0001;", "S1"},    {"SM0009;", "S9"}, {"SM0010;", "S9+5"},
                 {"SM0011;", "S9+10"}, {"SM0021;", "S9+60"}, {"SM0022;", "S0"}};
    for (auto& c : cases) {
        Feed(c.reply);
        EXPECT_STREQ(radio.State().sMeterText.c_str(), c.text) << c.reply;
    }
}

TEST_F(ReplyHandling, LockRepliesOnAK3KeepVfoBsLock)
{
    // VFO B locked from the panel: A's lock on, then A/B swaps which VFO is locked.
    radio.ToggleMirror(TPanelMirror::VfoALock);
    radio.ToggleMirror(TPanelMirror::SwapVfoLocks);
    ASSERT_EQ(radio.State().lockState, 2);
    Feed("LK1;");
    EXPECT_EQ(radio.State().lockState, 3);
    Feed("LK0;");
    EXPECT_EQ(radio.State().lockState, 2);
    TElecraftRadio k2("K2,x,4800,8,1,NONE", "NONE");
    for (char c : std::string("LK1;"))
        k2.FeedReplyByte(static_cast<uint8_t>(c));
    EXPECT_EQ(k2.State().lockState, 3);
}

TEST_F(ReplyHandling, NoiseBetweenRepliesIsDropped)
{
    Feed("XX;\r\n\x01?;FA00007025000;\n;;ZZ9;FB00014000000;");
    EXPECT_EQ(radio.State().vfoAFrequency, 7025000);
    EXPECT_EQ(radio.State().vfoBFrequency, 14000000);
}

TEST_F(ReplyHandling, OverLongReplyIsDroppedWholeWithWhatItCarries)
{
    // A reply that overruns the buffer must not leave a tail that reads as a reply.
    Feed("DB" + std::string(120, 'A') + "FA00007000000;");
    EXPECT_EQ(radio.State().vfoAFrequency, 0);
    EXPECT_STREQ(radio.State().vfoBText.c_str(), "");
}

TEST_F(ReplyHandling, ReplyOfExactlyTheBufferSizeIsKept)
{
    std::string reply = "DB" + std::string(97, 'X') + ";";
    ASSERT_EQ(reply.size(), static_cast<size_t>(TReplyParser::Capacity));
    Feed(reply);
    EXPECT_STREQ(radio.State().vfoBText.c_str(), "XXXXXXXXX");
}

TEST_F(ReplyHandling, LongRandomRunNeverDerailsTheRecogniser)
{
    std::mt19937 random(20261216);
    const std::string replies[] = {
        "FA00014045000;", "IF00014060000     +012010 0003000001 ;", "TB000;", "DS", "MD3;", "AG$1", "FW0270;",
        "SM0012;"};
    for (int round = 0; round < 200000; ++round) {
        int pick = static_cast<int>(random() % 10);
        if (pick < 8)
            Feed(replies[pick]);
        else
            for (int i = 0; i < 20; ++i)
                radio.FeedReplyByte(static_cast<uint8_t>(random()));
    }
    // Whatever came before, a clean reply after a line end is read right.
    Feed(";FA00003550000;");
    EXPECT_EQ(radio.State().vfoAFrequency, 3550000);
}

}   // namespace
