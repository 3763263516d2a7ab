// sgLog: the header row and the one editable log line. It reports the operator's
// entering and typing; what a cell holds is the log line's (corvalt/core) to decide.
#pragma once
#include <array>
#include <string>

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <LogRecord.h>

class QLineEdit;

// Draws the cells as the radio's cells and the operator's cells look, and reports each
// change of an open cell's text.
class TLogCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* closing, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Closes an open cell without writing its text back.
    void DropEditor();
    // The column of the open cell, -1 when none is open, and what it holds now.
    int OpenColumn() const;
    QString OpenText() const;
    // The station worked is a dupe on this band and mode: its cell, open or not, says so.
    void MarkDupe(bool dupe);
    bool DupeMarked() const { return dupe; }

signals:
    void TextEdited(int column, const QString& text) const;

private:
    mutable QPointer<QLineEdit> editor;
    mutable int editorColumn = -1;
    bool dupe = false;
};

class TLogGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int RowHeight = 17;

    explicit TLogGrid(QWidget* parent);
    // Shows the texts; an open cell keeps what the operator is typing and where the caret is.
    void ShowCells(const TLogFields& cells);
    // What the operator sees in the cell, in an open cell too.
    std::string CellText(int column) const;
    std::array<int, LogFieldCount> ColumnWidths() const;
    void SetColumnWidths(const std::array<int32_t, LogFieldCount>& widths);
    // Closes an open cell without keeping its text, shows the texts, then selects the column.
    void ShowCellsAndSelect(const TLogFields& cells, int column);
    void MarkDupe(bool dupe);
    bool DupeMarked() const;

signals:
    void CellEntered(int column);
    void CellTextEdited(int column, const std::string& text);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    TLogCellDelegate* delegate;
};
