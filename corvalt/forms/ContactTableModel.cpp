/*
 * A table model over the contact log, with the rows in reverse log order. Refresh rebuilds, inside
 * one model reset, the followed-call row list, the shown count and the band/mode counts. data
 * reads each field straight from the log through Position, so no row text is copied.
 */
#include "ContactTableModel.h"

#include <TextHelpers.h>

#include "ContactLog.h"
#include "LogLine.h"

TContactTableModel::TContactTableModel(const TContactLog& log, QObject* parent) : QAbstractTableModel(parent), log(log)
{
    Refresh();
}

void TContactTableModel::Follow(const std::string& call)
{
    // The text is trimmed and upper-cased before comparing, so " w1" and "W1" follow the same call
    // and do not cause a second rebuild.
    const std::string wanted = UpperCase(Trim(call));
    if (wanted == following)
        return;
    following = wanted;
    Refresh();
}

void TContactTableModel::Refresh()
{
    beginResetModel();
    rows.clear();
    counts.clear();
    shown = 0;
    // Counting down with position-- > 0 visits size-1 down to 0 and never underflows; an empty log
    // skips the loop.
    for (size_t position = log.Size(); position-- > 0;) {
        const TLoggedContact& contact = log.Contact(position);
        if (!following.empty()) {
            const std::string_view call = contact.Field(TLogLine::Station);
            // The log holds upper-case records; a call typed with a blank before it still matches.
            const size_t first = call.find_first_not_of(' ');
            // A prefix match after any leading blanks: following "W1" shows " W1AW" and skips
            // "K1W1".
            if (first == call.npos || call.substr(first, following.size()) != following)
                continue;
            rows.push_back(static_cast<uint32_t>(position));
        }
        ++shown;
        // Counted only over the contacts that are shown, so the counts follow the filter.
        ++counts[{contact.Band(), std::string(contact.Field(TLogLine::Mode))}];
    }
    endResetModel();
}

size_t TContactTableModel::Position(int row) const
{
    // Unfiltered, row 0 is the last log position: with 5 contacts, row 0 is position 4 and row 4
    // is position 0.
    return following.empty() ? log.Size() - 1 - static_cast<size_t>(row) : rows[static_cast<size_t>(row)];
}

int TContactTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown);
}

int TContactTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LogFieldCount;
}

QVariant TContactTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(shown))
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const std::string_view field = log.Contact(Position(index.row())).Field(index.column());
    // Log fields are turned into text as Latin-1 bytes.
    return QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size()));
}

QVariant TContactTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= LogFieldCount)
        return {};
    return QString(TLogLine::Headers[section]);
}
