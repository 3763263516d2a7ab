// The message editor: rows from the template, the symbol menu, updating and saving, closing.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "DialogFixture.h"
#include "TfmCorvaltMsg.h"

namespace {

using platform::TMessageAnswer;

}   // namespace

TEST_F(DialogTest, EditorShowsTheTemplateRowsAndDelay)
{
    // There are four lines: a CQ row with "=TEST" after a second '=', a 73 row with no comma, the
    // delay, and MSG1; the delay line makes no row.
    folder.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ CQ DE ME=TEST\nMSG=73\nAUTOCQ_DELAY=12\nMSG=MSG1,@ DE ME\n");
    // The template is read again so the app matches the file just written.
    app.ReadMessageTemplate();
    Answer({[&](QDialog& dialog) {
        auto& editor = dynamic_cast<TfmCorvaltMsg&>(dialog);
        EXPECT_EQ(editor.windowTitle().toStdString(), "Editting Messages");
        EXPECT_EQ(editor.RowEdits.size(), 3u);
        // A wrong row count returns here, before the indexing below can run past the end.
        if (editor.RowEdits.size() != 3u)
            return editor.result();
        EXPECT_EQ(editor.RowButtons[0]->text().toStdString(), "CQ");
        // Text after a second '=' on a line is dropped.
        EXPECT_EQ(editor.RowEdits[0]->text().toStdString(), "CQ CQ DE ME");
        EXPECT_EQ(editor.RowButtons[1]->text().toStdString(), "73");
        EXPECT_EQ(editor.RowEdits[1]->text().toStdString(), "") << "an empty message keeps its row";
        EXPECT_EQ(editor.RowButtons[2]->text().toStdString(), "MSG1");
        EXPECT_EQ(editor.cbAutoCQDelay->currentIndex(), -1) << "12 is not one of the choices";
        editor.reject();
        return editor.result();
    }});
    // The dialog was rejected, so EditTemplate returns false.
    EXPECT_FALSE(TfmCorvaltMsg::EditTemplate(app, &mainWindow));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(DialogTest, UpdateTemplateRewritesTheFileAndReloadsTheMessages)
{
    Answer({[&](QDialog& dialog) {
        auto& editor = dynamic_cast<TfmCorvaltMsg&>(dialog);
        editor.show();
        // The shipped template gives six rows and a delay of 3.
        EXPECT_EQ(editor.RowEdits.size(), 6u);
        EXPECT_EQ(editor.cbAutoCQDelay->currentText().toStdString(), "3");
        Screenshot(editor, "TfmCorvaltMsg");
        editor.RowEdits[0]->setText("CQ TEST DE ME,");
        editor.RowEdits[0]->setCursorPosition(2);
        // At position 2 the symbol goes in with a space on each side, giving "CQ @  TEST DE ME,";
        // the trailing comma is saved as a space.
        editor.InsertSymbol(*editor.RowEdits[0], '@');
        editor.cbAutoCQDelay->setCurrentText("15");
        editor.bnSave->click();
        return editor.result();
    }});
    EXPECT_TRUE(TfmCorvaltMsg::EditTemplate(app, &mainWindow));
    const std::string written = folder.Read("Velmora_MSGTEMPLATE.txt");
    EXPECT_TRUE(written.starts_with("MSG=CQ,CQ @  TEST DE ME \nMSG=MSG1,")) << written;
    // The delay line comes last in the rewritten file.
    EXPECT_TRUE(written.ends_with("\nAUTOCQ_DELAY=15\n")) << written;
    // The app's first message and its delay are reloaded from the saved file.
    EXPECT_EQ(app.Messages[0].Text, "CQ @  TEST DE ME ");
    EXPECT_EQ(app.Settings.AutoCqDelay, 15);
    EXPECT_TRUE(Texts().empty()) << "no radio was connected in this run: nothing to report";
}

// As the instructions say, Enter saves and closes; a message emptied there keys nothing from
// then on, and its row is still there to be filled again.
TEST_F(DialogTest, EnterSavesAndClosesAndAnEmptiedMessageKeepsItsRow)
{
    app.ReadMessageTemplate();
    ASSERT_FALSE(app.Messages[1].Text.empty());
    // Message 2 is kept so the test can show the messages do not move up when row 1 is emptied.
    const std::string msg2 = app.Messages[2].Text;
    Answer({[&](QDialog& dialog) {
        auto& editor = dynamic_cast<TfmCorvaltMsg&>(dialog);
        editor.show();
        editor.RowEdits[1]->setFocus();
        editor.RowEdits[1]->clear();
        // Return in the emptied row saves and closes with no question.
        QTest::keyClick(editor.RowEdits[1], Qt::Key_Return);
        EXPECT_FALSE(editor.isVisible());
        return editor.result();
    }});
    EXPECT_TRUE(TfmCorvaltMsg::EditTemplate(app, &mainWindow));
    EXPECT_TRUE(Texts().empty()) << "nothing asked: " << Texts().front();
    // The row is written as "MSG=MSG1," with empty text, so its label stays.
    EXPECT_NE(folder.Read("Velmora_MSGTEMPLATE.txt").find("\nMSG=MSG1,\n"), std::string::npos);
    EXPECT_EQ(app.Messages[1].Text, "");
    EXPECT_EQ(app.Messages[2].Text, msg2) << "the next message stays on its key";

    TfmCorvaltMsg again(app);
    // A second editor loads the rewritten file and still has six rows, with row 1 empty.
    again.LoadRows(app.Paths.MessageTemplateFile);
    ASSERT_EQ(again.RowEdits.size(), 6u);
    EXPECT_EQ(again.RowButtons[1]->text().toStdString(), "MSG1");
    EXPECT_EQ(again.RowEdits[1]->text().toStdString(), "");
}

TEST_F(DialogTest, SymbolMenuInsertsAtTheCaret)
{
    TfmCorvaltMsg editor(app);
    editor.LoadRows(app.Paths.MessageTemplateFile);
    QLineEdit& edit = *editor.RowEdits[2];
    edit.setText("R R BK");
    edit.setCursorPosition(4);
    // Emitting the signal directly opens the symbol menu at the caret, which sits at 4 in "R R
    // BK".
    emit edit.customContextMenuRequested(QPoint(5, 5));
    const QList<QAction*> items = editor.puSymbols->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text().toStdString(), "Name of other operator (!)");
    EXPECT_EQ(items[1]->text().toStdString(), "Signal report being sent ($)");
    EXPECT_EQ(items[2]->text().toStdString(), "Station being worked (@)");
    items[0]->trigger();
    editor.puSymbols->hide();
    // The insert gives "R R " + " ! " + "BK", and the menu is hidden because the signal showed it.
    EXPECT_EQ(edit.text().toStdString(), "R R  ! BK");
}

TEST_F(DialogTest, ClosingWithChangesAsks)
{
    TfmCorvaltMsg editor(app, &mainWindow);
    editor.LoadRows(app.Paths.MessageTemplateFile);
    editor.show();
    editor.RowEdits[1]->setText("changed");
    messages.Answer(TMessageAnswer::No);
    // reject and close both lead to the same changes question.
    editor.reject();
    EXPECT_TRUE(editor.isVisible()) << "No keeps the editor open";
    messages.Answer(TMessageAnswer::Cancel);
    editor.close();
    EXPECT_TRUE(editor.isVisible());
    messages.Answer(TMessageAnswer::Yes);
    editor.reject();
    EXPECT_FALSE(editor.isVisible());
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].text, "Ignore message changes?");
    EXPECT_EQ(messages.Messages()[0].caption, "Warning");
    // The box carries the caption Warning and offers Yes, No and Cancel.
    EXPECT_EQ(messages.Messages()[0].kind, platform::TMessageKind::WarningYesNoCancel) << "a warning icon";
    EXPECT_EQ(folder.Read("Velmora_MSGTEMPLATE.txt").find("changed"), std::string::npos) << "closing never saves";
}

TEST_F(DialogTest, ChangingOnlyTheAutoCqDelayIsNoMessageChange)
{
    TfmCorvaltMsg editor(app, &mainWindow);
    editor.LoadRows(app.Paths.MessageTemplateFile);
    // The delay is set to 3 before showing, so changing only the combo counts as no message
    // change.
    editor.SelectAutoCqDelay(3);
    editor.show();
    editor.cbAutoCQDelay->setCurrentText("10");
    editor.reject();
    EXPECT_FALSE(editor.isVisible()) << "Esc closes at once";
    EXPECT_TRUE(Texts().empty());
}

TEST_F(DialogTest, TemplateFromAnotherFileBecomesTheProgramsTemplate)
{
    const std::string other = folder.Write("contest.txt", "MSG=CQ,TEST @ TEST\nMSG=73,TU\n");
    // The first step picks the file to load and the second is the editor that opens with its rows.
    Answer({ChooseFile(other), [&](QDialog& dialog) {
                auto& editor = dynamic_cast<TfmCorvaltMsg&>(dialog);
                EXPECT_EQ(editor.RowEdits.size(), 2u);
                editor.bnSave->click();
                return editor.result();
            }});
    EXPECT_TRUE(TfmCorvaltMsg::EditTemplateFromFile(app, &mainWindow));
    // The chosen file has no delay, yet the saved template ends with AUTOCQ_DELAY=3.
    EXPECT_EQ(folder.Read("Velmora_MSGTEMPLATE.txt"), "MSG=CQ,TEST @ TEST\nMSG=73,TU\nAUTOCQ_DELAY=3\n");
    EXPECT_EQ(folder.Read("contest.txt"), "MSG=CQ,TEST @ TEST\nMSG=73,TU\n") << "the chosen file is left alone";
    EXPECT_EQ(app.Messages[1].Text, "TU");
}

TEST_F(DialogTest, OddTemplateFiles)
{
    struct TCase {
        const char* reason;
        std::string text;
        size_t rows;
        const char* message;
    };
    // The cases are a file that is not text with no rows, a 150-character message, and macro and
    // separator characters.
    const TCase cases[] = {
        {"a file that is not text",
         std::string("\x7f"
                     "ELF\0\x01MSG\xff\n\0\0",
                     12),
         0, nullptr},
        {"an over-long text is cut to what the radio keys", "MSG=CQ," + std::string(150, 'A') + "\n", 1, nullptr},
        {"macro characters anywhere; a line of separators and a label", "MSG=CQ,@@$!@\nMSG=,=,@\n", 2, nullptr},
    };
    for (const TCase& c : cases) {
        messages.Clear();
        TfmCorvaltMsg editor(app);
        // The same odd.txt is written again on each pass, and Write returns its path.
        editor.LoadRows(folder.Write("odd.txt", c.text));
        EXPECT_EQ(editor.RowEdits.size(), c.rows) << c.reason;
        for (QLineEdit* edit : editor.RowEdits)
            EXPECT_LE(edit->text().size(), 100) << c.reason;
        EXPECT_TRUE(Texts().empty()) << c.reason;
    }
    TfmCorvaltMsg editor(app);
    // A missing file raises one message and leaves the editor without rows.
    editor.LoadRows(folder.Path + "vanished.txt");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Can not access the Message template file"}));
    EXPECT_TRUE(editor.RowEdits.empty());
}

TEST_F(DialogTest, TemplateThatCannotBeWrittenIsReported)
{
    Answer({[&](QDialog& dialog) {
        auto& editor = dynamic_cast<TfmCorvaltMsg&>(dialog);
        editor.RowEdits[0]->setText("NEW CQ");
        // Something else now stands where the template was: a folder even root cannot replace.
        std::filesystem::remove(folder.Path + "Velmora_MSGTEMPLATE.txt");
        std::filesystem::create_directory(folder.Path + "Velmora_MSGTEMPLATE.txt");
        editor.bnSave->click();
        // A failed write leaves Updated false and keeps Changed set.
        EXPECT_FALSE(editor.Updated);
        EXPECT_TRUE(editor.Changed) << "the edits are still there to save elsewhere";
        // Yes is queued so the changes question lets the reject close the editor.
        messages.Answer(TMessageAnswer::Yes);
        editor.reject();
        return editor.result();
    }});
    EXPECT_FALSE(TfmCorvaltMsg::EditTemplate(app, &mainWindow));
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0], "Could not write the message template file " + folder.Path + "Velmora_MSGTEMPLATE.txt");
    // The app's messages are not reloaded after the failed save.
    EXPECT_EQ(app.Messages[0].Text, "CQ CQ CQ DE N0CALL N0CALL N0CALL K") << "the keys keep the old messages";
}

TEST_F(DialogTest, SaveAsWritesTheMessagesOnlyAndLeavesTheTemplate)
{
    const std::string templateBefore = folder.Read("Velmora_MSGTEMPLATE.txt");
    const std::string copy = folder.Path + "copy.txt";
    TfmCorvaltMsg editor(app, &mainWindow);
    editor.LoadRows(app.Paths.MessageTemplateFile);
    editor.show();
    // Row 5 is the 73 row of the shipped template.
    editor.RowEdits[5]->setText("TU 73");
    // The runner is set after the editor shows, so only the Save As file dialog passes through it.
    Answer({ChooseFile(copy)});
    editor.bnSaveAs->click();
    EXPECT_TRUE(editor.isVisible()) << "the editor stays open";
    EXPECT_TRUE(editor.Changed) << "the template itself is not updated";
    const std::string written = folder.Read("copy.txt");
    EXPECT_TRUE(written.ends_with("MSG=73,TU 73\n")) << written;
    // Save As writes the MSG lines alone, with no delay line.
    EXPECT_EQ(written.find("AUTOCQ_DELAY"), std::string::npos);
    EXPECT_EQ(folder.Read("Velmora_MSGTEMPLATE.txt"), templateBefore);
    // Yes answers the changes question so the reject closes the editor.
    messages.Answer(TMessageAnswer::Yes);
    editor.reject();
}
