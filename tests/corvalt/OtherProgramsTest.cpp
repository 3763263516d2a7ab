// Contacts other programs send over the network: WSJT-X's messages written by Qt's own
// QDataStream as the protocol lays them out, plain ADIF datagrams, and how each is filed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdifReader.h"
#include "CorvaltApp.h"
#include "OtherProgramLog.h"
#include "SerialIoLog.h"
#include "TempFolder.h"
#include "WsjtxSender.h"

namespace {

using wsjtx::TLogged;

// Passes the byte array's data and length to the reader as unsigned bytes.
TLoggerDatagram Read(const QByteArray& bytes)
{
    return ReadLoggerDatagram(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

// Every cell is followed by "|", so twelve cells give twelve bars, even when the last cells are
// empty.
std::string Cells(const TOtherContact& contact)
{
    std::string text;
    for (const std::string& cell : contact.Cells)
        text += cell + "|";
    return text;
}

TLogged Js8Contact()
{
    // Empty name and comments leave the last two cells blank. 7079000 Hz appears as 7079 in the
    // frequency cell.
    TLogged c;
    c.Id = "JS8Call";
    c.Call = "W1AW";
    c.Mode = "JS8";
    c.FrequencyHz = 7079000;
    c.Sent = "-03";
    c.Received = "-10";
    c.Name = "";
    c.Comments = "";
    return c;
}

struct TContactCase {
    const char* name;
    QByteArray datagram;
    const char* program;
    const char* cells;   // the twelve cells joined with "|"
};

// Every case reads to one contact. The default TLogged fills K1ABC, FT8 on 14075, -12/+05 and
// FN42. Without a time on, the time off 0142 fills both times. A QsoLogged from JTDX is credited
// to JTDX, but a LoggedAdif with the same id reads as WSJT-X. An MFSK mode with FT4 submode lands
// as FT4. 21:41:15 at UTC-4 becomes 01:41:15 next day, giving 2026-12-17 and 0141; plus 75 seconds
// gives 0142. In plain ADIF, FREQ 14.070150 MHz gives 14070, SUBMODE replaces MODE, and QTH takes
// the grid's cell. A PROGRAMID header names the program, and lower-case tags are read. Month 13
// and time 2571 leave the date and time empty.
const TContactCase ContactCases[] = {
    {"QsoLoggedSchema2", wsjtx::QsoLogged(TLogged(), 2), "WSJT-X",
     "2026-12-17|14075|FT8|100|0141|K1ABC|-12|+05|0142|FN42|John|TNX FT8|"},
    {"QsoLoggedSchema3", wsjtx::QsoLogged(TLogged(), 3), "WSJT-X",
     "2026-12-17|14075|FT8|100|0141|K1ABC|-12|+05|0142|FN42|John|TNX FT8|"},
    {"LoggedAdif", wsjtx::LoggedAdif(TLogged(), "FT8"), "WSJT-X",
     "2026-12-17|14075|FT8|100|0141|K1ABC|-12|+05|0142|FN42|John|TNX FT8|"},
    {"OldSenderWithoutTimeOnUsesTimeOff", wsjtx::QsoLogged(TLogged(), 2, false), "WSJT-X",
     "2026-12-17|14075|FT8|100|0142|K1ABC|-12|+05|0142|FN42|John|TNX FT8|"},
    {"Ft4IsMfskWithSubmodeInAdif",
     wsjtx::LoggedAdif(
         [] {
             TLogged c;
             c.Id = "JTDX";
             c.Mode = "FT4";
             return c;
         }(),
         "MFSK", "FT4"),
     "WSJT-X", "2026-12-17|14075|FT4|100|0141|K1ABC|-12|+05|0142|FN42|John|TNX FT8|"},
    {"Ft4QsoLoggedFromJtdx", wsjtx::QsoLogged([] {
         TLogged c;
         c.Id = "JTDX";
         c.Mode = "FT4";
         return c;
     }()),
     "JTDX", "2026-12-17|14075|FT4|100|0141|K1ABC|-12|+05|0142|FN42|John|TNX FT8|"},
    {"Js8FromJs8Call", wsjtx::QsoLogged(Js8Contact()), "JS8Call",
     "2026-12-17|7079|JS8|100|0141|W1AW|-03|-10|0142|FN42|||"},
    {"OffsetTimeIsTakenToUtc", wsjtx::QsoLogged([] {
         TLogged c;
         c.TimeOn = QDateTime(QDate(2026, 12, 16), QTime(21, 41, 15), Qt::OffsetFromUTC, -4 * 3600);
         c.TimeOff = c.TimeOn.addSecs(75);
         return c;
     }()),
     "WSJT-X", "2026-12-17|14075|FT8|100|0141|K1ABC|-12|+05|0142|FN42|John|TNX FT8|"},
    {"FldigiAdifDatagram",
     "<CALL:4>W1AW<QSO_DATE:8>20261217<TIME_ON:4>0142<TIME_OFF:6>014530<FREQ:9>14.070150<MODE:3>PSK"
     "<SUBMODE:5>PSK31<RST_SENT:3>599<RST_RCVD:3>579<TX_PWR:2>50<NAME:5>Hiram<QTH:6>Newton<EOR>\n",
     "ADIF over UDP", "2026-12-17|14070|PSK31|50|0142|W1AW|599|579|0145|Newton|Hiram||"},
    {"AdifHeaderNamesTheProgram",
     "fldigi log\n<PROGRAMID:6>fldigi<EOH>\n<call:5>DL1AB<qso_date:8>20261217<time_on:4>0200<mode:4>RTTY<eor>",
     "fldigi", "2026-12-17||RTTY||0200|DL1AB|||||||"},
    {"NoDateOrTimeLeavesThemToTheDefaults", "<call:5>DL1AB<qso_date:8>20261341<time_on:4>2571<eor>", "ADIF over UDP",
     "|||||DL1AB|||||||"},
};

// Lets googletest print a failing case by its name instead of dumping the byte array.
void PrintTo(const TContactCase& c, std::ostream* out)
{
    *out << c.name;
}

class Contacts : public ::testing::TestWithParam<TContactCase> { };

TEST_P(Contacts, BecomeTheCellsOfTheLogLine)
{
    const TLoggerDatagram datagram = Read(GetParam().datagram);
    ASSERT_EQ(datagram.Kind, TDatagramKind::Contacts);
    ASSERT_EQ(datagram.Contacts.size(), 1u);
    EXPECT_EQ(datagram.Contacts[0].Program, GetParam().program);
    EXPECT_EQ(Cells(datagram.Contacts[0]), GetParam().cells);
}

// Each case name becomes the test's suffix, so names must stay letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(OtherPrograms, Contacts, ::testing::ValuesIn(ContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

QByteArray Cut(const QByteArray& bytes, qsizetype drop)
{
    // Drops the last drop bytes, cutting a valid message short by exactly that much.
    return bytes.left(bytes.size() - drop);
}

// A length field of the header's id replaced.
QByteArray WithIdLength(quint32 length)
{
    QByteArray bytes = wsjtx::QsoLogged(TLogged());
    // Writes bytes 12 to 15, just after the three 4-byte header words, most significant byte first
    // as QDataStream does.
    for (int i = 0; i < 4; ++i)
        bytes[12 + i] = static_cast<char>(length >> (24 - 8 * i));
    return bytes;
}

struct TMalformedCase {
    const char* name;
    QByteArray datagram;
};

// Every entry must come out as Malformed with no contact. Schemas 1 and 4 fall on either side of
// the 2 and 3 that are read. An id length equal to the whole datagram's size cannot fit after the
// header. A length of twenty nines is larger than any integer type can hold. ADIF must end its
// record with a closed EOR tag.
const TMalformedCase MalformedCases[] = {
    {"Empty", QByteArray()},
    {"WrongMagicAndNoAdif",
     [] {
         QByteArray b = wsjtx::QsoLogged(TLogged());
         b[0] = 0x12;
         return b;
     }()},
    {"SchemaOne", wsjtx::Message(1, 5, "WSJT-X")},
    {"SchemaFour", wsjtx::Message(4, 5, "WSJT-X")},
    {"HeaderCut", wsjtx::QsoLogged(TLogged()).left(10)},
    {"IdLengthAbsurd", WithIdLength(0x7fffffff)},
    {"IdLengthOnePastTheEnd", WithIdLength(static_cast<quint32>(wsjtx::QsoLogged(TLogged()).size()))},
    {"QsoLoggedCutInTheCall", wsjtx::QsoLogged(TLogged()).left(4 * 3 + 4 + 6 + 8 + 4 + 1 + 4 + 2)},
    // After the time on: the operator's call (4), my call (4 + 6), my grid (4 + 4) and three empty texts.
    {"QsoLoggedCutInTheTimeOn", Cut(wsjtx::QsoLogged(TLogged(), 3), 34 + 5)},
    {"QsoLoggedCutInALaterField", Cut(wsjtx::QsoLogged(TLogged(), 3), 4 + 4 + 4 + 4 + 3)},
    {"LoggedAdifLengthPastTheEnd", Cut(wsjtx::LoggedAdif(TLogged(), "FT8"), 3)},
    {"AdifFieldLengthPastTheEnd", "<CALL:40>W1AW<EOR>"},
    {"AdifFieldLengthHuge", "<CALL:99999999999999999999>W1AW<EOR>"},
    {"AdifWithoutRecordEnd", "<CALL:4>W1AW<MODE:2>CW"},
    {"AdifTagNeverClosed", "<CALL:4>W1AW<EOR"},
    {"PlainText", "hello 73"},
};

void PrintTo(const TMalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

class Malformed : public ::testing::TestWithParam<TMalformedCase> { };

TEST_P(Malformed, DatagramIsDroppedWithoutAContact)
{
    const TLoggerDatagram datagram = Read(GetParam().datagram);
    EXPECT_EQ(datagram.Kind, TDatagramKind::Malformed);
    EXPECT_TRUE(datagram.Contacts.empty());
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, Malformed, ::testing::ValuesIn(MalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OtherPrograms, MessagesWithoutAContactAreIgnored)
{
    // Schema-3 messages of types 0, 1, 2, 6, 10, 13 and the unknown 99 are all ignored, not
    // counted as malformed.
    for (quint32 type : {0u, 1u, 2u, 6u, 10u, 13u, 99u}) {
        const QByteArray heartbeat = wsjtx::Message(
            3, type, "WSJT-X", [](QDataStream& out) { out << quint32(3) << QByteArray("2.6.1") << QByteArray("abc"); });
        EXPECT_EQ(Read(heartbeat).Kind, TDatagramKind::Ignored) << type;
    }
}

TEST(OtherPrograms, BothMessagesOfOneWsjtxContactShareTheirKey)
{
    TLogged ft4;
    ft4.Mode = "FT4";
    // The QsoLogged and the LoggedAdif of one FT4 contact give the same key even though ADIF names
    // the mode MFSK. Moving the time on by 60 seconds gives a different key.
    const std::string logged = ContactKey(Read(wsjtx::QsoLogged(ft4)).Contacts.at(0));
    EXPECT_EQ(ContactKey(Read(wsjtx::LoggedAdif(ft4, "MFSK", "FT4")).Contacts.at(0)), logged);
    TLogged later = ft4;
    later.TimeOn = later.TimeOn.addSecs(60);
    EXPECT_NE(ContactKey(Read(wsjtx::QsoLogged(later)).Contacts.at(0)), logged);
}

class OtherProgramFiling : public ::testing::Test {
protected:
    // Files the first contact read from the datagram into the default log, with a fixed clock of
    // 01:43 on 2026-12-17.
    TOtherFiling File(const QByteArray& datagram) { return log.File(Read(datagram).Contacts.at(0), app, sioLog, Now); }
    std::string DefaultLog() const { return folder.Read("Logs/Velmora_DEFAULTLOG.txt"); }

    const platform::TDateTime Now = platform::EncodeDateTime(2026, 12, 17, 1, 43, 0);
    TTempFolder folder;
    TCorvaltApp app{folder.Path};
    TSerialIoLog sioLog;
    TOtherProgramLog log;
};

TEST_F(OtherProgramFiling, WsjtxContactIsFiledOnceFromItsTwoMessages)
{
    EXPECT_EQ(File(wsjtx::QsoLogged(TLogged())), TOtherFiling::Filed);
    // The LoggedAdif and a schema-2 QsoLogged of the same contact are both recognised as already
    // filed, so exactly one line is written.
    EXPECT_EQ(File(wsjtx::LoggedAdif(TLogged(), "FT8")), TOtherFiling::Duplicate);
    EXPECT_EQ(File(wsjtx::QsoLogged(TLogged(), 2)), TOtherFiling::Duplicate);
    EXPECT_EQ(DefaultLog(), "2026-12-17:14075:FT8:100:0141:K1ABC:-12:+05:0142:FN42:JOHN:TNX FT8\n");
}

TEST_F(OtherProgramFiling, ContactWithoutACallSignIsNotFiled)
{
    TLogged noCall;
    noCall.Call = "";
    EXPECT_EQ(File(wsjtx::QsoLogged(noCall)), TOtherFiling::NoCall);
    // A call with no letters is refused the same way as an empty one, and nothing reaches the log.
    noCall.Call = "12345";
    EXPECT_EQ(File(wsjtx::QsoLogged(noCall)), TOtherFiling::NoCall);
    EXPECT_EQ(DefaultLog(), "");
}

TEST_F(OtherProgramFiling, SeparatorsSentByAProgramNeitherShiftNorSplitTheRecord)
{
    TLogged c;
    c.Comments = "73:GL;TU";
    c.Name = "Bob\nSmith";
    EXPECT_EQ(File(wsjtx::QsoLogged(c)), TOtherFiling::Filed);
    // ':' and ';' in the comments and the newline in the name become spaces, so the record keeps
    // twelve fields on one line.
    EXPECT_EQ(DefaultLog(), "2026-12-17:14075:FT8:100:0141:K1ABC:-12:+05:0142:FN42:BOB SMITH:73 GL TU\n");
}

TEST_F(OtherProgramFiling, Ft4ReachesTheAdifUserLogAsMfskWithItsSubmode)
{
    app.UserLogEnabled = true;
    app.Settings.UserLogType = TUserLogType::Adif;
    app.Settings.UserDefinedLogFile = folder.File("user.adi");
    TLogged ft4;
    ft4.Mode = "FT4";
    EXPECT_EQ(File(wsjtx::LoggedAdif(ft4, "MFSK", "FT4")), TOtherFiling::Filed);
    // In the ADIF user log, FREQ is written in MHz and BAND is derived from it, 14.075 giving 20m.
    const TAdifFile adif = ReadAdif(folder.Read("user.adi"));
    ASSERT_TRUE(adif.Wellformed);
    ASSERT_EQ(adif.Records.size(), 1u);
    EXPECT_EQ(adif.Records[0].at("CALL"), "K1ABC");
    EXPECT_EQ(adif.Records[0].at("MODE"), "MFSK");
    EXPECT_EQ(adif.Records[0].at("SUBMODE"), "FT4");
    EXPECT_EQ(adif.Records[0].at("FREQ"), "14.075");
    EXPECT_EQ(adif.Records[0].at("BAND"), "20m");
}

TEST_F(OtherProgramFiling, ContactThatCannotReachTheDiskIsNotRememberedAsFiled)
{
    // A plain file named Logs keeps the log folder from being made, so the contact fails to reach
    // the disk.
    folder.Write("Logs", "");   // a file where the log folder should be
    EXPECT_EQ(File(wsjtx::QsoLogged(TLogged())), TOtherFiling::NotOnDisk);
    std::filesystem::remove(folder.File("Logs"));
    // The same contact's second message now files instead of being taken as a duplicate, and the
    // log ends with a single line.
    EXPECT_EQ(File(wsjtx::LoggedAdif(TLogged(), "FT8")), TOtherFiling::Filed);
    const std::string log = DefaultLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
}

TEST(OtherPrograms, StatusNamesCallModeAndProgram)
{
    EXPECT_EQ(FiledStatusText(Read(wsjtx::QsoLogged(TLogged())).Contacts.at(0)), "Logged K1ABC FT8 from WSJT-X");
}

}   // namespace
