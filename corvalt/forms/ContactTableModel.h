// The default log as a table for the log window: newest first, the twelve columns of the log
// line, only the contacts of the call being typed when there is one, and how many contacts
// each band and mode holds among those shown. It reads the log in place: a lifetime's log
// scrolls as fast as a short one, as only the rows on the screen are asked for.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractTableModel>

class TContactLog;

class TContactTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TContactTableModel(const TContactLog& log, QObject* parent = nullptr);

    // Shows the contacts whose call begins with the text (all for an empty text).
    void Follow(const std::string& call);
    const std::string& Following() const { return following; }
    // The log has grown or was loaded.
    void Refresh();

    // Contacts shown per band (metres, 0 for none) and mode.
    const std::map<std::pair<int, std::string>, int>& BandModeCounts() const { return counts; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    size_t Position(int row) const;

    const TContactLog& log;
    std::string following;
    // Log positions shown, newest first; unused when all are shown.
    std::vector<uint32_t> rows;
    size_t shown = 0;
    std::map<std::pair<int, std::string>, int> counts;
};
