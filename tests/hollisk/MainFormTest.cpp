// The receiver's window: listening, the list, the log file, the setup dialog and the
// start-up question.
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>

#include "SioLogDialog.h"
#include "WindowFixture.h"

namespace {

const std::string Rec1 = "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC:;";
// The lower-case "boston" is expected upper case in the list, at row 2, column 9.
const std::string Rec2 = "2024-01-01:7030:CW:5:1200:K1ABC:599:599:1201:boston:ANN:FISTS:;";
const std::string Rec3 = "2024-01-02:3550:CW:50:0100:G3XYZ:599:559:0102:LONDON:BOB:RSGB:;";

std::string Cell(QTableWidget* list, int row, int column)
{
    QTableWidgetItem* item = list->item(row, column);
    // A cell with no item reads as an empty string, so empty columns compare equal to "".
    return item ? item->text().toStdString() : std::string();
}

TEST_F(HolliskWindow, RecordsFromTheLineReachTheListAndTheLogFileInOrder)
{
    // The existing log holds one record and one line that is not a record; only the record becomes
    // a row, but the file keeps both lines.
    std::filesystem::create_directory(folder.Path + "SioLogs");
    WriteText(folder.Path + "SioLogs/Hollisk_DEFAULTLOG.txt",
              "2023-12-31:21025:CW:100:2355:W1AW:599:599:2359:NEWINGTON:HIRAM:ARRL:;\n"
              "a line that is not a record\n");
    StartListeningOnCom1();
    EXPECT_TRUE(fmMain->SerialIOLoggingPort1->isChecked());
    EXPECT_TRUE(app->WantsSioLog);
    EXPECT_EQ(fmMain->ebFileInUse->text().toStdString(), app->DefaultLogFile);
    ASSERT_EQ(fmMain->lvLog->rowCount(), 1) << "lines with fewer than twelve fields are not shown";

    // The third record is split across two writes at byte 25, so it is reassembled from separate
    // reads.
    ASSERT_TRUE(cable.Write(Rec1 + Rec2 + Rec3.substr(0, 25)));
    ASSERT_TRUE(cable.Write(Rec3.substr(25)));
    ASSERT_TRUE(Serve([&] { return fmMain->lvLog->rowCount() == 4; })) << fmMain->lvLog->rowCount();
    const char* stations[] = {"W1AW", "N0CALL", "K1ABC", "G3XYZ"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Cell(fmMain->lvLog, row, 5), stations[row]) << row;
    EXPECT_EQ(Cell(fmMain->lvLog, 2, 9), "BOSTON");
    // Received records are appended after the existing lines, in arrival order, each with its
    // terminator and a newline.
    EXPECT_EQ(ReadText(app->DefaultLogFile), "2023-12-31:21025:CW:100:2355:W1AW:599:599:2359:NEWINGTON:HIRAM:ARRL:;\n"
                                             "a line that is not a record\n" +
                                                 Rec1 + "\n" + Rec2 + "\n" + Rec3 + "\n");
    EXPECT_TRUE(messages.Texts().empty());

    // The next activation rebuilds the list from the file: the same rows.
    fmMain->OpenLogFile(app->LogFileInUse());
    EXPECT_EQ(fmMain->lvLog->rowCount(), 4);
    EXPECT_EQ(Cell(fmMain->lvLog, 3, 5), "G3XYZ");
}

// A contact without power (as WSJT-X logs one) keeps every field in its column, and the
// status line tells the port listened on and what arrived.
TEST_F(HolliskWindow, AnEmptyFieldKeepsItsColumnAndTheStatusLineTellsWhatArrives)
{
    StartListeningOnCom1();
    auto* status = fmMain->findChild<QLabel*>("lblListening");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().toStdString(), "Listening on COM1 at 9600 baud: no contact received yet");
    // The label's accessible name carries the same text as its visible text.
    EXPECT_EQ(status->accessibleName(), status->text());

    // The empty POWER field sits between FT8 and 1613.
    ASSERT_TRUE(cable.Write("2026-12-17:14074:FT8::1613:K1ABC:-10:-12:1614:FN42:N/A:WSJT-X:;"));
    ASSERT_TRUE(Serve([&] { return fmMain->lvLog->rowCount() == 1; }));
    // Only the first ten columns are compared; the remaining two hold N/A and WSJT-X.
    const char* shown[] = {"2026-12-17", "14074", "FT8", "", "1613", "K1ABC", "-10", "-12", "1614", "FN42"};
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(Cell(fmMain->lvLog, 0, column), shown[column])
            << fmMain->lvLog->horizontalHeaderItem(column)->text().toStdString();
    const std::string received = status->text().toStdString();
    EXPECT_TRUE(received.starts_with("Listening on COM1 at 9600 baud: 1 contact received, the last at ")) << received;
    EXPECT_TRUE(received.ends_with(" UTC")) << received;

    // Triggering the checked item stops listening, and the status line changes at once.
    fmMain->SerialIOLoggingPort1->trigger();
    EXPECT_EQ(status->text().toStdString(), "Not listening: choose Configuration, Serial I/O Logging Port");

    fmMain->OpenLogFile(app->LogFileInUse());
    ASSERT_EQ(fmMain->lvLog->rowCount(), 1);
    EXPECT_EQ(Cell(fmMain->lvLog, 0, 5), "K1ABC") << "the file read back keeps the columns too";
    Screenshot(*fmMain, "Hollisk");
}

struct TContinueCase {
    const char* reason;
    const char* restart;
    // -1 also serves as the marker that the question must not appear, which is checked as asked ==
    // (answer != -1).
    int answer;           // the operator's answer, -1 when no question may come
    const char* format;   // what the question shows
    bool asks;            // the first activation shows the setup dialog
};

TEST_F(HolliskWindow, StartUpQuestion)
{
    // With no format key the question shows ARRL. WANTS_ADIF_FORMAT=YES shows ADIF, and
    // WANTS_ARRL_FORMAT=NO shows NONE. COM7 never exists in the ports folder, so a Yes still leads
    // to the setup dialog.
    const TContinueCase cases[] = {
        {"not listening last time: no question, listen on the stored port", "SIO_LOG_COMPORT=COM1\nWANTS_SIO_LOG=NO\n",
         -1, "", false},
        {"Yes with the port present", "SIO_LOG_COMPORT=COM1\nWANTS_SIO_LOG=YES\n", QDialog::Accepted, "ARRL", false},
        {"No", "SIO_LOG_COMPORT=COM1\nWANTS_SIO_LOG=YES\nWANTS_ADIF_FORMAT=YES\n", QDialog::Rejected, "ADIF", true},
        {"Yes with the port stored in other letter case", "SIO_LOG_COMPORT=com1\nWANTS_SIO_LOG=YES\n",
         QDialog::Accepted, "ARRL", false},
        {"Yes but the port is gone", "SIO_LOG_COMPORT=COM7\nWANTS_SIO_LOG=YES\nWANTS_ARRL_FORMAT=NO\n",
         QDialog::Accepted, "NONE", true},
        {"no stored port: set one up", "WANTS_SIO_LOG=NO\n", -1, "", true},
    };
    for (const TContinueCase& c : cases) {
        std::string shownPort, shownFormat;
        bool asked = false;
        // The runner takes the place of running the dialog modally: it records what the question
        // shows and returns the case's answer as the dialog's result.
        platform::SetModalRunner([&](QDialog& dialog) {
            auto& question = dynamic_cast<TfmContinue&>(dialog);
            asked = true;
            shownPort = question.ebComPort->text().toStdString();
            shownFormat = question.ebFormat->text().toStdString();
            return c.answer;
        });
        Start(c.restart);
        EXPECT_EQ(asked, c.answer != -1) << c.reason;
        if (asked) {
            EXPECT_EQ(shownPort, app->Port) << c.reason;
            EXPECT_EQ(shownFormat, c.format) << c.reason;
        }
        EXPECT_EQ(app->AskForPort, c.asks) << c.reason;
        // Dropping the window lets each case start from a fresh one.
        fmMain.reset();
    }
}

TEST_F(HolliskWindow, SetupDialogConnectsAndDisconnects)
{
    struct TShown {
        // -2 stands apart from -1, which the combo box reports when nothing is selected, so an
        // unrecorded value is never taken for "no selection".
        int port = -2;
        int format = -2;
        std::string baud, dataBits, stopBits, parity;
    };
    std::vector<TShown> shown;
    bool connect = true;
    platform::SetModalRunner([&](QDialog& dialog) {
        auto& setup = dynamic_cast<TfmSioLog&>(dialog);
        shown.push_back({setup.cbPort->currentIndex(), setup.FormatIndex(), setup.BaudText(), setup.DataBitsText(),
                         setup.StopBitsText(), setup.ParityText()});
        if (connect) {
            setup.cbPort->setCurrentText("COM1");
            setup.SelectFormat(0);
            setup.cbBaud->setCurrentText("19200");
            setup.cbStopBits->setCurrentText("1.5");
            setup.bnStart->click();
        } else {
            setup.bnStop->click();
        }
        return dialog.result();
    });
    // The first setup shows 9600, 8, 1 and None even though the restart text stores 4800.
    Start("WANTS_SIO_LOG=NO\nSIO_LOG_BAUDRATE=4800\n");
    ShowAndActivate();
    ASSERT_EQ(shown.size(), 1u) << "without a port the first activation sets one up";
    EXPECT_EQ(shown[0].port, -1);
    EXPECT_EQ(shown[0].format, -1);
    EXPECT_EQ(shown[0].baud + shown[0].dataBits + shown[0].stopBits + shown[0].parity, "960081None");
    ASSERT_TRUE(fmMain->LogData() && fmMain->LogData()->IsPortOpen());
    EXPECT_TRUE(fmMain->SerialIOLoggingPort1->isChecked());
    EXPECT_EQ(app->Port, "COM1");
    EXPECT_EQ(app->Baud, "19200");
    EXPECT_EQ(app->StopBits, "1.5");
    // "1.5" stop bits become code 1, the same mapping that Configure applies.
    EXPECT_EQ(fmMain->LogData()->StopBitsCode, 1);
    // Format index 0 is ADIF.
    EXPECT_EQ(app->FormatName(), "ADIF");
    EXPECT_TRUE(app->WantsSioLog);
    EXPECT_FALSE(fmMain->fmSioLog->bnStart->isEnabled());
    EXPECT_TRUE(fmMain->fmSioLog->bnStop->isEnabled());

    // The first trigger unchecks the item and closes the port without a dialog. The second, with
    // connect false, opens the setup, which clicks Stop, and after that no log data remains.
    fmMain->SerialIOLoggingPort1->trigger();
    EXPECT_FALSE(fmMain->SerialIOLoggingPort1->isChecked());
    EXPECT_FALSE(fmMain->LogData()->IsPortOpen());
    EXPECT_EQ(shown.size(), 1u) << "unchecking shows nothing";

    connect = false;
    fmMain->SerialIOLoggingPort1->trigger();
    ASSERT_EQ(shown.size(), 2u) << "after unchecking, the item opens the setup again";
    // shown[1].port is a combo index, so it is turned back into its item text to compare with the
    // port name.
    EXPECT_EQ(fmMain->fmSioLog->cbPort->itemText(shown[1].port).toStdString(), "COM1");
    EXPECT_EQ(shown[1].format, 0) << "the dialog shows the format chosen last";
    EXPECT_EQ(fmMain->LogData(), nullptr);
    EXPECT_FALSE(fmMain->SerialIOLoggingPort1->isChecked());
    EXPECT_FALSE(app->WantsSioLog);
    EXPECT_TRUE(fmMain->fmSioLog->bnStart->isEnabled());
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(HolliskWindow, APortThatDoesNotOpenIsReported)
{
    // COM5 has no link in the ports folder, so opening it fails. The item stays checked and
    // WantsSioLog stays true, even though the port is closed.
    Start("SIO_LOG_COMPORT=COM5\nWANTS_SIO_LOG=NO\n");
    ShowAndActivate();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error opening comm port. Port already in use?"});
    EXPECT_EQ(fmMain->findChild<QLabel*>("lblListening")->text().toStdString(),
              "Not listening: port COM5 could not be opened or went away");
    EXPECT_TRUE(fmMain->SerialIOLoggingPort1->isChecked());
    EXPECT_TRUE(app->WantsSioLog);
    EXPECT_FALSE(fmMain->LogData()->IsPortOpen());
}

TEST_F(HolliskWindow, ANewLogFileTakesTheFollowingRecords)
{
    StartListeningOnCom1();
    ASSERT_TRUE(cable.Write(Rec1));
    ASSERT_TRUE(Serve([&] { return fmMain->lvLog->rowCount() == 1; }));

    const std::string created = app->LogFolder + "contest.txt";
    platform::SetModalRunner([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<QFileDialog&>(dialog);
        EXPECT_EQ(chooser.windowTitle().toStdString(), "Creating a log file");
        chooser.selectFile(QString::fromStdString(created));
        // The runner returns an int, so the enum is converted.
        return int(QDialog::Accepted);
    });
    fmMain->CreateaLogFile1->trigger();
    ASSERT_TRUE(Serve([&] { return fmMain->ebFileInUse->text().toStdString() == created; }));
    EXPECT_EQ(app->LogFileInUse(), created);
    EXPECT_EQ(fmMain->lvLog->rowCount(), 0) << "the list shows the new, empty file";

    ASSERT_TRUE(cable.Write(Rec2));
    // Rec2 goes only into the new file; the default log keeps just Rec1.
    ASSERT_TRUE(Serve([&] { return ReadText(created) == Rec2 + "\n"; })) << ReadText(created);
    EXPECT_EQ(ReadText(app->DefaultLogFile), Rec1 + "\n");
    EXPECT_TRUE(Serve([&] { return fmMain->lvLog->rowCount() == 1; }));
}

TEST_F(HolliskWindow, ClosingSavesWidthsAndSettingsAndStopsListening)
{
    // With WANTS_SIO_LOG=NO there is no question and the stored port is used, so YES is saved on
    // exit. The date column starts at the stored 123 pixels.
    Start("SIO_LOG_COMPORT=COM1\nWANTS_SIO_LOG=NO\nDATE_COL_WIDTH=123\n");
    ShowAndActivate();
    EXPECT_EQ(fmMain->lvLog->columnWidth(0), 123);
    fmMain->lvLog->setColumnWidth(9, 77);
    fmMain->Exit1->trigger();
    EXPECT_EQ(fmMain->LogData(), nullptr);
    const std::string saved = ReadText(app->RestartFile);
    for (const char* line :
         {"SIO_LOG_COMPORT=COM1\n", "WANTS_SIO_LOG=YES\n", "DATE_COL_WIDTH=123\n", "QTH_COL_WIDTH=77\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

TEST_F(HolliskWindow, TheSetupDialogFindsTheStoredPortInAnyLetterCase)
{
    // The port is stored in lower case, yet the dialog shows COM1.
    Start("SIO_LOG_COMPORT=com1\nWANTS_SIO_LOG=NO\n");
    fmMain->fmSioLog->Prepare(app->Port);
    EXPECT_EQ(fmMain->fmSioLog->PortText(), "COM1");
}

int TextWidth(QTableWidget* list, int row, int column)
{
    // The text's pixel width in the list's own font, to compare with the column width.
    return list->fontMetrics().horizontalAdvance(list->item(row, column)->text());
}

// A first start shows dates and frequencies whole; a column the operator sized keeps its width.
TEST_F(HolliskWindow, AutomaticColumnsFitWhatArrivesAndTheOperatorsWidthsStay)
{
    StartListeningOnCom1();
    QTableWidget* list = fmMain->lvLog;
    // The width before any row arrives, which fits only the header.
    const int dateHeaderWidth = list->columnWidth(0);
    ASSERT_TRUE(cable.Write(Rec1));
    ASSERT_TRUE(Serve([&] { return list->rowCount() == 1; }));
    EXPECT_GT(list->columnWidth(0), dateHeaderWidth) << "the date fits, not just its header";
    for (int column = 0; column < LogFieldCount; ++column)
        EXPECT_GE(list->columnWidth(column), TextWidth(list, 0, column)) << column;

    // A section the operator resized keeps its width; on exit it is saved as 30, while columns
    // still sized automatically are saved as -1.
    list->horizontalHeader()->resizeSection(5, 30);   // the operator narrows STN.WRKD
    ASSERT_TRUE(cable.Write(Rec2));
    ASSERT_TRUE(Serve([&] { return list->rowCount() == 2; }));
    EXPECT_EQ(list->columnWidth(5), 30);
    EXPECT_GE(list->columnWidth(9), TextWidth(list, 1, 9)) << "QTH still automatic: BOSTON fits";

    fmMain->Exit1->trigger();
    const std::string saved = ReadText(app->RestartFile);
    for (const char* line : {"STNWRKD_COL_WIDTH=30\n", "DATE_COL_WIDTH=-1\n", "QTH_COL_WIDTH=-1\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
}

}   // namespace
