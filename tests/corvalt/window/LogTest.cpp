// Logging a contact with F7: the default log, the line, the serial I/O log and what the
// receiver makes of it.
#include <sys/stat.h>

#include <QClipboard>
#include <QTableWidget>

#include "AdifReader.h"
#include "PseudoTerminal.h"

#include "MainWindowFixture.h"

namespace {

// Parses a record as the receiver would; the resulting fields are indexed like the grid's columns,
// so fields[5] holds the call typed into column 5, fields[9] the QTH and fields[11] the last
// field, which the tests expect to be N/A.
TLogFields ReceivedFields(const std::string& record)
{
    TLogFields fields;
    ParseLogRecord(record, fields, true);
    return fields;
}

TEST_F(MainWindow, F7LogsTheContactToTheFileAndTheSerialLine)
{
    Start();
    ConnectAndWaitForTheRadio();
    StartSerialIoLog();
    // Frequency, mode and power come from the radio and must survive the logging (checked further
    // down), so they are read before anything is typed.
    const std::string freq = Cell(1), mode = Cell(2), power = Cell(3);
    Type(4, "");
    Type(5, "n0call");
    Type(6, "579");
    Type(7, "559");
    Type(9, "Boston");
    Type(10, "John");
    // Date and time-on are read only after the typing, just before F7, so they are the values the
    // logged line carries.
    const std::string date = Cell(0), timeOn = Cell(4);
    PressKey(Qt::Key_F7);
    // The line is read only once the default log has content, since it is written after the key
    // press is handled.
    ASSERT_TRUE(Serve([&] { return !DefaultLog().empty(); }));

    // With the simulated radio this reads date:14060:CW:100:time:N0CALL:579:559:, with the call
    // typed as n0call stored upper-cased; column 8, never typed, follows this prefix.
    const std::string expected = date + ":" + freq + ":" + mode + ":" + power + ":" + timeOn + ":N0CALL:579:559:";
    const std::string line = DefaultLog();
    // rfind at position 0 returning 0 means the line starts with the expected prefix.
    EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
    EXPECT_NE(line.find(":BOSTON:JOHN:N/A\n"), std::string::npos) << line;
    // A single newline proves exactly one record was appended.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);

    // Every column the operator fills is cleared for the next contact, while the radio's columns 1
    // to 3 keep their values and the caret returns to the station column.
    for (int column : {0, 4, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_EQ(Cell(column), "") << column;
    EXPECT_EQ(Cell(1), freq);
    EXPECT_EQ(Cell(2), mode);
    EXPECT_EQ(Cell(3), power);
    EXPECT_EQ(Grid()->currentColumn(), 5);

    const std::string received = ReceiveRecord();
    // The serial record is the log line without its newline plus ":;", so "...:N/A\n" arrives as
    // "...:N/A:;".
    EXPECT_EQ(received, line.substr(0, line.size() - 1) + ":;");
    TLogFields fields = ReceivedFields(received);
    EXPECT_EQ(fields[5], "N0CALL");
    EXPECT_EQ(fields[9], "BOSTON");
    EXPECT_EQ(fields[11], "N/A");
}

// A name added in the names editor fills NAME for the next call typed, without a restart.
TEST_F(MainWindow, ANameAddedInTheEditorIsLookedUpAtOnce)
{
    Start();
    ConnectAndWaitForTheRadio();
    // The names editor is answered by filling the first row of its grid, then Apply and Close.
    platform::SetModalRunner([](QDialog& dialog) {
        auto* names = dialog.findChild<QTableWidget*>("sgNames");
        names->item(0, 0)->setText("K9ZZQ");
        names->item(0, 1)->setText("Zelda");
        dialog.findChild<QAbstractButton*>("bnApply")->click();
        dialog.findChild<QAbstractButton*>("bnClose")->click();
        return dialog.result();
    });
    recorder.Answer(platform::TMessageAnswer::Yes);   // Apply asks before it stores
    fmMain->Item("UpdateNamesData1")->trigger();
    // The runner is cleared so that later dialogs are not answered by this lambda.
    platform::SetModalRunner(nullptr);
    // Apply's question must be the only message shown.
    ASSERT_EQ(recorder.Texts(), std::vector<std::string>{"Ignore calls with missing names?"});
    Type(5, "k9zzq");
    // The comparison is case-insensitive, so only the looked-up name itself is checked, not how it
    // is cased.
    EXPECT_EQ(QString::fromStdString(Cell(10)).toUpper(), "ZELDA");
}

// Types one key at a time into whatever has the keyboard, at a person's pace.
void TypeAtAnOperatorsPace(const QString& text)
{
    for (QChar c : text) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        // A condition that never holds makes Serve last its full 150 ms, so typing K2QA takes
        // about 600 ms.
        Serve([] { return false; }, 150ms);
    }
}

TEST_F(MainWindow, WhatTheOperatorTypesStaysWhereTheCaretPutsItWhileTheRadioReports)
{
    Start();
    ConnectAndWaitForTheRadio();
    Type(5, "W1AW");
    // Two Left presses from the end of W1AW put the caret between 1 and A, so X makes W1XAW.
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Left);
    QTest::keyClicks(QApplication::focusWidget(), "X");
    // The frequency change updates column 1 while the station cell's editor is open; the following
    // Y landing after X proves the update moved neither the text nor the caret.
    sim.Do("set vfoa 7030000");
    ASSERT_TRUE(Serve([&] { return Cell(1) == "7030"; }));
    QTest::keyClicks(QApplication::focusWidget(), "Y");
    EXPECT_EQ(Cell(5), "W1XYAW");
    PressKey(Qt::Key_F7);
    ASSERT_TRUE(Serve([&] { return DefaultLog().find(":W1XYAW:") != std::string::npos; })) << DefaultLog();

    // The next call typed after a click into the station cell.
    const QRect station = Grid()->visualItemRect(Grid()->item(0, 5));
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the centre
    // of cell (0, 5).
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, station.center());
    TypeAtAnOperatorsPace("K2QA");
    EXPECT_EQ(Cell(5), "K2QA");
    PressKey(Qt::Key_F7);
    EXPECT_TRUE(Serve([&] { return DefaultLog().find(":K2QA:") != std::string::npos; })) << DefaultLog();
}

TEST_F(MainWindow, ColonsAndSemicolonsTypedIntoCellsNeitherShiftNorSplitTheContact)
{
    Start();
    ConnectAndWaitForTheRadio();
    StartSerialIoLog();
    Type(5, "W1AW");
    // A colon or semicolon inside a cell becomes a space, so NEWINGTON:CT;USA is recorded as
    // NEWINGTON CT USA.
    Type(9, "NEWINGTON:CT;USA");
    Type(10, "HI;RAM");
    PressKey(Qt::Key_F7);
    const std::string received = ReceiveRecord();
    ASSERT_FALSE(received.empty());
    TLogFields fields = ReceivedFields(received);
    EXPECT_EQ(fields[5], "W1AW");
    EXPECT_EQ(fields[9], "NEWINGTON CT USA");
    EXPECT_EQ(fields[10], "HI RAM");
    // N/A still in field 11 shows that no field was shifted by the typed separators.
    EXPECT_EQ(fields[11], "N/A");
    // The default log gets the same replacements as the serial record.
    EXPECT_NE(DefaultLog().find(":NEWINGTON CT USA:HI RAM:N/A\n"), std::string::npos) << DefaultLog();
}

TEST_F(MainWindow, ARecordOfFullLengthStillCarriesItsWholeTerminator)
{
    Start();
    ConnectAndWaitForTheRadio();
    StartSerialIoLog();
    // Without QTH and NAME the record of this line is 53 characters long.
    for (const int length : {99, 100}) {
        Type(5, "K1ABC");
        Type(9, QString(20, 'Q'));
        // 53 + 20 Q + (length - 73) N gives exactly length characters: 26 N for 99 and 27 N for
        // 100. The previous contact's logging emptied columns 9 and 10, so each pass starts from
        // empty cells.
        Type(10, QString(length - 73, 'N'));
        PressKey(Qt::Key_F7);
        const std::string received = ReceiveRecord();
        // The two extra characters are the ":;" terminator, which must arrive whole even for a
        // 100-character record.
        EXPECT_EQ(received.size(), size_t(length) + 2) << received;
        EXPECT_EQ(received.substr(received.size() - 2), ":;") << length;
        EXPECT_EQ(ReceivedFields(received)[11], "N/A");
    }
}

TEST_F(MainWindow, F7WithoutACallSignWritesNothingAndTwoQuickF7sLogOnce)
{
    Start();
    ConnectAndWaitForTheRadio();
    Type(5, "k1t67");
    PressKey(Qt::Key_F7);
    // k1t67 is refused as a call sign, and the status panel says so with the call upper-cased.
    EXPECT_TRUE(Serve([&] { return Panel("pnSending")->text() == "K1T67 is not a call sign: not logged"; }))
        << Panel("pnSending")->text().toStdString();
    // A 500 ms wait gives a write time to land if one were made.
    Serve([] { return false; }, 500ms);
    EXPECT_EQ(DefaultLog(), "");
    // The refused call stays in the cell exactly as typed.
    EXPECT_EQ(Cell(5), "k1t67");

    Type(5, "N0CALL");
    PressKey(Qt::Key_F7);
    // Two F7 presses in a row must still produce a single line.
    PressKey(Qt::Key_F7);
    ASSERT_TRUE(Serve([&] { return !DefaultLog().empty(); }));
    // This wait lets a second line appear if the second F7 had logged again.
    Serve([] { return false; }, 500ms);
    const std::string log = DefaultLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(":N0CALL:"), std::string::npos) << log;
}

TEST_F(MainWindow, AContactThatCannotBeWrittenStaysInTheLineAndTheOperatorIsTold)
{
    Start();
    ConnectAndWaitForTheRadio();
    // A folder where the log file should be: the append cannot succeed.
    std::filesystem::create_directories(install.Path + "Logs/Velmora_DEFAULTLOG.txt");
    Type(5, "N0CALL");
    PressKey(Qt::Key_F7);
    ASSERT_TRUE(Serve([&] { return !recorder.Texts().empty(); }));
    EXPECT_NE(recorder.Texts().back().find("could not be written"), std::string::npos) << recorder.Texts().back();
    // The contact is not cleared from the line when its write fails.
    EXPECT_EQ(Cell(5), "N0CALL");
}

TEST_F(MainWindow, F7BeforeAnyConnectDoesNothing)
{
    Start();
    Type(5, "N0CALL");
    PressKey(Qt::Key_F7);
    // Without a connected radio, F7 must not even create the log file.
    Serve([] { return false; }, 300ms);
    EXPECT_FALSE(std::filesystem::exists(install.Path + "Logs/Velmora_DEFAULTLOG.txt"));
}

}   // namespace

namespace {

TEST_F(MainWindow, TheSerialIoLogKeepsItsLineSettingsAndStopsWhenUnchecked)
{
    Start();
    ConnectAndWaitForTheRadio();
    // The dialog's port, stop bits and parity are set before Start, and must then appear in
    // app->Settings.
    platform::SetModalRunner([&](QDialog& dialog) {
        dialog.findChild<QComboBox*>("cbPort")->setCurrentText("COM1");
        dialog.findChild<QComboBox*>("cbStopBits")->setCurrentText("1.5");
        dialog.findChild<QComboBox*>("cbParity")->setCurrentText("Even");
        dialog.findChild<QAbstractButton*>("bnStart")->click();
        return dialog.result();
    });
    fmMain->Item("PerformSerialIOLogging1")->trigger();
    platform::SetModalRunner(nullptr);
    EXPECT_EQ(app->Settings.SioLogComPort, "COM1");
    EXPECT_EQ(app->Settings.SioLogStopBits, "1.5");
    EXPECT_EQ(app->Settings.SioLogParity, "Even");
    EXPECT_TRUE(app->Settings.WantsSioLogArrl);

    Type(5, "N0CALL");
    PressKey(Qt::Key_F7);
    // An empty result would mean nothing reached the receiver within ReceiveRecord's default 10 s.
    EXPECT_NE(ReceiveRecord(), "");

    fmMain->Item("PerformSerialIOLogging1")->trigger();
    EXPECT_FALSE(fmMain->Item("PerformSerialIOLogging1")->isChecked());
    Type(5, "K1ABC");
    PressKey(Qt::Key_F7);
    // The test waits until the contact is in the default log, so the one-second listen below
    // starts after it was logged.
    ASSERT_TRUE(Serve([&] { return DefaultLog().find("K1ABC") != std::string::npos; }));
    EXPECT_EQ(ReceiveRecord(1000), "") << "nothing is sent once the log is stopped";
}

}   // namespace

namespace {

TEST_F(MainWindow, WhateverIsTypedOrPastedIntoACellTheContactStaysOneWholeRecord)
{
    Start();
    ConnectAndWaitForTheRadio();
    StartSerialIoLog();
    const struct {
        int column;
        QString text;
        std::string recorded;
    } cases[] = {
        {9, QString(300, 'Q'), "QQQQQQQQ"},   // far beyond a record's length
        {10, QString::fromUtf8("J\xc3\xbcrgen \xce\xa9mega"), "J\xc3\xbcRGEN \xce\xa9MEGA"},
        {9,
         QString("one\ttwo\x01"
                 "three\x1b"
                 "four"),
         "ONE TWO THREE FOUR"},   // control characters pasted
    };
    int logged = 0;
    for (const auto& c : cases) {
        Type(5, "K1ABC");
        // Typing nothing opens the cell's editor empty, so the paste replaces nothing.
        Type(c.column, "");
        QApplication::clipboard()->setText(c.text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        PressKey(Qt::Key_F7);
        const std::string received = ReceiveRecord();
        // substr(0) on a record shorter than two characters, such as the empty result of a
        // timeout, keeps that substr call in range and makes the assertion fail.
        ASSERT_EQ(received.substr(received.size() < 2 ? 0 : received.size() - 2), ":;") << received;
        // 102 is a 100-character record plus its ":;" terminator.
        EXPECT_LE(received.size(), size_t(102));
        EXPECT_EQ(received.find_first_of("\t\x01\x1b\n"), std::string::npos) << received;
        EXPECT_EQ(ReceivedFields(received)[5], "K1ABC") << received;
        // Only a prefix of the field is checked; for the 300 Q case just the first eight Q, since
        // the record cuts the field.
        EXPECT_EQ(ReceivedFields(received)[c.column].rfind(c.recorded, 0), 0u) << received;
        ++logged;
        const std::string log = DefaultLog();
        // logged counts the contacts so far, so each pass must add exactly one line to the default
        // log.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), logged) << log;
        // The default log line is the serial record with ":;" replaced by a newline.
        EXPECT_NE(log.find(received.substr(0, received.size() - 2) + "\n"), std::string::npos) << log;
    }
}

TEST_F(MainWindow, TheReceiversCablePulledLeavesLoggingToTheFiles)
{
    TPseudoTerminal receiver;
    // The pseudo-terminal is linked into the ports folder as COM7, so the program sees it as a
    // port of its own.
    std::filesystem::create_symlink(receiver.DevicePath(), sim.PortsDir() + "/COM7");
    Start();
    ConnectAndWaitForTheRadio();
    StartSerialIoLog("COM7");
    Type(5, "N0CALL");
    PressKey(Qt::Key_F7);
    ASSERT_TRUE(Serve([&] { return DefaultLog().find("N0CALL") != std::string::npos; }));
    EXPECT_NE(receiver.Receive(40).find(":N0CALL:"), std::string::npos);

    // After the hangup both further contacts must still reach the default log, and only a single
    // message is told for them.
    receiver.Hangup();
    for (const char* call : {"K1ABC", "W1AW"}) {
        Type(5, call);
        PressKey(Qt::Key_F7);
        EXPECT_TRUE(Serve([&] { return DefaultLog().find(call) != std::string::npos; })) << call;
    }
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Serial I/O Logging stopped: port COM7 could not be "
                                                         "written. The contact is in the log files."});
    // The serial I/O log is unticked because it stopped.
    EXPECT_FALSE(fmMain->Item("PerformSerialIOLogging1")->isChecked());
}

// A contact in the default log's format with 12 colon-separated fields, used as the record a
// killed run left behind.
const std::string CutContact = "2026-12-17:14025:CW:100:0912:W1AW:599:599:0913:N/A:HIRAM:N/A";

// Corvalt was killed after the default log took the contact: the start completes it in the
// resumed ADIF user log and at the receiver.
TEST_F(MainWindow, AContactTheLastRunWasFilingIsCompletedInTheResumedLogsAtStart)
{
    // The contact is both in the default log and in the filing file, so the default log already
    // took it before the kill.
    install.Write("Logs/Velmora_DEFAULTLOG.txt", CutContact + "\n");
    install.Write("Logs/Velmora_FILING.txt", CutContact + "\n");
    const std::string userLog = install.Write("mine.adi", "");
    AnswerResumeWith("bnResume");
    // The restart text resumes the serial I/O log on COM1 and an ADIF user log at userLog, which
    // are the two places still to be completed.
    Start("SIOLOG_COM_PORT=COM1\nUSER_DEFINED_LOGFILE=" + userLog + "\nUSER_DEFINED_LOGTYPE=ADIF\n");
    platform::SetModalRunner(nullptr);

    // The default log keeps the contact once and is not appended to again.
    EXPECT_EQ(DefaultLog(), CutContact + "\n");
    const TAdifFile adif = ReadAdif(install.Read("mine.adi"));
    ASSERT_EQ(adif.Records.size(), 1u);
    EXPECT_EQ(adif.Records[0].at("CALL"), "W1AW");
    EXPECT_EQ(ReceiveRecord(), CutContact + ":;");
    // The filing file is removed once every log has the contact.
    EXPECT_FALSE(install.Exists("Logs/Velmora_FILING.txt"));
    EXPECT_TRUE(recorder.Texts().empty());
}

// A tick shows what runs: the resumed serial I/O log is ticked, and the dialog cancelled over
// a stopped log leaves it unticked.
TEST_F(MainWindow, TheSerialIoLogsTickShowsWhetherItRuns)
{
    AnswerResumeWith("bnResume");
    Start("SIOLOG_COM_PORT=COM1\n");
    platform::SetModalRunner(nullptr);
    QAction* item = fmMain->Item("PerformSerialIOLogging1");
    EXPECT_TRUE(item->isChecked()) << "resumed and running";

    // The first trigger stops the running log; the second opens the dialog, whose cancel must not
    // start it.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    platform::SetModalRunner([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    item->trigger();
    platform::SetModalRunner(nullptr);
    EXPECT_FALSE(item->isChecked()) << "cancelled: nothing runs";
}

// Without a last run to resume only the default log is completed.
TEST_F(MainWindow, AContactTheLastRunWasFilingReachesTheDefaultLogWithoutAResume)
{
    install.Write("Logs/Velmora_FILING.txt", CutContact + "\n");
    Start();
    // With no restart text, the contact is written to the default log that lacked it, and the
    // filing file is still removed.
    EXPECT_EQ(DefaultLog(), CutContact + "\n");
    EXPECT_FALSE(install.Exists("Logs/Velmora_FILING.txt"));
}

}   // namespace
