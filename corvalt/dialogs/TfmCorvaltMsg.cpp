/*
 * Edits a message template: one row per message, each with a label button and an edit box, plus
 * the Auto CQ delay and three buttons. LoadRows fills rows from a file, AddRow copies each row
 * from a hidden pattern row, and FitHeight sizes the dialog so every row shows without scrolling.
 * A text edit sets Changed, and done() asks before discarding such changes. Update Template writes
 * the program's template file, reloads it in the app and closes; Save As writes a copy without the
 * delay.
 */
#include "TfmCorvaltMsg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>

#include "CorvaltApp.h"
#include "DialogPlacement.h"
#include "TextFields.h"

namespace {

// The rows and the whole dialog share this width; the dialog's height is the sum of the four
// parts' heights.
constexpr int FormWidth = 560;
constexpr int InstructHeight = 186;
constexpr int RowHeight = 26;
constexpr int AutoCqHeight = 34;
constexpr int ButtonsHeight = 40;
// An edit box starts 74 pixels in and, with a 4-pixel right margin, is 560 - 74 - 4 = 482 pixels
// wide.
constexpr int ButtonLeft = 4, ButtonWidth = 64, EditLeft = 74, ControlTop = 2, ControlHeight = 22;

const char* const InstructLines[] = {
    "Right click at the desired insertion point in any of the edit windows to insert ",
    "symbols for embedded message elements: ",
    "",
    "Station being worked(@), ",
    "Sent RST report ($), and ",
    "Name of operator being worked (!)",
    "",
    "Use Enter to Save and Close",
    "Use Escape to Close w/o Save",
    "",
    "Note: Do not include commas in your message text.",
};

struct TSymbol {
    const char* Caption;
    char Macro;
};
// Sorted by caption, as the menu lists them.
constexpr TSymbol Symbols[] = {
    {"Name of other operator (!)", '!'},
    {"Signal report being sent ($)", '$'},
    {"Station being worked (@)", '@'},
};

QFrame* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    return panel;
}

}   // namespace

TfmCorvaltMsg::TfmCorvaltMsg(TCorvaltApp& app, QWidget* parent) : QDialog(parent), app(app)
{
    setObjectName("fmCorvaltMsg");
    setWindowTitle("Editting Messages");

    moInstruct = new QPlainTextEdit(this);
    moInstruct->setObjectName("moInstruct");
    moInstruct->setAccessibleName("Instructions");
    QStringList lines;
    for (const char* line : InstructLines)
        lines << line;
    moInstruct->setPlainText(lines.join('\n'));
    moInstruct->setReadOnly(true);
    moInstruct->setFocusPolicy(Qt::NoFocus);
    moInstruct->setStyleSheet("QPlainTextEdit { background: yellow; color: black; }");
    moInstruct->setFixedHeight(InstructHeight);

    sbMsgEdit = new QScrollArea(this);
    sbMsgEdit->setObjectName("sbMsgEdit");
    // The row area is not resized with the scroll area, and FitHeight gives both the same height,
    // so no vertical scrolling is needed.
    sbMsgEdit->setStyleSheet("QScrollArea, #rowArea { background: #c0c0c0; }");
    sbMsgEdit->setFrameShape(QFrame::NoFrame);
    sbMsgEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowArea = new QWidget;
    rowArea->setObjectName("rowArea");
    sbMsgEdit->setWidget(rowArea);
    sbMsgEdit->setWidgetResizable(false);

    // The pattern every row is built after; never shown itself.
    pnsbMsg = MakePanel(this, "pnsbMsg");
    pnsbMsg->setFixedHeight(RowHeight);
    bnsbMsg = new QPushButton("CQ", pnsbMsg);
    bnsbMsg->setObjectName("bnsbMsg");
    bnsbMsg->setGeometry(ButtonLeft, ControlTop, ButtonWidth, ControlHeight);
    ebsbMsg = new QLineEdit(pnsbMsg);
    ebsbMsg->setObjectName("ebsbMsg");
    // Each row copies this limit, so no message can be typed longer than TextCapacity.
    ebsbMsg->setMaxLength(static_cast<int>(TMessageSlot::TextCapacity));
    ebsbMsg->setToolTip("Right click to insert a message element");
    ebsbMsg->setGeometry(EditLeft, ControlTop, FormWidth - EditLeft - ButtonLeft, ControlHeight);
    pnsbMsg->hide();

    pnAutoCQ = MakePanel(this, "pnAutoCQ");
    pnAutoCQ->setFixedHeight(AutoCqHeight);
    lblAutoCQ = new QLabel("Auto CQ Delay (secs)", pnAutoCQ);
    lblAutoCQ->setObjectName("lblAutoCQ");
    cbAutoCQDelay = new QComboBox(pnAutoCQ);
    cbAutoCQDelay->setObjectName("cbAutoCQDelay");
    cbAutoCQDelay->setAccessibleName("Auto CQ Delay (secs)");
    // Choices run one by one up to 10 seconds, then in fives up to 30; SelectAutoCqDelay replaces
    // the starting choice of 3.
    cbAutoCQDelay->addItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25", "30"});
    cbAutoCQDelay->setCurrentText("3");
    lblAutoCQ->setBuddy(cbAutoCQDelay);
    auto* autoCqRow = new QHBoxLayout(pnAutoCQ);
    autoCqRow->setContentsMargins(8, 2, 8, 2);
    autoCqRow->addWidget(lblAutoCQ);
    autoCqRow->addWidget(cbAutoCQDelay);
    autoCqRow->addStretch();

    pnButtons = MakePanel(this, "pnButtons");
    pnButtons->setFixedHeight(ButtonsHeight);
    bnSaveAs = new QPushButton("Save As", pnButtons);
    bnSaveAs->setObjectName("bnSaveAs");
    bnSaveAs->setToolTip("Save to a file -- w/o template update");
    bnSave = new QPushButton("Update Template", pnButtons);
    bnSave->setObjectName("bnSave");
    bnClose = new QPushButton("Close", pnButtons);
    bnClose->setObjectName("bnClose");
    auto* buttonRow = new QHBoxLayout(pnButtons);
    for (QPushButton* button : {bnSaveAs, bnSave, bnClose}) {
        button->setAccessibleName(button->text());
        // Enter in an edit box saves; it must not press Save As or Close.
        button->setAutoDefault(false);
        buttonRow->addWidget(button);
    }

    puSymbols = new QMenu(this);
    puSymbols->setObjectName("puSymbols");
    // The Save As dialog is kept as a member and reused, so it reopens in the last folder chosen.
    SaveDialog1 = new QFileDialog(this, "Save As", QString::fromStdString(app.Paths.ProgramFolder));
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* part : std::initializer_list<QWidget*>{moInstruct, sbMsgEdit, pnAutoCQ, pnButtons})
        layout->addWidget(part);
    FitHeight();

    connect(bnSave, &QPushButton::clicked, this, &TfmCorvaltMsg::bnSaveClick);
    connect(bnSaveAs, &QPushButton::clicked, this, &TfmCorvaltMsg::bnSaveAsClick);
    connect(bnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmCorvaltMsg::LoadRows(const std::string& path)
{
    std::vector<std::string> lines;
    if (path.empty() || !NamedFileExists(path) ||
        !platform::ReadAllLines(platform::FindFileIgnoringCase(path), lines)) {
        platform::ShowMessage("Can not access the Message template file");
        return;
    }
    for (const TMessageRow& row : MessageRowsFromLines(lines))
        AddRow(row);
    FitHeight();
}

void TfmCorvaltMsg::AddRow(const TMessageRow& row)
{
    // Rows are placed one pixel apart, stacked by index: the third row (index 2) starts at y 54.
    auto* panel = new QFrame(rowArea);
    // Names count from 1 and follow the pattern's names, so the first row's edit box is
    // "ebsbMsg1".
    panel->setObjectName(QString("pnsbMsg%1").arg(RowEdits.size() + 1));
    panel->setGeometry(0, static_cast<int>(RowEdits.size()) * (RowHeight + 1), FormWidth, RowHeight);
    auto* button = new QPushButton(QString::fromStdString(row.Label), panel);
    button->setObjectName(QString("bnsbMsg%1").arg(RowEdits.size() + 1));
    button->setFont(bnsbMsg->font());
    button->setGeometry(bnsbMsg->geometry());
    button->setAccessibleName(button->text());
    // Label buttons take no focus, so Tab moves only between the edit boxes, in the order linked
    // below.
    button->setFocusPolicy(Qt::NoFocus);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QString("ebsbMsg%1").arg(RowEdits.size() + 1));
    edit->setMaxLength(ebsbMsg->maxLength());
    edit->setText(QString::fromStdString(row.Text));
    edit->setToolTip(ebsbMsg->toolTip());
    edit->setReadOnly(ebsbMsg->isReadOnly());
    edit->setAccessibleName(button->text());
    // The width mirrors the pattern's margins: 560 - 74 - 4 = 482.
    edit->setGeometry(ebsbMsg->x(), ebsbMsg->y(), FormWidth - ebsbMsg->x() - bnsbMsg->x(), ebsbMsg->height());
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    // This is connected after the text is set, so loading a row does not count as a change.
    connect(edit, &QLineEdit::textChanged, this, [this] { Changed = true; });
    connect(edit, &QLineEdit::customContextMenuRequested, this,
            [this, edit](const QPoint& at) { ShowSymbolMenu(edit, edit->mapToGlobal(at)); });
    // Each new edit box is linked after the last one, keeping the tab order top to bottom.
    if (!RowEdits.empty())
        setTabOrder(RowEdits.back(), edit);
    // RowEdits and RowButtons are always appended together, so Rows() can pair them by index.
    RowEdits.push_back(edit);
    RowButtons.push_back(button);
    panel->show();
}

void TfmCorvaltMsg::FitHeight()
{
    const int rows = static_cast<int>(RowEdits.size());
    // Six rows take 6 * 27 - 1 = 161 pixels, which makes the dialog 186 + 161 + 34 + 40 = 421
    // pixels high; with no rows the area has zero height.
    const int rowsHeight = rows > 0 ? rows * (RowHeight + 1) - 1 : 0;
    rowArea->resize(FormWidth, rowsHeight);
    sbMsgEdit->setFixedHeight(rowsHeight);
    setFixedSize(FormWidth, InstructHeight + rowsHeight + AutoCqHeight + ButtonsHeight);
}

void TfmCorvaltMsg::ShowSymbolMenu(QLineEdit* edit, const QPoint& position)
{
    // Remembers which edit box was right-clicked so the chosen action inserts into that box.
    symbolTarget = edit;
    // The menu is rebuilt on each right-click; clearing first keeps it at three entries.
    puSymbols->clear();
    for (const TSymbol& symbol : Symbols) {
        QAction* item = puSymbols->addAction(symbol.Caption);
        connect(item, &QAction::triggered, this, [this, macro = symbol.Macro] {
            if (symbolTarget)
                InsertSymbol(*symbolTarget, macro);
        });
    }
    puSymbols->popup(position);
}

void TfmCorvaltMsg::InsertSymbol(QLineEdit& edit, char macro)
{
    // QLineEdit::insert puts the text at the caret, replacing any selection; "@" becomes " @ ", so
    // "TU" with the caret at its end becomes "TU @ ".
    edit.insert(QString(" ") + QChar(macro) + " ");
}

void TfmCorvaltMsg::SelectAutoCqDelay(int seconds)
{
    // No signals are sent while the index is set.
    const QSignalBlocker quiet(cbAutoCQDelay);
    // findText returns -1 for a value not in the list, leaving nothing selected: 15 selects index
    // 10, while 12 selects nothing.
    cbAutoCQDelay->setCurrentIndex(cbAutoCQDelay->findText(QString::number(seconds)));
}

std::vector<TMessageRow> TfmCorvaltMsg::Rows() const
{
    std::vector<TMessageRow> rows;
    for (size_t i = 0; i < RowEdits.size(); ++i)
        rows.push_back({RowButtons[i]->text().toStdString(), RowEdits[i]->text().toStdString()});
    return rows;
}

void TfmCorvaltMsg::showEvent(QShowEvent* event)
{
    PlaceOnMainWindow(*this, parentWidget());
    // Every showing starts with no unsaved change and no update, so only edits and saves made in
    // this session count.
    Changed = false;
    Updated = false;
    if (!RowEdits.empty())
        RowEdits.front()->setFocus();
    QDialog::showEvent(event);
}

void TfmCorvaltMsg::bnSaveClick()
{
    // The program's template is written even when the rows were loaded from another file, so
    // Update Template makes a loaded file the current template.
    const std::string path = platform::FindFileIgnoringCase(app.Paths.MessageTemplateFile);
    // When the write fails, the dialog stays open and keeps the edits.
    if (!platform::ReplaceFileLines(path, MessageTemplateLines(Rows(), cbAutoCQDelay->currentText().toStdString()))) {
        platform::ShowMessage("Could not write the message template file " + path);
        return;
    }
    // The app reads the template it just wrote and then sends the new delay.
    app.ReadMessageTemplate();
    app.SendAutoCqDelay();
    // Changed is cleared before accept(), so done() closes without asking.
    Changed = false;
    Updated = true;
    accept();
}

void TfmCorvaltMsg::bnSaveAsClick()
{
    if (platform::RunModal(*SaveDialog1) != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const std::string path = SaveDialog1->selectedFiles().first().toStdString();
    // The copy is written without a delay, and Changed stays set, so closing afterwards still asks
    // about the changes.
    if (!platform::ReplaceFileLines(path, MessageTemplateLines(Rows(), "")))
        platform::ShowMessage("Could not write the message file " + path);
}

void TfmCorvaltMsg::done(int result)
{
    // Every close goes through here: OK, Close, Escape and the window's close button. If there are
    // unsaved changes, any answer other than Yes keeps the dialog open.
    if (Changed && platform::WarnYesNoCancel("Ignore message changes?", "Warning") != platform::TMessageAnswer::Yes)
        return;
    QDialog::done(result);
}

void TfmCorvaltMsg::keyPressEvent(QKeyEvent* event)
{
    // As the instructions say: Enter saves and closes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is handled here and not passed to QDialog, so it never presses a default button.
        bnSaveClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmCorvaltMsg::EditTemplate(TCorvaltApp& app, QWidget* mainWindow)
{
    // The dialog lives on the stack for one modal run; Updated is read after it closes and is set
    // only by bnSaveClick.
    TfmCorvaltMsg editor(app, mainWindow);
    editor.LoadRows(app.Paths.MessageTemplateFile);
    editor.SelectAutoCqDelay(app.Settings.AutoCqDelay);
    platform::RunModal(editor);
    // Closing without Update Template returns false, even after Save As.
    return editor.Updated;
}

bool TfmCorvaltMsg::EditTemplateFromFile(TCorvaltApp& app, QWidget* mainWindow)
{
    QFileDialog chooser(mainWindow, "Loading Message Template from File",
                        QString::fromStdString(app.Paths.ProgramFolder));
    chooser.setObjectName("OpenDialog1");
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setDefaultSuffix("txt");
    chooser.setNameFilters({"All files (*.*)", "Msg files (*.msg)", "Text files (*.txt *.TXT)"});
    // The file box starts with the "*.txt" pattern, so text files are listed first although the
    // first filter shows all files.
    chooser.selectFile("*.txt");
    if (platform::RunModal(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return false;
    TfmCorvaltMsg editor(app, mainWindow);
    editor.LoadRows(chooser.selectedFiles().first().toStdString());
    editor.SelectAutoCqDelay(app.Settings.AutoCqDelay);
    platform::RunModal(editor);
    return editor.Updated;
}
