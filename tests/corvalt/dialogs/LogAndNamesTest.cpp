// Choosing the user log file and adding names to the names history.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>

#include "DialogFixture.h"
#include "TfmSetupLogFile.h"
#include "TfmUpdateNames.h"

namespace {

using platform::TMessageAnswer;

}   // namespace

TEST_F(DialogTest, UserLogFileChosenByBrowseIsCreatedAndKeptOnApply)
{
    // The Logs folder is created so that the chosen file can be made inside it.
    const std::string chosen = folder.Path + "Logs/contest.txt";
    std::filesystem::create_directories(folder.Path + "Logs");
    Answer({[&](QDialog& dialog) {
                auto& setup = dynamic_cast<TfmSetupLogFile&>(dialog);
                EXPECT_EQ(setup.windowTitle().toStdString(), "Setting Up a Log File");
                // The format starts at index 0 here; the second opening below expects 1 once ADIF
                // has been applied.
                EXPECT_EQ(setup.FormatIndex(), 0);
                Screenshot(setup, "TfmSetupLogFile");
                // Browse opens a file dialog, which the ChooseFile step answers, and the chosen
                // path fills ebFileName.
                setup.bnBrowse->click();
                EXPECT_EQ(setup.ebFileName->text().toStdString(), chosen);
                setup.rbAdif->click();
                setup.bnApply->click();
                return setup.result();
            },
            ChooseFile(chosen)});
    // Apply creates the empty file and stores the path and the ADIF type, and the user log is
    // switched on.
    EXPECT_TRUE(TfmSetupLogFile::Run(app, &mainWindow));
    EXPECT_TRUE(folder.Exists("Logs/contest.txt"));
    EXPECT_EQ(app.Settings.UserDefinedLogFile, chosen);
    EXPECT_EQ(app.Settings.UserLogType, TUserLogType::Adif);
    EXPECT_TRUE(app.UserLogEnabled);

    // Choosing a file that already holds contacts keeps them.
    app.UserLogEnabled = false;
    // The file now holds a line, and Apply must leave it as it is.
    folder.Write("Logs/contest.txt", "RECORD ONE\n");
    Answer({[&](QDialog& dialog) {
        auto& setup = dynamic_cast<TfmSetupLogFile&>(dialog);
        EXPECT_EQ(setup.ebFileName->text().toStdString(), chosen);
        EXPECT_EQ(setup.FormatIndex(), 1);
        setup.bnApply->click();
        return setup.result();
    }});
    EXPECT_TRUE(TfmSetupLogFile::Run(app, &mainWindow));
    EXPECT_EQ(folder.Read("Logs/contest.txt"), "RECORD ONE\n");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(DialogTest, UserLogFileThatCannotBeCreatedOrIsClosed)
{
    // The setting starts empty so the test can show that neither failed name is kept.
    app.Settings.UserDefinedLogFile = "";
    Answer({[&](QDialog& dialog) {
        auto& setup = dynamic_cast<TfmSetupLogFile&>(dialog);
        // The parent folders do not exist, so the file cannot be created.
        setup.ebFileName->setText(QString::fromStdString(folder.Path + "no/such/folder/log.txt"));
        setup.bnApply->click();
        EXPECT_FALSE(setup.Applied) << "the dialog stays open for another name";
        // A folder path is the second name, and it is refused in the same way.
        setup.ebFileName->setText(QString::fromStdString(folder.Path));
        setup.bnApply->click();
        EXPECT_FALSE(setup.Applied) << "a folder is not a log file";
        // Close after two failed Applies makes Run return false.
        setup.bnClose->click();
        return setup.result();
    }});
    EXPECT_FALSE(TfmSetupLogFile::Run(app, &mainWindow));
    // Each failed Apply shows the same message once.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Unable to create file - try another name",
                                                 "Unable to create file - try another name"}));
    EXPECT_EQ(app.Settings.UserDefinedLogFile, "");
    EXPECT_FALSE(app.UserLogEnabled);
}

class NamesTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Write returns the path; W1AW and K0TEST are the known calls, and K0TEST's line has extra
        // fields.
        names = folder.Write("Documents/Names.txt", "W1AW,Hiram\nK0TEST,Mary,3456,CWOP\n");
    }
    // Types into a cell as the operator does: the grid reports the edit.
    static void Type(TfmUpdateNames& dialog, int row, int column, const char* text)
    {
        dialog.sgNames->item(row, column)->setText(text);
    }
    // Column 2 holds the status that the dialog works out from the call.
    static std::string Status(TfmUpdateNames& dialog, int row)
    {
        return dialog.sgNames->item(row, 2)->text().toStdString();
    }
    std::string names;
};

TEST_F(NamesTest, StatusColumnFollowsTheTypedCall)
{
    // The dialog is built directly, and no modal runner is involved.
    TfmUpdateNames dialog(names, &mainWindow);
    EXPECT_EQ(dialog.Label1->text().toStdString(), "Names File " + names);
    EXPECT_EQ(dialog.sgNames->horizontalHeaderItem(2)->text().toStdString(), "Status");
    struct TCase {
        const char* call;
        const char* status;
    };
    const TCase cases[] = {
        {"N0CALL", "NEW CALL"},  {"w1aw", "DUPE CALL"},   {"ABCD", "DUPE CALL"},   // a failing call leaves the status
        {"K0TEST", "DUPE CALL"}, {"G4ABC/P", "NEW CALL"},
    };
    for (const TCase& c : cases) {
        Type(dialog, 0, 0, c.call);
        EXPECT_EQ(Status(dialog, 0), c.status) << c.call;
    }
    // The status cell can be neither edited nor selected.
    EXPECT_FALSE(dialog.sgNames->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(dialog.sgNames->item(0, 2)->flags() & Qt::ItemIsSelectable);
    // Row 1 is filled so the screenshot shows a new call with its name.
    Type(dialog, 1, 0, "N0CALL");
    Type(dialog, 1, 1, "John");
    Screenshot(dialog, "TfmUpdateNames");
}

// What the operator types right after the editor opens lands in the first empty call cell.
TEST_F(NamesTest, TypingRightAfterOpeningGoesIntoTheFirstEmptyCallCell)
{
    TfmUpdateNames dialog(names, &mainWindow);
    // Row 0 is filled before the dialog shows, so the first empty call cell is in row 1.
    Type(dialog, 0, 0, "N0CALL");
    Type(dialog, 0, 1, "John");
    dialog.show();
    dialog.activateWindow();
    // The focus checks below depend on the dialog being the active window, so the test waits for
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.sgNames->currentRow(), 1);
    EXPECT_EQ(dialog.sgNames->currentColumn(), 0);
    // The keys go to whatever holds focus; the check upper-cases the text, so the case of the
    // stored call is not pinned.
    QTest::keyClicks(QApplication::focusWidget(), "k1abc");
    // Tab ends the edit, and the status then follows the committed call.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dialog.sgNames->item(1, 0)->text().toUpper(), "K1ABC");
    EXPECT_EQ(Status(dialog, 1), "NEW CALL");
}

TEST_F(NamesTest, StatusFollowsTheCallKeystrokeByKeystrokeWhileTheCellIsStillOpen)
{
    TfmUpdateNames dialog(names, &mainWindow);
    dialog.show();
    dialog.sgNames->setCurrentCell(3, 0);
    dialog.sgNames->editItem(dialog.sgNames->item(3, 0));
    // editItem opens a line editor on the cell, found through its model index.
    auto* editor = qobject_cast<QLineEdit*>(dialog.sgNames->indexWidget(dialog.sgNames->model()->index(3, 0)));
    ASSERT_NE(editor, nullptr);
    struct TCase {
        const char* keys;
        const char* status;
    };   // no keys: one Backspace
    const TCase cases[] = {
        {"K0TES", "NEW CALL"},
        {"T", "DUPE CALL"},
        {nullptr, "NEW CALL"},
        {"T", "DUPE CALL"},
    };
    // The keys build up in one editor: K0TES is new, K0TEST is a dupe, Backspace gives K0TES back,
    // and T makes it a dupe again.
    for (const TCase& c : cases) {
        if (c.keys)
            QTest::keyClicks(editor, c.keys);
        else
            QTest::keyClick(editor, Qt::Key_Backspace);
        EXPECT_EQ(Status(dialog, 3), c.status) << editor->text().toStdString();
    }
    // The item stays empty while the editor is open, so the status above comes from the editor's
    // text.
    EXPECT_EQ(dialog.sgNames->item(3, 0)->text(), "") << "the cell is still being edited";
}

TEST_F(NamesTest, ApplyAppendsNewCallsWithNamesAfterTheQuestion)
{
    TfmUpdateNames dialog(names, &mainWindow);
    // The rows are a new call, a known call, a one-letter name, a name with a comma, and a repeat
    // of row 0 in lower case.
    const char* rows[][2] = {
        {"N0CALL", "John"}, {"W1AW", "Again"}, {"K9XX", "J"}, {"G4ABC", "Smith, Bob"}, {"n0call", "Jack"}};
    for (int row = 0; row < 5; ++row) {
        Type(dialog, row, 0, rows[row][0]);
        Type(dialog, row, 1, rows[row][1]);
    }

    // No to the question leaves the file as it was and the grid untouched.
    messages.Answer(TMessageAnswer::No);
    dialog.bnApplyClick();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Ignore calls with missing names?"}));
    EXPECT_EQ(folder.Read("Documents/Names.txt"), "W1AW,Hiram\nK0TEST,Mary,3456,CWOP\n") << "No cancels the step";
    EXPECT_EQ(dialog.sgNames->item(0, 0)->text().toStdString(), "N0CALL");

    messages.Answer(TMessageAnswer::Yes);
    dialog.bnApplyClick();
    // Only N0CALL and G4ABC are added: W1AW is known, J is one letter, and n0call repeats row 0;
    // the comma in "Smith, Bob" becomes a space.
    EXPECT_EQ(folder.Read("Documents/Names.txt"), "W1AW,Hiram\nK0TEST,Mary,3456,CWOP\nN0CALL,John\nG4ABC,Smith  Bob\n");
    // After a successful Apply, every entry row is emptied in all three columns.
    for (int row = 0; row < TfmUpdateNames::EntryRows; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_TRUE(dialog.sgNames->item(row, column)->text().isEmpty()) << row << "," << column;
    // The added G4ABC now shows as a dupe, so the file was read again after writing.
    Type(dialog, 0, 0, "G4ABC");
    EXPECT_EQ(Status(dialog, 0), "DUPE CALL") << "the known calls are read again";
}

TEST_F(NamesTest, ApplyCreatesAMissingNamesFileAndAsksNothingWithoutNewNames)
{
    // The names file does not exist yet.
    const std::string fresh = folder.Path + "Documents/Fresh.txt";
    TfmUpdateNames dialog(fresh, &mainWindow);
    Type(dialog, 0, 0, "K9XX");
    Type(dialog, 0, 1, "J");
    // The only entry has a one-letter name, so nothing is asked and no file is made.
    dialog.bnApplyClick();
    EXPECT_TRUE(Texts().empty()) << "a one-letter name is not saved, so nothing is asked";
    EXPECT_FALSE(folder.Exists("Documents/Fresh.txt"));

    // Yes is queued in case a question comes; Texts is not checked after this Apply.
    messages.Answer(TMessageAnswer::Yes);
    Type(dialog, 0, 0, "K9XX");
    Type(dialog, 0, 1, "Jo");
    dialog.bnApplyClick();
    // A missing names file is created holding the one new line.
    EXPECT_EQ(folder.Read("Documents/Fresh.txt"), "K9XX,Jo\n");
}

TEST_F(NamesTest, ClearAndCloseAskOnlyAboutNewCalls)
{
    TfmUpdateNames dialog(names, &mainWindow);
    dialog.show();
    Type(dialog, 0, 0, "W1AW");
    // A row whose call is a dupe clears without a question.
    dialog.bnClearClick();
    EXPECT_TRUE(Texts().empty()) << "only DUPE CALL rows: cleared without asking";
    EXPECT_TRUE(dialog.sgNames->item(0, 0)->text().isEmpty());

    Type(dialog, 0, 0, "N0CALL");
    // Cancel on the Clear question keeps the typed call.
    messages.Answer(TMessageAnswer::Cancel);
    dialog.bnClearClick();
    EXPECT_EQ(dialog.sgNames->item(0, 0)->text().toStdString(), "N0CALL");
    // No on Close keeps the dialog shown.
    messages.Answer(TMessageAnswer::No);
    dialog.bnCloseClick();
    EXPECT_TRUE(dialog.isVisible()) << "No keeps the unsaved call";
    messages.Answer(TMessageAnswer::Yes);
    dialog.bnCloseClick();
    EXPECT_FALSE(dialog.isVisible());
    // Three questions appear: Clear with Cancel, Close with No, and Close with Yes.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Ignore unsaved data?", "Ignore unsaved data?", "Ignore unsaved data?"}));

    // Opened again, the flag is cleared: Escape closes without asking.
    messages.Clear();
    // reject stands for Escape here.
    dialog.show();
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(NamesTest, QuestionsThatDropTheOperatorsWorkCarryAWarningIcon)
{
    TfmUpdateNames dialog(names, &mainWindow);
    dialog.show();
    Type(dialog, 0, 0, "N0CALL");
    Type(dialog, 0, 1, "John");
    // No to the Apply question and Cancel on Clear both keep the entries, and the recorder keeps
    // the kind of each box.
    messages.Answer(TMessageAnswer::No);
    dialog.bnApplyClick();
    messages.Answer(TMessageAnswer::Cancel);
    dialog.bnClearClick();
    const auto shown = messages.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Ignore calls with missing names?");
    EXPECT_EQ(shown[0].kind, platform::TMessageKind::WarningYesNo);
    EXPECT_EQ(shown[1].text, "Ignore unsaved data?");
    EXPECT_EQ(shown[1].kind, platform::TMessageKind::WarningYesNoCancel);
}

TEST_F(NamesTest, NamesFileThatCannotBeWrittenKeepsTheEntries)
{
    // A folder stands where the names file goes: not even root can append to it.
    const std::string blocked = folder.Path + "Documents/Blocked.txt";
    // A folder is created where the names file should be.
    std::filesystem::create_directories(blocked);
    TfmUpdateNames dialog(blocked, &mainWindow);
    Type(dialog, 0, 0, "N0CALL");
    Type(dialog, 0, 1, "John");
    messages.Answer(TMessageAnswer::Yes);
    dialog.bnApplyClick();
    // The question comes first, since John passes, and the write error follows it with the path.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Ignore calls with missing names?",
                                                 "Could not write the names file " + blocked}));
    EXPECT_EQ(dialog.sgNames->item(0, 1)->text().toStdString(), "John") << "nothing typed is lost";
    // The entries and the NEW CALL status both stay after the failed write.
    EXPECT_EQ(Status(dialog, 0), "NEW CALL");
}
