// The simulated radio's CAT answers, driven directly (no serial line).

#include "CatCommands.h"
#include "Display.h"
#include "Morse.h"
#include "StateFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace k3sim;

namespace {

// This fixed time is passed as "now" to every command, so keyer timings in the SimKeyer tests can
// be measured from it; the first keyed character starts exactly here.
constexpr TMicros kT0 = 1000000;

// Executes every ";"-terminated command and returns all replies run together.
std::string Cat(TSimRadio& radio, const std::string& commands, TMicros now = kT0)
{
  // Text after the last ';' is never executed. An empty piece between two ';' is still passed to
  // ExecuteCat, and the "\r\n;ID;" case expects it to produce no reply.
  std::string replies;
  std::size_t start = 0;
  for (std::size_t end; (end = commands.find(';', start)) != std::string::npos; start = end + 1)
    for (const std::string& r : ExecuteCat(radio, std::string_view(commands).substr(start, end - start), now).replies)
      replies += r;
  return replies;
}

// The name must be one the state-field table knows, because the lookup's result is dereferenced
// without a check; the value comes back as text such as "1" or "USB".
std::string Field(const TSimRadio& radio, const char* name)
{
  return FindStateField(name)->get(radio);
}

// One table row: setup runs on a fresh radio and its replies are discarded, then only the replies
// to query are compared.
struct TExchange {
  const char* setup;  // commands first, replies ignored
  const char* query;
  const char* expected;
};

// A new radio is built for each case, so no row sees state left by another. The failure message
// names both the setup and the query.
void CheckExchanges(TModel model, const std::vector<TExchange>& cases)
{
  for (const TExchange& c : cases) {
    TSimRadio radio(model);
    Cat(radio, c.setup);
    EXPECT_EQ(Cat(radio, c.query), c.expected) << "after " << c.setup << " asking " << c.query;
  }
}

}  // namespace

// A fresh K3 answers with its defaults. The rows also show that a leading carriage return and line
// feed, an empty command and lower-case letters are accepted, and that the SM reading changes once
// K31 is set.
TEST(SimCat, FreshK3AnswersInTheRadiosOwnFormats)
{
  CheckExchanges(TModel::K3, {
                                 {"", "FA;", "FA00014060000;"},
                                 {"", "FB;", "FB00014060000;"},
                                 {"", "MD;", "MD3;"},
                                 {"", "IF;", "IF00014060000     +000000 0003000001 ;"},
                                 {"", "AG;RG;MG;KS;PC;", "AG150;RG250;MG030;KS020;PC100;"},
                                 {"", "ID;K3;K2;AI;PS;", "ID017;K30;K20;AI0;PS1;"},
                                 {"", "OM;", "OM APXSDF------;"},
                                 {"", "RVM;RVD;RVA;RVR;RVF;", "RVM05.67;RVD02.86;RVA01.24;RVR01.09;RVF01.15;"},
                                 {"", "TB;TQ;KY;", "TB000;TQ0;KY0;"},
                                 {"", "SM;SMH;BG;", "SM0006;SMH040;BG09R;"},
                                 {"K31;", "SM;", "SM0009;"},
                                 {"", "GT;FW;LK;LK$;RT;XT;FR;FT;AN;PA;RA;NB;",
                                  "GT004;FW0270;LK0;LK$0;RT0;XT0;FR0;FT0;AN1;PA0;RA00;NB0;"},
                                 {"", "MN;DB;SW;RO;", "MN255;DB14.060.00;SW013;RO+0000;"},
                                 {"", "\r\nFA;", "FA00014060000;"},
                                 {"", "\r\n;ID;", "ID017;"},
                                 {"", "fa;", "FA00014060000;"},
                             });
}

// Each set is followed by the matching get. Out-of-range values come back held at the radio's
// limits: KS005 reads KS008, PC150 reads PC110 and MG099 reads MG060. Some reply forms depend on
// the K2 and K3 response-mode commands, as the trailing comments show.
TEST(SimCat, SetsChangeWhatLaterGetsReport)
{
  // Worked steps from the 14.060 MHz default: two plain UP give +20 Hz, UP4 gives +1 kHz on VFO A,
  // and DNB7 gives −5 kHz on VFO B. Two RU move the offset from +0150 to +0170, and RC sets it
  // back to zero.
  CheckExchanges(TModel::K3, {
                                 {"AG123;", "AG;", "AG123;"},
                                 {"AG$045;", "AG$;", "AG$045;"},
                                 {"RG200;RG$100;", "RG;RG$;", "RG200;RG$100;"},
                                 {"MG020;KS035;PC050;", "MG;KS;PC;", "MG020;KS035;PC050;"},
                                 {"KS005;", "KS;", "KS008;"},  // held at the radio's range
                                 {"PC150;", "PC;", "PC110;"},
                                 {"MG099;", "MG;", "MG060;"},
                                 {"PA1;RA01;AN2;NB1;", "PA;RA;AN;NB;", "PA1;RA01;AN2;NB1;"},
                                 {"MD2;MD$7;", "MD;MD$;", "MD2;MD$7;"},
                                 {"MD6;K21;", "MD;", "MD1;"},  // K21 reports data as a sideband
                                 {"FA00014025000;", "FA;", "FA00014025000;"},
                                 {"FA00014025007;", "FA;", "FA00014025000;"},  // no hertz digit without FINE
                                 {"SWT49;FA00014025007;", "FA;", "FA00014025007;"},
                                 {"FA00040000000;", "FA;", "FA00048000000;"},  // a gap in coverage snaps to its edge
                                 {"FB00007000000;", "FB;", "FB00007000000;"},
                                 {"RT1;XT1;", "RT;XT;", "RT1;XT1;"},
                                 {"RO-0150;", "RO;", "RO-0150;"},
                                 {"RO+0150;RU;RU;", "RO;", "RO+0170;"},
                                 {"RO+0150;RC;", "RO;", "RO+0000;"},
                                 {"FT1;", "FT;", "FT1;"},
                                 {"FT1;FR0;", "FT;", "FT0;"},  // any FR cancels split on a K3
                                 {"LK1;LK$1;", "LK;LK$;", "LK1;LK$1;"},
                                 {"GT002;", "GT;", "GT002;"},
                                 {"K22;GT0040;", "GT;", "GT0040;"},
                                 {"FW0500;", "FW;", "FW0500;"},
                                 {"K22;FW0500;", "FW;", "FW050010;"},    // legacy K22 form: filter number and a 0
                                 {"K22;K31;FW0500;", "FW;", "FW0500;"},  // K31 overrides it
                                 {"DT2;", "DT;", "DT2;"},
                                 {"AI2;", "AI;", "AI2;"},
                                 {"UP;UP;", "FA;", "FA00014060020;"},
                                 {"UP4;", "FA;", "FA00014061000;"},
                                 {"DNB7;", "FB;", "FB00014055000;"},
                                 {"MN003;", "MN;", "MN003;"},
                                 {"TX;", "TQ;", "TQ1;"},
                                 {"TX;RX;", "TQ;", "TQ0;"},
                                 {"DB01;DB00;", "DB;", "DB14.060.00;"},
                                 {"DBA;DBB;", "DB;", "DBAB;"},
                             });
}

// Unknown, malformed or out-of-range commands are answered with "?;" alone. The rows cover wrong
// digit counts, non-digits, bad switch numbers, over-long KY text and commands allowed only in a
// given context.
TEST(SimCat, RefusesWhatTheRadioCannotTake)
{
  CheckExchanges(TModel::K3, {
                                 {"", "XX;", "?;"},
                                 {"", "QQ12;", "?;"},
                                 {"", "AG12;", "?;"},
                                 {"", "AG1x3;", "?;"},
                                 {"", "MD8;", "?;"},
                                 {"", "FA123;", "?;"},
                                 {"", "RVX;", "?;"},
                                 {"", "SWT20;", "?;"},  // no such switch
                                 {"", "SWT1;", "?;"},
                                 {"", "GT003;", "?;"},
                                 {"", "MN200;", "?;"},
                                 {"", "MP;", "?;"},  // only inside an MP entry
                                 {"", "KYX;", "?;"},
                                 {"", "KY 1234567890123456789012345;", "?;"},  // more than 24 characters
                                 {"", "DB09;", "?;"},                          // needs TECH MD
                                 {"", "IF1;", "?;"},
                             });
}

// The K2 model refuses K3-only commands such as K3, TB, LK$ and MD4. Pressing SW11 once, twice and
// three times steps PA and RA through the three states shown. The gigahertz digit of FA is
// ignored.
TEST(SimCat, K2AnswersItsOwnCommandSet)
{
  CheckExchanges(TModel::K2, {
                                 {"", "ID;", "ID017;"},
                                 {"", "K3;", "?;"},  // how a program tells a K2 from a K3
                                 {"", "SWT11;", "?;"},
                                 {"", "TB;", "?;"},
                                 {"", "LK$;", "?;"},
                                 {"", "MD4;", "?;"},  // no FM on a K2
                                 {"", "KS005;KS;", "KS009;"},
                                 {"", "KYW;", "?;"},        // no wait form
                                 {"SW09;", "FR;", "FR1;"},  // A/B selects the receive VFO
                                 {"FR1;FB00007000000;", "IF;", "IF00007000000     +000000 0003100001 ;"},
                                 {"RO+0000;", "RO;", "?;"},
                                 {"SW11;", "PA;RA;", "PA1;RA00;"},  // PRE/ATT steps preamp, attenuator, off
                                 {"SW11;SW11;", "PA;RA;", "PA0;RA01;"},
                                 {"SW11;SW11;SW11;", "PA;RA;", "PA0;RA00;"},
                                 {"SW23;", "LK;", "LK1;"},
                                 {"FA01014060000;", "FA;", "FA00014060000;"},  // gigahertz digits ignored
                             });
}

// Each case reads one IF field by its offset in the full reply, counting the leading "IF": the VFO
// A frequency starts at offset 2, and the signed offset value starts at 18.
TEST(SimCat, InfoFieldsSitAtTheirPositions)
{
  struct TCase {
    const char* setup;
    std::size_t position;
    const char* expected;
  };
  const TCase cases[] = {
      {"FA00007025000;", 2, "00007025000"},
      {"RO-0150;", 18, "-0150"},
      {"RO+9999;", 18, "+9999"},
      {"RT1;", 23, "1"},
      {"XT1;", 24, "1"},
      {"TX;", 28, "1"},
      {"MD7;", 29, "7"},
      {"FT1;", 32, "1"},
      {"SWH41;", 31, "1"},  // SCAN
      {"K31;DT3;", 34, "3"},
      {"DT3;", 34, "0"},  // the data sub-mode needs K31
  };
  for (const TCase& c : cases) {
    TSimRadio radio;
    Cat(radio, c.setup);
    const std::string info = Cat(radio, "IF;");
    // The default reply "IF00014060000     +000000 0003000001 ;" is 38 bytes: "IF", 11 frequency
    // digits, five blanks, seven offset bytes, a blank, ten flag digits, a blank and ';'.
    ASSERT_EQ(info.size(), 38u) << c.setup;
    EXPECT_EQ(info.substr(c.position, std::string(c.expected).size()), c.expected) << c.setup << " gives " << info;
    // Offset 35 is the last flag digit, so the final three bytes stay "1 ;" whatever the setup.
    EXPECT_EQ(info.substr(35), "1 ;") << c.setup;
  }
}

TEST(SimCat, DisplayCarriesTextPointsAndIcons)
{
  struct TCase {
    const char* setup;
    std::string cells;
    unsigned char icons;
    unsigned char flash;
  };
  // The first row gives the defaults; every later row changes one part, either the cells or one of
  // the two status bytes.
  const TCase cases[] = {
      {"",
       "@14\xB0"
       "60\xB0"
       "0",
       0x80, 0x80},
      {"K31;",
       "@14\xB0"
       "60\xB0"
       "0",
       0x80, 0x90},  // ATU in line
      {"FA00007025000;",
       "@@7\xB0"
       "25\xB0"
       "0",
       0x80, 0x80},
      {"SWT49;",
       "14\xB0"
       "60\xB0"
       "00",
       0x80, 0x80},  // FINE shows hertz
      {"NB1;AN2;PA1;RA01;RT1;XT1;",
       "@14\xB0"
       "60\xB0"
       "0",
       0xFB, 0x80},
      {"K31;SWT48;SWT25;SWH19;SWT40;SWT34;SWT32;SWH32;",
       "@14\xB0"
       "60\xB0"
       "0",
       0x80, 0xEF},
      {"SWH16;", "@@@@1\xB3>1", 0x80, 0x80},  // TUNE shows the SWR
      {"MN003;", "@@@@@@@0", 0x80, 0x80},     // a menu shows its value
  };
  for (const TCase& c : cases) {
    TSimRadio radio;
    Cat(radio, c.setup);
    const std::string ds = Cat(radio, "DS;");
    // The 13 bytes are "DS", eight cells, two status bytes and ';'. substr(2, 8) takes the cells,
    // and indexes 10 and 11 take the two status bytes.
    ASSERT_EQ(ds.size(), 13u) << c.setup;
    EXPECT_EQ(ds.substr(2, 8), c.cells) << c.setup;
    EXPECT_EQ(static_cast<unsigned char>(ds[10]), c.icons) << c.setup;
    EXPECT_EQ(static_cast<unsigned char>(ds[11]), c.flash) << c.setup;
  }
  // The K2 is checked outside the table because, after FT1 and SW09, both of its status bytes
  // differ from the K3 defaults.
  TSimRadio k2(TModel::K2);
  Cat(k2, "FT1;SW09;");
  const std::string ds = Cat(k2, "DS;");
  EXPECT_EQ(static_cast<unsigned char>(ds[10]), 0x84) << "K2: VFO B selected";
  EXPECT_EQ(static_cast<unsigned char>(ds[11]), 0x84) << "K2: split flashes the VFO";
}

TEST(SimCat, IconReplyFollowsTheState)
{
  TSimRadio radio;
  // Switches are set over CAT, but vox is set directly on the radio object. The expected IC bytes
  // combine the flag values named beside them.
  Cat(radio, "SWH18;SWH10;SWH29;");  // TX TEST, QSK, DUAL PB
  radio.vox = true;
  const std::string ic = Cat(radio, "IC;");
  ASSERT_EQ(ic.size(), 8u);
  EXPECT_EQ(static_cast<unsigned char>(ic[2]), 0xA0);                              // TX TEST
  EXPECT_EQ(static_cast<unsigned char>(ic[4]), 0x80 | 0x40 | 0x20 | 0x10 | 0x04);  // QSK, dual PB, CW VOX
  EXPECT_EQ(static_cast<unsigned char>(ic[5]), 0x80);                              // voice VOX only in voice modes
  // After MD2, byte 5 changes from 0x80 to 0xC0, so the voice VOX flag appears only once a voice
  // mode is set.
  Cat(radio, "MD2;");
  EXPECT_EQ(static_cast<unsigned char>(Cat(radio, "IC;")[5]), 0xC0);
}

// A press should produce no reply and change the named field. The field is read through the
// state-field table rather than through a CAT get.
TEST(SimCat, SwitchesChangeTheStateTheyStandFor)
{
  struct TCase {
    const char* press;
    const char* field;
    const char* expected;
  };
  const TCase cases[] = {
      {"SWT24;", "preamp", "1"},
      {"SWH24;", "att", "1"},
      {"SWT27;", "agc", "fast"},
      {"SWH27;", "agc", "off"},
      {"SWT33;", "nb", "1"},
      {"SWT34;", "nr", "1"},
      {"SWT32;", "notch", "1"},
      {"SWH32;", "manualnotch", "1"},
      {"SWT45;", "rit", "1"},
      {"SWT47;", "xit", "1"},
      {"SWH19;", "atu", "0"},
      {"SWT26;", "ant", "2"},
      {"SWT25;", "rxant", "1"},
      {"SWH09;", "vox", "1"},
      {"SWH10;", "qsk", "1"},
      {"SWT10;", "vfoa", "18130000"},
      {"SWT09;", "vfoa", "10120000"},
      {"SWT10;", "mode", "USB"},
      {"FA00014070000;SWT13;", "vfob", "14070000"},
      {"SWH13;", "split", "1"},
      {"FB00007000000;SWT11;", "vfoa", "7000000"},
      {"LK1;SWT11;", "lockb", "1"},
      {"SWH18;", "test", "1"},
      {"SWT14;", "menu", "0"},
      {"SWH14;", "menu", "14"},
      {"SWT14;SWT14;", "menu", "255"},
      {"SWH16;", "tune", "1"},
      {"SWT16;", "ptt", "1"},
      {"SWT40;", "cwt", "1"},
      {"SWH50;", "locka", "1"},
      {"SWT48;", "sub", "1"},
      {"SWT18;", "mode", "DATA"},
      {"SWT17;", "mode", "USB"},
      {"SWH17;", "mode", "CW-REV"},
      {"MD4;SWH17;", "mode", "FM"},
      {"SWH43;", "datamode", "1"},
      {"SWT29;", "bw", "180"},
      {"RO+0150;SWT53;", "offset", "0"},
      {"SWH19;SWT19;", "atu", "1"},
  };
  // A fresh radio per case stops presses from adding up across rows; they combine only within one
  // row, as in "SWH19;SWT19;" for atu.
  for (const TCase& c : cases) {
    TSimRadio radio;
    EXPECT_EQ(Cat(radio, c.press), "") << c.press;
    EXPECT_EQ(Field(radio, c.field), c.expected) << c.press << " " << c.field;
  }
}

// An FA into another band sets bandChange in the outcome and restores that band's saved mode and
// preamp. A move within the same band does not.
TEST(SimCat, BandChangeBringsBackTheBandMemory)
{
  TSimRadio radio;
  // ExecuteCat is called directly because Cat returns only the replies and drops the change flags.
  const TCatOutcome first = ExecuteCat(radio, "FA00007030000", kT0);
  EXPECT_TRUE(first.change.bandChange);
  EXPECT_EQ(Cat(radio, "MD;"), "MD1;") << "40 m is LSB on the first visit";
  Cat(radio, "MD3;PA1;FA00014070000;");
  EXPECT_EQ(Cat(radio, "MD;PA;"), "MD3;PA0;") << "20 m as it was left";
  Cat(radio, "FA00007040000;");
  EXPECT_EQ(Cat(radio, "MD;PA;"), "MD3;PA1;") << "40 m as it was left";
  // 7.041 MHz lies in the same band as 7.040 MHz, so no band change is reported.
  EXPECT_FALSE(ExecuteCat(radio, "FA00007041000", kT0).change.bandChange);
}

// Selecting a menu with MN makes DB show the menu's name and value. In a menu, UP and DN move
// between entries, and three UP then one DN from MN003 land on the entry the DB reply names. MN255
// leaves the menu and brings the frequency display back.
TEST(SimCat, MenusShowTheirNameAndValue)
{
  TSimRadio radio;
  Cat(radio, "MN045;");
  EXPECT_EQ(Cat(radio, "DB;"), "DBCONFIG:AUTOINF;");
  Cat(radio, "MN003;UP;UP;UP;DN;");
  EXPECT_EQ(Cat(radio, "DB;MP;"), "DBMAIN:LCD BRT;MP002;");
  // MP sets the value of the current menu, and the display cells then show that value.
  Cat(radio, "MP010;");
  EXPECT_EQ(Cat(radio, "DS;").substr(2, 8), "@@@@@@10");
  EXPECT_EQ(Cat(radio, "FA;"), "FA00014060000;") << "UP in a menu steps the value, not the VFO";
  Cat(radio, "MN255;");
  EXPECT_EQ(Cat(radio, "DB;"), "DB14.060.00;");
}

TEST(SimKeyer, DrainsAtTheKeyerSpeed)
{
  // PARIS followed by its word gap is the standard 50-unit timing word. At 20 WPM a unit is 60 ms,
  // so one word takes 3 s.
  EXPECT_EQ(MorseUnits('P') + MorseUnits('A') + MorseUnits('R') + MorseUnits('I') + MorseUnits('S') + MorseUnits(' '),
            50);
  TSimRadio radio;
  Cat(radio, "KS020;KY PARIS PARIS;");
  std::vector<std::pair<TMicros, char>> keyed;
  // Advancing 60 s past kT0 is enough time to send all 11 characters of "PARIS PARIS". Each
  // character is reported with the time it starts.
  radio.keyer.Advance(kT0 + 60000000, radio.keyerSpeed, [&](TMicros at, char c) { keyed.push_back({at, c}); });
  ASSERT_EQ(keyed.size(), 11u);
  EXPECT_EQ(keyed[0], std::make_pair(kT0, 'P'));
  EXPECT_EQ(keyed[6], std::make_pair(kT0 + 3000000, 'P')) << "one PARIS word is 3 s at 20 WPM";
  EXPECT_EQ(keyed[1].first - keyed[0].first, 14 * 60000) << "P is 11 units and a 3-unit gap";
}

TEST(SimKeyer, BufferReportsFollowWhatIsLeft)
{
  TSimRadio radio;
  // At KS050, twelve queued characters make TB report a count held at 9, while TQ and the IF
  // transmit digit at offset 28 show that sending is under way.
  Cat(radio, "KS050;KY ABCDEFGHIJKL;");
  EXPECT_EQ(Cat(radio, "TB;TQ;IF;").substr(0, 10), "TB900;TQ1;") << "the count saturates at 9";
  EXPECT_EQ(Cat(radio, "IF;")[28], '1');
  // Advancing to kT0 itself means no time has passed, so the queue stays as it is before the KY
  // reply forms are checked.
  radio.keyer.Advance(kT0, radio.keyerSpeed, [](TMicros, char) {});
  Cat(radio, "K22;");
  EXPECT_EQ(Cat(radio, "KY;"), "KY0;");
  Cat(radio, "KY @;");
  EXPECT_EQ(Cat(radio, "TB;TQ;KY;"), "TB000;TQ0;KY2;") << "@ empties the buffer at once";

  // Under K20, four 20-character texts fill the 80-character buffer. The next three characters are
  // refused and reported once in the outcome's notes as "key-overflow 3".
  Cat(radio, "K20;");
  for (int i = 0; i < 4; ++i)
    Cat(radio, "KY ABCDEFGHIJKLMNOPQRST;");
  EXPECT_EQ(Cat(radio, "KY;"), "KY1;") << "80 characters fill the buffer";
  const TCatOutcome over = ExecuteCat(radio, "KY XYZ", kT0);
  ASSERT_EQ(over.notes.size(), 1u);
  EXPECT_EQ(over.notes[0], "key-overflow 3");
  // After RX, TB reports zero characters waiting.
  Cat(radio, "RX;");
  EXPECT_EQ(Cat(radio, "TB;"), "TB000;");

  // Text placed in rxText is returned by TB after a three-digit length, then cleared.
  radio.rxText = "CQ DE K1ABC";
  EXPECT_EQ(Cat(radio, "TB;"), "TB011CQ DE K1ABC;");
  EXPECT_EQ(Cat(radio, "TB;"), "TB000;") << "reading hands the decoded text out once";
}

// KYW followed directly by text sets holdUntilSent. KY with a blank before W sends W as text and
// holds nothing back.
TEST(SimCat, WaitFormHoldsLaterCommands)
{
  TSimRadio radio;
  EXPECT_TRUE(ExecuteCat(radio, "KYWCQ", kT0).holdUntilSent);
  EXPECT_FALSE(ExecuteCat(radio, "KY W", kT0).holdUntilSent) << "a blank first: the text is W";
}

// DisplayCells fits text into eight cells and folds each point into the cell of the character
// after it. Longer text keeps only the last eight cells.
TEST(SimDisplay, CellsPutPointsOnTheFollowingCharacter)
{
  // The bytes a real radio sends for 1.200.325 MHz.
  EXPECT_EQ(DisplayCells("1.200.325"), "\x40\x31\xB2\x30\x30\xB3\x32\x35");
  EXPECT_EQ(DisplayCells("HI -"), "@@@@KW@>");
  EXPECT_EQ(DisplayCells("123456789"), "23456789") << "only eight cells";
  // With true, FrequencyText shows hertz; with false it drops the last digit, so 50125000 becomes
  // "50.125.00".
  EXPECT_EQ(FrequencyText(1200325, true), "1.200.325");
  EXPECT_EQ(FrequencyText(50125000, false), "50.125.00");
}
