// The user guide's contacts from WSJT-X, JTDX, JS8Call and fldigi, with the programs running:
// the menu item ticked, WSJT-X's two datagrams of one contact filed once in the logs and sent
// on to Hollisk with every field in its column, fldigi's ADIF datagram filed under its program
// name, a contact without a call not filed, the contact being typed left as it was; and after
// a killed program the tick comes back with the port.
#include <unistd.h>

#include "NetClients.h"
#include "StationFixture.h"
#include "WsjtxSender.h"

namespace {

constexpr int AcceptContactsItem = 8;

class GuideOtherPrograms : public Station {
protected:
    void SetUp() override
    {
        Station::SetUp();
        if (IsSkipped())
            return;
        port = wsjtx::FreeUdpPort();
        station.Write("Velmora_INI.txt",
                      station.Read("Velmora_INI.txt") + "LOGGER_UDP_PORT=" + std::to_string(port) + "\n");
    }

    void Send(const QByteArray& datagram) const { tarnwick::test::TUdpClient(port).Send(datagram.toStdString()); }

    std::vector<std::string> Filed() const { return Lines(DefaultLog()); }

    int port = 0;
};

TEST_F(GuideOtherPrograms, ContactsFromWsjtxAndFldigiAreFiledOnceBesideTheOperatorsOwn)
{
    PowerUpTheRadio();
    StartHollisk();
    StartCorvaltResumed();
    const std::string window = MainWindowId();
    ChooseMenuItem(LoggingMenuX, AcceptContactsItem);
    ASSERT_TRUE(WaitUntil([&] { return Restart().find("WANTS_LOGGER_UDP=YES") != std::string::npos; }, Deadline))
        << "the tick is remembered at once";
    // The operator is typing a call when WSJT-X logs its contact.
    ASSERT_TRUE(desktop.Click(window, CallCellX, CallCellY));
    ASSERT_TRUE(desktop.Type(window, "w1aw"));

    wsjtx::TLogged contact;
    contact.Power.clear();   // WSJT-X without power: the field stays empty, in its column
    Send(wsjtx::QsoLogged(contact));
    Send(wsjtx::LoggedAdif(contact, "FT8"));
    ASSERT_TRUE(WaitUntil([&] { return Lines(HolliskLog()).size() == 1; }, Deadline)) << "Hollisk: " << HolliskLog();
    std::vector<std::string> fields = Fields(Filed().at(0));
    ASSERT_EQ(fields.size(), 12u) << DefaultLog();
    EXPECT_EQ(fields[1], "14075");
    EXPECT_EQ(fields[2], "FT8");
    EXPECT_EQ(fields[3], "") << "no power given";
    EXPECT_EQ(fields[5], "K1ABC");
    EXPECT_EQ(fields[9], "FN42") << "the grid square in QTH";
    EXPECT_EQ(fields[11], "TNX FT8") << "the comment in ORGS";
    EXPECT_EQ(Fields(Lines(HolliskLog()).at(0)), fields);

    // fldigi's ADIF record; a record without a call, and the same contact again, are not filed.
    const std::string adif = "<PROGRAMID:6>fldigi<EOH><CALL:5>G4ABC<MODE:5>PSK31<FREQ:8>7.070150"
                             "<QSO_DATE:8>20261217<TIME_ON:4>0150<RST_SENT:3>599<RST_RCVD:3>579<EOR>";
    tarnwick::test::TUdpClient(port).Send("<MODE:5>PSK31<FREQ:8>7.070150<QSO_DATE:8>20261217<EOR>");
    tarnwick::test::TUdpClient(port).Send(adif);
    Send(wsjtx::LoggedAdif(contact, "FT8"));
    ASSERT_TRUE(WaitUntil([&] { return Filed().size() >= 2; }, Deadline)) << DefaultLog();
    fields = Fields(Filed().at(1));
    EXPECT_EQ(fields[5], "G4ABC") << DefaultLog();
    EXPECT_EQ(fields[2], "PSK31");

    // The call typed meanwhile is still in the log row: F7 files it after them.
    ASSERT_TRUE(desktop.Keys(window, {"F7"}));
    ASSERT_TRUE(WaitUntil([&] { return Filed().size() >= 3; }, Deadline)) << DefaultLog();
    EXPECT_EQ(Fields(Filed().back())[5], "W1AW");
    EXPECT_EQ(Filed().size(), 3u) << "no contact filed twice, none without a call: " << DefaultLog();

    // A killed program: the next start opens the port again, as the tick was remembered.
    corvalt->Kill();
    StartCorvaltResumed();
    contact.Call = "K2XYZ";
    EXPECT_TRUE(WaitUntil(
        [&] {
            Send(wsjtx::QsoLogged(contact));
            return Filed().size() == 4;
        },
        Deadline, [] { ::usleep(200000); }))
        << DefaultLog();
    EXPECT_EQ(Fields(Filed().back())[5], "K2XYZ");
}

}   // namespace
