// Worked before: the default log, read beside the opening window, tells at each keystroke
// in STN.WRKD whether the call is a dupe on this band and mode or was worked elsewhere, and
// follows every contact filed, from F7 or from another program.
#include <QDir>
#include <QTableView>
#include <QTableWidget>

#include "TfmShowLog.h"

#include "MainWindowFixture.h"
#include "WsjtxHighlightReader.h"
#include "WsjtxSender.h"

namespace {

// K1ABC on 20m CW and on 40m SSB; the second line is no contact.
const std::string EarlierLog = "2026-12-15:14025:CW:100:0905:K1ABC:599:579:0907:N/A:JOHN:FOC\n"
                               "2026-12-16:7185:CW:100:1200\n"
                               "2026-12-16:7185:SSB:100:1200:K1ABC:59:59:1201:N/A:JOHN:FOC\n";

// Tests of the worked-before lookup, all starting from EarlierLog: two contacts with K1ABC and one
// line that is not a contact.
class WorkedBefore : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // EarlierLog is written after the base SetUp and before Start, so the program reads it
        // when it starts.
        install.Write("Logs/Velmora_DEFAULTLOG.txt", EarlierLog);
    }
    QString Said() const { return Panel("pnSending")->text(); }
    void Screenshot(const char* name) const
    {
        // Screenshots go to a folder beside the stage directory, and mkpath creates it if needed.
        const QString folder = QString(VELMORA_STAGE_DIR) + "/../screenshots";
        QDir().mkpath(folder);
        EXPECT_TRUE(fmMain->grab().save(folder + "/" + name + ".png")) << name;
    }
    // Starts with another programs' contacts accepted on a port of the test's own.
    int StartAccepting()
    {
        const int port = wsjtx::FreeUdpPort();
        install.Write("Velmora_INI.txt",
                      install.Read("Velmora_INI.txt") + "LOGGER_UDP_PORT=" + std::to_string(port) + "\n");
        platform::SetModalRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        Start("WANTS_LOGGER_UDP=YES\n");
        platform::SetModalRunner(nullptr);
        // A size of 2, not 3, shows the short middle line of EarlierLog was skipped.
        EXPECT_TRUE(Serve([&] { return app->ContactLog.Size() == 2; }));
        return port;
    }
    void Retype(const QString& call)
    {
        // Typing nothing focuses the station cell. Select-all plus Delete clears what is there,
        // and keyClicks then types the call one key at a time so each keystroke is looked up.
        Type(TLogLine::Station, "");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, call);
    }
};

TEST_F(WorkedBefore, EachKeystrokeSaysDupeWorkedOrNothingAndF7StillLogs)
{
    Start();
    ASSERT_TRUE(Serve([&] { return app->ContactLog.Size() == 2; }));
    // The skipped line is the short middle record of EarlierLog.
    EXPECT_EQ(app->ContactLog.Skipped(), 1u);
    ConnectAndWaitForTheRadio();   // 14060 kHz CW
    ASSERT_TRUE(Serve([&] { return Said().isEmpty(); })) << "the note of the skipped line goes";
    recorder.Clear();

    // Only the full K1ABC matches: at 14060 kHz CW it is a dupe of the 20m CW contact, and adding
    // D gives a call never worked. K1ABC was also worked on 40m SSB, yet DUPE is what is said.
    const struct {
        const char* typed;
        const char* said;
        bool dupe;
    } keystrokes[] = {
        {"K", "", false}, {"1", "", false},           {"A", "", false},
        {"B", "", false}, {"C", "DUPE 20m CW", true}, {"D", "", false},
    };
    Type(TLogLine::Station, "");
    for (const auto& key : keystrokes) {
        QTest::keyClicks(QApplication::focusWidget(), key.typed);
        EXPECT_EQ(Said().toStdString(), key.said) << "after " << key.typed;
        EXPECT_EQ(Grid()->DupeMarked(), key.dupe) << "after " << key.typed;
    }
    // Backspace takes the call back to K1ABC, and the dupe note returns.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(Said(), "DUPE 20m CW");
    Screenshot("worked-before-dupe");

    PressKey(Qt::Key_F7);
    // The search starts past EarlierLog so that only the newly filed K1ABC counts.
    ASSERT_TRUE(Serve([&] { return DefaultLog().find(":K1ABC:", EarlierLog.size()) != std::string::npos; }))
        << "the operator decides: a dupe is logged";
    EXPECT_EQ(Said(), "") << "the line is cleared";
    EXPECT_FALSE(Grid()->DupeMarked());
    // Two earlier contacts plus the one just filed.
    EXPECT_EQ(app->ContactLog.Size(), 3u);
}

TEST_F(WorkedBefore, AContactFiledByAnotherProgramTurnsTheCallIntoADupe)
{
    const int port = StartAccepting();
    // The log line as the operator fills it without a radio.
    Type(TLogLine::Freq, "14074");
    Type(TLogLine::Mode, "FT8");
    Retype("k1abc");
    ASSERT_TRUE(Serve([&] { return Said() == "worked 40m SSB 2026-12-16"; })) << Said().toStdString();
    EXPECT_FALSE(Grid()->DupeMarked());
    Screenshot("worked-before-other-band");

    wsjtx::TLogged logged;
    // The default TLogged carries K1ABC, as the filing note in the other-programs test shows.
    // 14074000 Hz matches the 14074 kHz typed above.
    logged.FrequencyHz = 14074000;
    ASSERT_TRUE(wsjtx::TUdpSender(port).Send(wsjtx::QsoLogged(logged)));
    // The grid's dupe mark changes before the panel note does.
    ASSERT_TRUE(Serve([&] { return Grid()->DupeMarked(); })) << "the cell at once";
    // The note of the filed contact first, then the answer.
    ASSERT_TRUE(Serve([&] { return Said() == "DUPE 20m FT8"; })) << Said().toStdString();
}

TEST_F(WorkedBefore, WsjtxIsToldWhichDecodedCallsWereWorked)
{
    const int port = StartAccepting();
    const wsjtx::TUdpSender program(port);
    const auto answer = [&] {
        QByteArray reply;
        // Receive(0) is polled until a reply arrives, and that reply is parsed as a highlight
        // message.
        EXPECT_TRUE(Serve([&] { return !(reply = program.Receive(0)).isEmpty(); }));
        return wsjtx::ReadHighlight(reply);
    };
    ASSERT_TRUE(program.Send(wsjtx::Status("WSJT-X", 14074000, "FT8")));
    ASSERT_TRUE(program.Send(wsjtx::Decode("WSJT-X", "CQ G4NEW IO91")));
    ASSERT_TRUE(program.Send(wsjtx::Decode("WSJT-X", "CQ K1ABC FN42")));
    wsjtx::THighlight told = answer();
    EXPECT_EQ(told.type, 13u);
    EXPECT_EQ(told.id, "WSJT-X");
    // The first reply is for K1ABC, so the never-worked call decoded before it got none.
    EXPECT_EQ(told.call, "K1ABC") << "nothing for the new call before it";
    EXPECT_EQ(told.background, QColor(0x87, 0xce, 0xfa)) << "worked on 20m CW and 40m SSB, not FT8";

    wsjtx::TLogged logged;
    logged.FrequencyHz = 14074000;
    // After WSJT-X files K1ABC on 14074 kHz, the same call is reported again with a different
    // background and foreground.
    ASSERT_TRUE(program.Send(wsjtx::QsoLogged(logged)));
    told = answer();
    EXPECT_EQ(told.call, "K1ABC");
    EXPECT_EQ(told.background, QColor(0x80, 0x80, 0x80)) << "now a dupe";
    EXPECT_EQ(told.foreground, QColor(Qt::white));
}

TEST_F(WorkedBefore, TheLogWindowFollowsTheCallAndLeavesTheKeyboardToTheLogLine)
{
    Start();
    ASSERT_TRUE(Serve([&] { return app->ContactLog.Size() == 2; }));
    ConnectAndWaitForTheRadio();   // for F7
    Type(TLogLine::Station, "");
    QWidget* editor = QApplication::focusWidget();
    fmMain->Item("ShowLog1")->trigger();
    EXPECT_EQ(fmMain->Item("ShowLog1")->text(), "Show Log");
    auto* fmShowLog = fmMain->findChild<TfmShowLog*>("fmShowLog");
    ASSERT_TRUE(fmShowLog);
    ASSERT_TRUE(Serve([&] { return fmShowLog->isVisible(); }));
    // Opening the log window leaves the keyboard in the station cell.
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the operator goes on typing";
    QAbstractItemModel* contacts = fmShowLog->sgContacts->model();
    ASSERT_EQ(contacts->rowCount(), 2);
    EXPECT_EQ(contacts->columnCount(), 12);
    EXPECT_EQ(contacts->headerData(5, Qt::Horizontal).toString(), "STN.WRKD");
    // Row 0 is the later 40m SSB contact.
    EXPECT_EQ(contacts->index(0, 2).data().toString(), "SSB") << "newest first";
    // The count in the label includes the line of the log file that is not a contact.
    EXPECT_EQ(fmShowLog->lblShown->text(), "All 2 contacts (1 line of the log file is no contact)");
    const QTableWidget* counts = fmShowLog->sgBandModes;
    // Two bands by two modes from the two contacts, with 40m as the first row and SSB as the
    // second column.
    ASSERT_EQ(counts->rowCount(), 2);
    ASSERT_EQ(counts->columnCount(), 2);
    EXPECT_EQ(counts->verticalHeaderItem(0)->text(), "40m");
    EXPECT_EQ(counts->horizontalHeaderItem(1)->text(), "SSB");
    EXPECT_EQ(counts->item(0, 1)->text(), "1");

    // The list filters on the typed prefix: "k1" keeps both K1ABC rows, and "k1w" keeps none.
    QTest::keyClicks(editor, "k1");
    EXPECT_EQ(contacts->rowCount(), 2);
    EXPECT_TRUE(fmShowLog->lblShown->text().startsWith("2 of 2 contacts: K1..."))
        << fmShowLog->lblShown->text().toStdString();
    QTest::keyClicks(editor, "w");
    EXPECT_EQ(contacts->rowCount(), 0);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, "abc");
    Screenshot("log-window-main");
    const QString folder = QString(VELMORA_STAGE_DIR) + "/../screenshots";
    EXPECT_TRUE(fmShowLog->grab().save(folder + "/log-window.png"));

    PressKey(Qt::Key_F7);
    // The F7 contact appears as the newest row while the log window is open.
    ASSERT_TRUE(Serve([&] { return contacts->rowCount() == 3; })) << "the contact filed, the line cleared";
    EXPECT_EQ(contacts->index(0, 5).data().toString(), "K1ABC");

    // Asked for: the list takes the keyboard; Esc gives it back to the log line.
    fmMain->Item("ShowLog1")->trigger();
    // Triggering the item while the window is shown moves the keyboard into the list.
    ASSERT_TRUE(Serve([&] { return QApplication::focusWidget() == fmShowLog->sgContacts; }));
    QTest::keyClick(fmShowLog->sgContacts, Qt::Key_Down);
    EXPECT_EQ(fmShowLog->sgContacts->currentIndex().row(), 1);
    QTest::keyClick(fmShowLog->sgContacts, Qt::Key_Escape);
    // Esc gives focus back to a widget of the main window, and the log window stays open.
    ASSERT_TRUE(
        Serve([&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == fmMain.get(); }));
    EXPECT_TRUE(fmShowLog->isVisible());
}

}   // namespace
