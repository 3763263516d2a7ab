// "Accept Contacts from Other Programs": contacts that WSJT-X and fldigi log arrive over UDP
// and are filed like F7's, while the operator's log line stays as it is.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "MainWindowFixture.h"
#include "WsjtxSender.h"

namespace {

// Helpers shared by the tests of contacts that arrive over UDP. They write the port into the INI,
// start the program with the feature wanted, and count the records in the default log.
class OtherPrograms : public MainWindow {
protected:
    void UsePort(int port)
    {
        // The INI's current content is kept and the port line is appended. Each test calls this
        // before starting, so the port is in the file when the program reads it.
        install.Write("Velmora_INI.txt",
                      install.Read("Velmora_INI.txt") + "LOGGER_UDP_PORT=" + std::to_string(port) + "\n");
    }
    // Starts with the restart file's choice; the resume offer is declined, which leaves it alone.
    void StartWanting()
    {
        // The runner answers every dialog with Rejected, which is how the resume offer is
        // declined. It is cleared right after Start so that later dialogs are not answered.
        platform::SetModalRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        Start("WANTS_LOGGER_UDP=YES\n");
        platform::SetModalRunner(nullptr);
    }
    int Lines() const
    {
        const std::string log = DefaultLog();
        // Counts newline characters, that is, complete records. A last record without a newline is
        // not counted.
        return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
    }
};

TEST_F(OtherPrograms, ContactsAreFiledOnceWhileTheOperatorTypesACall)
{
    const int port = wsjtx::FreeUdpPort();
    UsePort(port);
    StartWanting();
    QAction* item = fmMain->Item("AcceptContactsFromOtherPrograms1");
    EXPECT_EQ(item->text(), "Accept Contacts from Other Programs");
    EXPECT_TRUE(item->isChecked()) << "opened again at start";
    StartSerialIoLog();
    Type(5, "w1a");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    recorder.Clear();   // the messages ask for a radio once the call looks like one

    wsjtx::TUdpSender sender(port);
    // The same contact is sent twice, as a logged-QSO message and then as its ADIF form. A count
    // of exactly one line shows it was filed once.
    ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(wsjtx::TLogged())));
    ASSERT_TRUE(sender.Send(wsjtx::LoggedAdif(wsjtx::TLogged(), "FT8")));
    ASSERT_TRUE(Serve([&] { return Lines() == 1; }));
    EXPECT_EQ(Panel("pnSending")->text(), "Logged K1ABC FT8 from WSJT-X");
    // A bare ADIF record with no WSJT-X framing. Its FREQ of 7.070000 MHz is filed as 7070 kHz and
    // its SUBMODE PSK31 as the mode, as the expected record shows.
    ASSERT_TRUE(sender.Send(std::string("<CALL:4>W1AW<QSO_DATE:8>20261217<TIME_ON:4>0150<FREQ:8>7.070000"
                                        "<MODE:3>PSK<SUBMODE:5>PSK31<EOR>")));
    ASSERT_TRUE(Serve([&] { return Lines() == 2; }));

    const std::string log = DefaultLog();
    const std::string wsjtxRecord = "2026-12-17:14075:FT8:100:0141:K1ABC:-12:+05:0142:FN42:JOHN:TNX FT8";
    // rfind with position 0 tests that the log starts with this text. The WSJT-X contact comes
    // first; only the start of the PSK contact is checked, with an empty fourth field and 599
    // reports.
    EXPECT_EQ(log.rfind(wsjtxRecord + "\n2026-12-17:7070:PSK31::0150:W1AW:599:599:", 0), 0u) << log;
    // The filed contacts are read back through ReceiveRecord in the same order, and the first one
    // ends with ":;".
    EXPECT_EQ(ReceiveRecord(), wsjtxRecord + ":;");
    EXPECT_EQ(ReceiveRecord().substr(0, 30), "2026-12-17:7070:PSK31::0150:W1");

    // The operator's line and typing are untouched.
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), "w1a");
    // None of these log-line cells picked up anything from the incoming contacts.
    for (int column : {0, 4, 8, 9, 10, 11})
        EXPECT_EQ(Cell(column), "") << column;
    // No message reached the operator after the recorder was cleared.
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST_F(OtherPrograms, PortInUseIsToldOnceAndTheChoiceUnticked)
{
    // Binding to port 0, since sin_port is zeroed by the {} initialiser, lets the kernel pick a
    // free port. getsockname reads it back, and the socket holds the port while the program
    // starts.
    const int busy = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(busy, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(busy, reinterpret_cast<sockaddr*>(&address), &length);
    UsePort(ntohs(address.sin_port));

    StartWanting();
    // Exactly one message: the failure is reported once and not repeated.
    ASSERT_EQ(recorder.Texts().size(), 1u);
    EXPECT_NE(recorder.Texts()[0].find("is in use by another program"), std::string::npos) << recorder.Texts()[0];
    EXPECT_FALSE(fmMain->Item("AcceptContactsFromOtherPrograms1")->isChecked());
    app->WriteRestartFile();
    // The failure is stored as not wanted, so the next start will not try the port again.
    EXPECT_NE(install.Read("Velmora_RESTART.txt").find("\nWANTS_LOGGER_UDP=NO\n"), std::string::npos);
    close(busy);

    // Once busy is closed the port is free, so ticking the item again opens it with no new
    // message.
    fmMain->Item("AcceptContactsFromOtherPrograms1")->trigger();
    EXPECT_EQ(recorder.Texts().size(), 1u) << "the port is free now";
    EXPECT_TRUE(app->Settings.WantsLoggerUdp);
}

// The operator unticks the item while a message of the filing is up: the port closes at once,
// and the contact in hand is filed.
class TUntickingOperator : public platform::IMessageService {
public:
    // Installs itself as the message service when constructed and restores the previous one when
    // destroyed, so its scope decides which messages it answers.
    TUntickingOperator(QAction* item, platform::IMessageService& previous) : item(item), previous(previous)
    {
        platform::InstallMessageService(this);
    }
    ~TUntickingOperator() override { platform::InstallMessageService(&previous); }
    // Records the text and then unticks the item while the message is still up, before the filing
    // it interrupted finishes.
    platform::TMessageAnswer Show(platform::TMessageKind, const std::string&, const std::string& text) override
    {
        texts.push_back(text);
        item->trigger();
        return platform::TMessageAnswer::Ok;
    }
    QAction* item;
    platform::IMessageService& previous;
    std::vector<std::string> texts;
};

TEST_F(OtherPrograms, ItemUntickedWhileAContactIsFiledClosesThePort)
{
    const int port = wsjtx::FreeUdpPort();
    UsePort(port);
    StartWanting();
    app->UserLogEnabled = true;
    app->Settings.UserLogType = TUserLogType::Adif;
    // A file in a folder that does not exist makes the ADIF user-log write fail. That raises the
    // message during which the item is unticked.
    app->Settings.UserDefinedLogFile = install.Path + "no-such-folder/user.adi";
    QAction* item = fmMain->Item("AcceptContactsFromOtherPrograms1");
    wsjtx::TUdpSender sender(port);
    {
        // The braces end op's life before the checks below, which puts recorder back as the
        // message service.
        TUntickingOperator op(item, recorder);
        ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(wsjtx::TLogged())));
        // The contact is still filed in the default log even though the item was unticked during
        // its filing.
        ASSERT_TRUE(Serve([&] { return Lines() == 1; }));
        ASSERT_EQ(op.texts.size(), 1u);
        EXPECT_EQ(op.texts[0].rfind("This contact could not be written to the ADIF user log", 0), 0u) << op.texts[0];
    }
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(app->Settings.WantsLoggerUdp);

    // With the user log off, the second contact raises no message. Ticking the item again has to
    // reopen the same port for the contact to arrive.
    app->UserLogEnabled = false;
    item->trigger();
    ASSERT_TRUE(item->isChecked());
    wsjtx::TLogged next;
    next.Call = "W1AW";
    ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(next)));
    // A second line proves the reopened port received the contact.
    ASSERT_TRUE(Serve([&] { return Lines() == 2; })) << DefaultLog();
}

}   // namespace
