// Replies of the radio as bytes: what each one changes, which ones tell the host, and
// that noise, half replies and over-long ones never derail the recogniser.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include <velmora/Events.h>

#include "ElecraftRadio.h"

using namespace tarnwick;

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(static_cast<char>(v));
    return text;
}

class ReplyHandling : public ::testing::Test {
protected:
    ReplyHandling() : radio("K3,x,38400,8,1,NONE,x,NRND", "NONE")
    {
        radio.radioEvent = event;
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

struct TReplyCase {
    std::string mnemonic;   // the reply kind this row stands for
    std::string reply;
    std::function<bool(const TElecraftRadio&)> changed;
};

const std::vector<TReplyCase>& ReplyCases()
{
    static const std::vector<TReplyCase> cases = {
        {"AG", "AG123;", [](auto& r) { return r.state.mainAfGain == 123; }},
        {"AG$", "AG$200;", [](auto& r) { return r.state.subAfGain == 200 && r.state.subAfGainPercent == 79; }},
        {"AI", "AI2;", [](auto& r) { return r.state.autoInfoMode == 2; }},
        {"AN", "AN2;", [](auto& r) { return r.state.antenna2.load(); }},
        {"BG", "BG05R;", nullptr},
        {"DB", "DBMAIN:ABC;", [](auto& r) { return std::string(r.state.vfoBText) == "MAIN:ABC" && r.state.menuMode; }},
        {"DM", "DM00;", nullptr},
        {"DS", "DS14" + Bytes({'0' | 0x80}) + "45@@@" + Bytes({0x80 | 0x40 | 0x02, 0x80 | 0x10}) + ";",
         [](auto& r) {
             return std::string(r.state.lcdText) == "14.045   " && r.state.noiseBlanker && r.state.ritOn &&
                    !r.state.xitOn && r.state.atuOn && !r.state.cwtOn;
         }},
        {"DT", "DT0;", nullptr},
        {"DV", "DV0;", nullptr},
        {"FA", "FA00014045000;",
         [](auto& r) { return r.state.vfoAFrequency == 14045000 && r.state.displayFrequency == 14045000; }},
        {"FB", "FB00007000000;", [](auto& r) { return r.state.vfoBFrequency == 7000000 && r.state.vfoAFrequency == 0; }},
        {"FI", "FI1234;", nullptr},
        {"FN", "FN0;", nullptr},
        {"FR", "FR0;", nullptr},
        {"FT", "FT1;", [](auto& r) { return r.state.txOnVfoB && r.state.split; }},
        {"FW", "FW0270;", [](auto& r) { return std::string(r.state.bandwidthText) == "2700"; }},
        {"FW$", "FW$0270;", [](auto& r) { return r.state.bandwidthText[0] == '\0'; }},
        {"GT", "GT0021;", [](auto& r) { return r.state.agcOn && r.state.agcFast; }},
        {"IC", "IC" + Bytes({0x80 | 0x20, 0x80, 0x80 | 0x40 | 0x20 | 0x10, 0x80, 0x80}) + ";",
         [](auto& r) { return r.state.testMode && r.state.qskOn && r.state.dualPassband && r.state.voxOn; }},
        {"ID", "ID017;", nullptr},
        {"IF", "IF00014060000     -015010 0003001001 ;",
         [](auto& r) {
             return r.state.displayFrequency == 14060000 && r.state.ritOffset == -150 && r.state.xitOffset == -150 &&
                    r.state.ritOn && !r.state.xitOn && r.state.split;
         }},
        {"IS", "IS 0000;", nullptr},
        {"K2", "K22;", nullptr},
        {"K3", "K31;", [](auto& r) { return r.state.k3ExtendedMode.load(); }},
        {"KS", "KS025;", [](auto& r) { return r.state.keyerSpeed == 25; }},
        {"KY", "KY0;", nullptr},
        {"LK", "LK1;", [](auto& r) { return r.state.lockState == 1; }},
        {"LK$", "LK$1;", [](auto& r) { return r.state.lockState == 0; }},
        {"MD", "MD3;", [](auto& r) { return r.state.modeIndex == ModeCW && r.state.vfoAMode == ModeCW; }},
        {"MD$", "MD$2;", [](auto& r) { return r.state.subMode == ModeUSB; }},
        {"MG", "MG030;", [](auto& r) { return r.state.micGain == 30; }},
        {"MP", "MP010;", nullptr},
        {"NB", "NB1;", nullptr},
        {"OM", "OM ATX-S-----;",
         [](auto& r) { return std::string(r.state.optionsText) == "OM ATX-S-----" && r.state.hasSubReceiver; }},
        {"PA", "PA1;", [](auto& r) { return r.state.preamp.load(); }},
        {"PA$", "PA$1;", [](auto& r) { return !r.state.preamp; }},
        {"PC", "PC050;", [](auto& r) { return r.state.powerWatts == 50; }},
        {"PS", "PS1;", nullptr},
        {"RA", "RA01;", [](auto& r) { return r.state.attenuator.load(); }},
        {"RA$", "RA$01;", [](auto& r) { return !r.state.attenuator; }},
        {"RG", "RG200;", [](auto& r) { return r.state.rfGain == 200; }},
        {"RG$", "RG$100;", [](auto& r) { return r.state.subRfGain == 100 && r.state.subRfGainPercent == 39; }},
        {"RT", "RT1;", [](auto& r) { return r.state.ritOn.load(); }},
        {"RV", "RVM02.37;", [](auto& r) { return std::string(r.state.mcuRev) == "02.37"; }},
        {"SM", "SM0012;", [](auto& r) { return r.state.sMeter == 12 && std::string(r.state.sMeterText) == "S9+15"; }},
        {"SM$", "SM$0005;", [](auto& r) { return r.state.sMeter == 0; }},
        {"SQ", "SQ010;", nullptr},
        {"TB", "TB300;", [](auto& r) { return r.tbCount == 3; }},
        {"TQ", "TQ1;", [](auto& r) { return r.state.transmitting.load(); }},
        {"XT", "XT1;", [](auto& r) { return r.state.xitOn.load(); }},
    };
    return cases;
}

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
    for (const TStartupStep& step : StartupSteps)
        EXPECT_FALSE(KnownMnemonic(step.text).empty()) << step.text;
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
        fresh.radioEvent = event;
        for (char c : std::string("OM AP-S--------;") + row.reply)
            fresh.FeedReplyByte(static_cast<uint8_t>(c));
        EXPECT_EQ(Signalled(), ReplyKinds[kind].signalsHost) << row.reply;
        if (row.changed) {
            EXPECT_TRUE(row.changed(fresh)) << row.reply;
        }
    }
}

TEST_F(ReplyHandling, ModeDigitsFollowTheModeTable)
{
    struct {
        const char* reply;
        int mode;
    } cases[] = {{"MD1;", ModeLSB}, {"MD2;", ModeUSB}, {"MD3;", ModeCW},      {"MD4;", ModeFM},
                 {"MD5;", ModeAM},  {"MD6;", ModeFSK}, {"MD7;", ModeCWReverse}, {"MD9;", ModeFSR},
                 {"MD8;", ModeFSR}};   // 8 is no mode: the last one stays
    for (auto& c : cases) {
        Feed(c.reply);
        EXPECT_EQ(radio.state.modeIndex, c.mode) << c.reply;
        EXPECT_TRUE(Signalled()) << c.reply;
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
        EXPECT_EQ(radio.state.vfoAFrequency, 14045000) << c.why;
        EXPECT_EQ(radio.state.vfoBFrequency, 0) << c.why;
        EXPECT_EQ(radio.state.ritOffset, 0) << c.why;
        EXPECT_FALSE(Signalled()) << c.why;
    }
    Feed("AG0x5;");
    EXPECT_EQ(radio.state.mainAfGain, 0);
    Feed("SM0025;");
    EXPECT_STREQ(radio.state.sMeterText, "S0");
}

TEST_F(ReplyHandling, SMeterTexts)
{
    struct {
        const char* reply;
        const char* text;
    } cases[] = {{"SM0000;", "S0"}, {"SM0001;", "S1"}, {"SM0009;", "S9"}, {"SM0010;", "S9+5"},
                 {"SM0011;", "S9+10"}, {"SM0021;", "S9+60"}, {"SM0022;", "S0"}};
    for (auto& c : cases) {
        Feed(c.reply);
        EXPECT_STREQ(radio.state.sMeterText, c.text) << c.reply;
    }
}

TEST_F(ReplyHandling, LockRepliesOnAK3KeepVfoBsLock)
{
    radio.state.lockState = 2;
    Feed("LK1;");
    EXPECT_EQ(radio.state.lockState, 3);
    Feed("LK0;");
    EXPECT_EQ(radio.state.lockState, 2);
    TElecraftRadio k2("K2,x,4800,8,1,NONE", "NONE");
    for (char c : std::string("LK1;"))
        k2.FeedReplyByte(static_cast<uint8_t>(c));
    EXPECT_EQ(k2.state.lockState, 3);
}

TEST_F(ReplyHandling, NoiseBetweenRepliesIsDropped)
{
    Feed("XX;\r\n\x01?;FA00007025000;\n;;ZZ9;FB00014000000;");
    EXPECT_EQ(radio.state.vfoAFrequency, 7025000);
    EXPECT_EQ(radio.state.vfoBFrequency, 14000000);
}

TEST_F(ReplyHandling, OverLongReplyIsDroppedWholeWithWhatItCarries)
{
    // A reply that overruns the buffer must not leave a tail that reads as a reply.
    Feed("DB" + std::string(120, 'A') + "FA00007000000;");
    EXPECT_EQ(radio.state.vfoAFrequency, 0);
    EXPECT_STREQ(radio.state.vfoBText, "");
}

TEST_F(ReplyHandling, ReplyOfExactlyTheBufferSizeIsKept)
{
    std::string reply = "DB" + std::string(97, 'X') + ";";
    ASSERT_EQ(reply.size(), static_cast<size_t>(TReplyParser::Capacity));
    Feed(reply);
    EXPECT_STREQ(radio.state.vfoBText, "XXXXXXXXX");
}

TEST_F(ReplyHandling, LongRandomRunNeverDerailsTheRecogniser)
{
    std::mt19937 random(20261216);
    const std::string replies[] = {"FA00014045000;", "IF00014060000     +012010 0003000001 ;", "TB000;",
                                   "DS", "MD3;", "AG$1", "FW0270;", "SM0012;"};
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
    EXPECT_EQ(radio.state.vfoAFrequency, 3550000);
}

} // namespace
