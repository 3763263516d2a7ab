/*
 * A one-row table whose delegate paints its cells, keeps track of the one open editor and passes
 * on the operator's typing. The delegate records each editor it creates and that editor's column.
 * OpenColumn and OpenText let the grid skip or read the open cell, and destroyEditor forgets the
 * editor again. ShowCells writes texts into the row's items and CellText reads them back. The dupe
 * flag lives in the delegate, which uses it to paint both the closed cells and an open Station
 * editor.
 */
#include "LogGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>

#include "LogLine.h"

namespace {

// A dupe's call stands out the way a contest logger shows it.
const QColor DupeColor(255, 176, 176);

bool IsRadioCell(const QModelIndex& index)
{
    // This is an inclusive range in TLogLine's column numbering, so it relies on Freq coming
    // before Power and the radio's columns lying between them.
    return index.column() >= TLogLine::Freq && index.column() <= TLogLine::Power;
}

void PaintEditor(QLineEdit* line, bool dupe)
{
    QPalette palette = line->palette();
    // Base is the role a line edit fills its text area with, so only the background changes.
    palette.setColor(QPalette::Base, dupe ? DupeColor : QColor(Qt::white));
    line->setPalette(palette);
}

}   // namespace

QWidget* TLogCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setAlignment(Qt::AlignRight);
    const int column = index.column();
    // textEdited fires for the operator's keystrokes only, not for setText, so writing a cell from
    // code sends nothing back.
    connect(line, &QLineEdit::textEdited, this, [this, column](const QString& text) { emit TextEdited(column, text); });
    // createEditor is const, so these members are mutable. Because a QPointer is used, editor
    // reads null once the line edit is deleted.
    editor = line;
    editorColumn = column;
    // Only the Station column shows the dupe colour; an editor opened in any other column starts
    // white.
    PaintEditor(line, dupe && column == TLogLine::Station);
    return line;
}

void TLogCellDelegate::destroyEditor(QWidget* closing, const QModelIndex& index) const
{
    // This is cleared only when the closing editor is the one recorded, so an older editor that
    // closes late cannot wipe out a newer one.
    if (closing == editor)
        editor = nullptr;
    QStyledItemDelegate::destroyEditor(closing, index);
}

void TLogCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Radio cells take precedence: they keep the button colour even when the dupe flag is set. The
    // dupe colour applies only to Station, and every other cell is white.
    const QColor background = IsRadioCell(index)                            ? option.palette.color(QPalette::Button)
                              : dupe && index.column() == TLogLine::Station ? DupeColor
                                                                            : QColor(Qt::white);
    painter->fillRect(option.rect, background);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    // The text is inset 2 px from the top and 2 px from the right edge, drawn right-aligned to
    // match the editor's alignment.
    const QRect text = option.rect.adjusted(0, 2, -2, 0);
    painter->drawText(text, Qt::AlignRight | Qt::AlignTop, index.data().toString());
}

int TLogCellDelegate::OpenColumn() const
{
    return editor ? editorColumn : -1;
}

QString TLogCellDelegate::OpenText() const
{
    return editor ? editor->text() : QString();
}

void TLogCellDelegate::MarkDupe(bool marked)
{
    dupe = marked;
    if (editor && editorColumn == TLogLine::Station)
        PaintEditor(editor, dupe);
}

void TLogCellDelegate::DropEditor()
{
    if (editor)
        emit const_cast<TLogCellDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

TLogGrid::TLogGrid(QWidget* parent) : QTableWidget(1, LogFieldCount, parent), delegate(new TLogCellDelegate(this))
{
    setObjectName("sgLog");
    setAccessibleName("Log line");
    setItemDelegate(delegate);
    QStringList headers;
    for (const char* header : TLogLine::Headers)
        headers << header;
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setFixedHeight(RowHeight + 2);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    setRowHeight(0, RowHeight);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    for (int column = 0; column < LogFieldCount; ++column)
        setItem(0, column, new QTableWidgetItem());
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // The grid has only row 0, so this check only filters out row -1, which the view reports
        // when there is no current cell.
        if (row == 0)
            emit CellEntered(column);
    });
    connect(delegate, &TLogCellDelegate::TextEdited, this,
            [this](int column, const QString& text) { emit CellTextEdited(column, text.toStdString()); });
}

void TLogGrid::ShowCells(const TLogFields& cells)
{
    // Writing the open cell would put the text back into its editor and the caret at the end:
    // the next letter typed would land there. The editor hands its text over when it closes.
    const int open = delegate->OpenColumn();
    for (int column = 0; column < LogFieldCount; ++column) {
        if (column == open)
            continue;
        const QString text = QString::fromStdString(cells[column]);
        // Only a cell whose text differs is written, so unchanged cells are left alone.
        if (item(0, column)->text() != text)
            item(0, column)->setText(text);
    }
}

std::string TLogGrid::CellText(int column) const
{
    if (column == delegate->OpenColumn())
        return delegate->OpenText().toStdString();
    return item(0, column)->text().toStdString();
}

std::array<int, LogFieldCount> TLogGrid::ColumnWidths() const
{
    std::array<int, LogFieldCount> widths{};
    for (int column = 0; column < LogFieldCount; ++column)
        widths[column] = columnWidth(column);
    return widths;
}

void TLogGrid::SetColumnWidths(const std::array<int32_t, LogFieldCount>& widths)
{
    for (int column = 0; column < LogFieldCount; ++column)
        setColumnWidth(column, widths[column] > 0 ? widths[column] : 70);
}

bool TLogGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A click on the chosen cell opens it at once: waiting to see whether a double click
    // follows would swallow the letters the operator types meanwhile.
    if (trigger == SelectedClicked)
        return QTableWidget::edit(index, CurrentChanged, nullptr);
    return QTableWidget::edit(index, trigger, event);
}

void TLogGrid::ShowCellsAndSelect(const TLogFields& cells, int column)
{
    // destroyEditor clears the recorded editor, so OpenColumn returns -1 and ShowCells then writes
    // every column, including the dropped one.
    delegate->DropEditor();
    // Before the column is selected: selecting it opens its cell with what the grid holds.
    ShowCells(cells);
    setCurrentCell(0, column);
}

void TLogGrid::MarkDupe(bool dupe)
{
    if (dupe == delegate->DupeMarked())
        return;
    delegate->MarkDupe(dupe);
    // This repaints the closed Station cell, which is drawn by paint(); the open editor has
    // already been recoloured by the delegate.
    viewport()->update();
}

bool TLogGrid::DupeMarked() const
{
    return delegate->DupeMarked();
}
