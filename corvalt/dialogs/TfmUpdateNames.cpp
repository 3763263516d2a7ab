/*
 * A dialog for entering calls and names into a ten-row grid, checked against the calls already in
 * the names file. KnownCalls is read at construction and again after each Apply, so a call saved a
 * moment ago counts as known. Each keystroke in a call cell, and each committed change, sets that
 * row's status through ShowCallStatus. Apply hands all rows to NewNameLines and appends the
 * resulting lines to the file. Clear and Close ask first while a row shows the new-call status;
 * Close does this by setting Unsaved and leaving the question to done().
 */
#include "TfmUpdateNames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>

#include "DialogPlacement.h"
#include "NamesEditing.h"

namespace {

// Column indices into the grid; the constructor builds exactly these three columns.
constexpr int CallColumn = 0, NameColumn = 1, StatusColumn = 2;

// The call's editor reports every keystroke, so the status follows the call as it is typed
// rather than when the cell is left.
class TCallDelegate : public QStyledItemDelegate {
public:
    // The callback receives the row of the cell being edited and its text as it stands after each
    // keystroke.
    TCallDelegate(QObject* parent, std::function<void(int row, const QString& call)> typed)
        : QStyledItemDelegate(parent), typed(std::move(typed))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only a QLineEdit editor is wired up; any other editor type is returned without live
        // status. The row is captured when the editor opens. The connection's context is the
        // editor itself, so it ends when the editor is destroyed. textEdited fires only for
        // typing, not for setText.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            QObject::connect(line, &QLineEdit::textEdited, line,
                             [this, row = index.row()](const QString& text) { typed(row, text); });
        return editor;
    }

private:
    std::function<void(int, const QString&)> typed;
};

}   // namespace

// Every cell gets its own item here, so Cell and SetCell can dereference item() for any row and
// column in range.
TfmUpdateNames::TfmUpdateNames(const std::string& namesFile, QWidget* parent) : QDialog(parent), NamesFile(namesFile)
{
    setObjectName("fmUpdateNames");
    setWindowTitle("Updating Names Data");

    Label1 = new QLabel(QString::fromStdString("Names File " + NamesFile), this);
    Label1->setObjectName("Label1");
    Label1->setAccessibleName(Label1->text());
    sgNames = new QTableWidget(EntryRows, 3, this);
    sgNames->setObjectName("sgNames");
    sgNames->setAccessibleName("Names");
    sgNames->setHorizontalHeaderLabels({"Operator Call", "Operator Name", "Status"});
    sgNames->verticalHeader()->hide();
    sgNames->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any trigger opens a cell, including simply starting to type.
    sgNames->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgNames->setTabKeyNavigation(true);
    sgNames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgNames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgNames->setStyleSheet("QTableWidget { color: black; }");
    for (int column = 0; column < 3; ++column)
        sgNames->setColumnWidth(column, 110);
    for (int row = 0; row < EntryRows; ++row) {
        sgNames->setRowHeight(row, 20);
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
            if (column == StatusColumn) {
                // The status is the program's finding, not the operator's entry.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            } else {
                item->setBackground(Qt::white);
            }
            sgNames->setItem(row, column, item);
        }
    }
    // Three columns of 110 plus 2 for the frame gives 332 pixels of width; the height is the
    // header plus ten rows of 20 plus 2.
    sgNames->setFixedSize(3 * 110 + 2, sgNames->horizontalHeader()->height() + EntryRows * 20 + 2);

    bnApply = new QPushButton("Apply", this);
    bnApply->setObjectName("bnApply");
    bnClear = new QPushButton("Clear", this);
    bnClear->setObjectName("bnClear");
    bnClose = new QPushButton("Close", this);
    bnClose->setObjectName("bnClose");
    for (QPushButton* button : {bnApply, bnClear, bnClose}) {
        button->setAccessibleName(button->text());
        // Not auto-default: no button turns into the default when it takes the focus, so Enter has
        // no button to press.
        button->setAutoDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bnApply);
    buttons->addWidget(bnClear);
    buttons->addWidget(bnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(sgNames);
    layout->addLayout(buttons);
    // The dialog takes the size of its fixed contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(sgNames, bnApply);
    setTabOrder(bnApply, bnClear);
    setTabOrder(bnClear, bnClose);

    // Read before the status callbacks are connected, so the first status already has the file's
    // calls to compare against.
    KnownCalls = ReadKnownCalls(NamesFile);
    connect(sgNames, &QTableWidget::cellChanged, this, &TfmUpdateNames::sgNamesSetEditText);
    // The delegate is parented to the grid, so it is deleted along with the grid.
    sgNames->setItemDelegateForColumn(CallColumn, new TCallDelegate(sgNames, [this](int row, const QString& call) {
                                          ShowCallStatus(row, call.toStdString());
                                      }));
    connect(bnApply, &QPushButton::clicked, this, &TfmUpdateNames::bnApplyClick);
    connect(bnClear, &QPushButton::clicked, this, &TfmUpdateNames::bnClearClick);
    connect(bnClose, &QPushButton::clicked, this, &TfmUpdateNames::bnCloseClick);
}

// The dialog lives on this stack frame for the whole modal run.
void TfmUpdateNames::Run(const std::string& namesFile, QWidget* mainWindow)
{
    TfmUpdateNames dialog(namesFile, mainWindow);
    PlaceOnMainWindow(dialog, mainWindow);
    platform::RunModal(dialog);
}

void TfmUpdateNames::showEvent(QShowEvent* event)
{
    // Each showing starts with no pending unsaved question.
    Unsaved = false;
    QDialog::showEvent(event);
    // Once the dialog is up: the grid opens no cell while it is still being shown.
    QTimer::singleShot(0, this, &TfmUpdateNames::FocusFirstEmptyCall);
}

// The scan stops at the last row. With all ten call cells filled, the focus still lands on row 9.
void TfmUpdateNames::FocusFirstEmptyCall()
{
    int row = 0;
    while (row < EntryRows - 1 && !Cell(row, CallColumn).empty())
        ++row;
    // The operator types the next call at once, without a click first: the cell is open and
    // has the keyboard. Moving to a cell opens its editor; the grid taking the focus after
    // that would leave the editor open but deaf.
    sgNames->setFocus();
    sgNames->setCurrentCell(row, CallColumn);
    const QModelIndex cell = sgNames->model()->index(row, CallColumn);
    // An editor may already be open after setCurrentCell; edit() runs only when there is none.
    if (!sgNames->indexWidget(cell))
        sgNames->edit(cell);
}

std::string TfmUpdateNames::Cell(int row, int column) const
{
    return sgNames->item(row, column)->text().toStdString();
}

void TfmUpdateNames::SetCell(int row, int column, const std::string& text)
{
    sgNames->item(row, column)->setText(QString::fromStdString(text));
}

// cellChanged also fires when SetCell writes the status column. Only the call column is acted on,
// so writing a status does not trigger another status.
void TfmUpdateNames::sgNamesSetEditText(int row, int column)
{
    if (column == CallColumn)
        ShowCallStatus(row, Cell(row, CallColumn));
}

// An empty result leaves the earlier status in place, so a call that stops passing the check keeps
// the status it last had.
void TfmUpdateNames::ShowCallStatus(int row, const std::string& call)
{
    const std::string status = CallStatus(call, KnownCalls);
    if (!status.empty())
        SetCell(row, StatusColumn, status);
}

bool TfmUpdateNames::HasNewCall() const
{
    for (int row = 0; row < EntryRows; ++row)
        if (Cell(row, StatusColumn) == NewCallStatus)
            return true;
    return false;
}

// Blocked so that emptying the call cells does not run a status check on each empty call through
// cellChanged.
void TfmUpdateNames::ClearEntries()
{
    const QSignalBlocker quiet(sgNames);
    for (int row = 0; row < EntryRows; ++row)
        for (int column = 0; column < 3; ++column)
            SetCell(row, column, "");
}

// Every row is collected, empty ones included; NewNameLines decides which rows yield lines.
void TfmUpdateNames::bnApplyClick()
{
    std::vector<TNameEntry> entries;
    for (int row = 0; row < EntryRows; ++row)
        entries.push_back({Cell(row, CallColumn), Cell(row, NameColumn), Cell(row, StatusColumn)});
    const std::vector<std::string> lines = NewNameLines(entries);
    if (!lines.empty()) {
        // Any answer other than Yes returns with nothing written and the grid unchanged.
        if (!platform::WarnYesNo("Ignore calls with missing names?", "Warning"))
            return;
        if (!AppendNameLines(NamesFile, lines)) {
            // Nothing was stored: the operator's entries stay for another try.
            platform::ShowMessage("Could not write the names file " + NamesFile);
            return;
        }
    }
    // Success, or nothing to write: the grid is emptied, and re-reading the file makes the calls
    // just stored count as known.
    Unsaved = false;
    ClearEntries();
    KnownCalls = ReadKnownCalls(NamesFile);
    FocusFirstEmptyCall();
}

void TfmUpdateNames::bnClearClick()
{
    // The question is asked only while some row shows the new-call status; No and Cancel both keep
    // the entries.
    if (HasNewCall() && platform::WarnYesNoCancel("Ignore unsaved data?", "Warning") != platform::TMessageAnswer::Yes)
        return;
    ClearEntries();
    FocusFirstEmptyCall();
}

void TfmUpdateNames::bnCloseClick()
{
    // reject() passes through done(), which asks the question. If the operator cancels, the dialog
    // stays open with Unsaved still set, so the next close of any kind asks again.
    if (HasNewCall())
        Unsaved = true;
    reject();
}

void TfmUpdateNames::done(int result)
{
    if (Unsaved && platform::WarnYesNoCancel("Ignore unsaved data?", "Warning") != platform::TMessageAnswer::Yes)
        return;
    QDialog::done(result);
}

void TfmUpdateNames::keyPressEvent(QKeyEvent* event)
{
    // Enter finishes a cell in the grid; it must not close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
