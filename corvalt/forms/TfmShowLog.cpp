/*
 * A separate window over the contact log. It shows a table of contacts, a line saying how many are
 * shown, and a chart of counts by band and mode. The table reads through TContactTableModel.
 * Follow narrows it to a call, and Refresh reloads it. ShowCounts rebuilds the label and the chart
 * after each of these whenever the shown set may have changed. The Escape key hands the keyboard
 * back to the log line through BackToLogLine.
 */
#include "TfmShowLog.h"

#include <algorithm>
#include <set>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ContactLog.h"
#include "ContactTableModel.h"
#include "LogLine.h"

namespace {

constexpr int RowHeight = 17;
constexpr int DefaultColumnWidth = 70;

}   // namespace

TfmShowLog::TfmShowLog(const TContactLog& log, const std::array<int32_t, LogFieldCount>& columnWidths, QWidget* parent)
    : QWidget(parent, Qt::Window), log(log), model(new TContactTableModel(log, this))
{
    setObjectName("fmShowLog");
    setWindowTitle("Log");
    setAccessibleName("Log");
    // The window deletes itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Opening it leaves the keyboard in the log line.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* column = new QVBoxLayout(this);
    lblShown = new QLabel(this);
    lblShown->setObjectName("lblShown");
    lblShown->setAccessibleName("Contacts shown");
    column->addWidget(lblShown);

    sgContacts = new QTableView(this);
    sgContacts->setObjectName("sgContacts");
    sgContacts->setAccessibleName("Contacts, newest first");
    sgContacts->setModel(model);
    sgContacts->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgContacts->setSelectionMode(QAbstractItemView::SingleSelection);
    sgContacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgContacts->setTabKeyNavigation(false);
    sgContacts->verticalHeader()->hide();
    // Fixed rows and columns: nothing is measured over the whole log when it scrolls.
    sgContacts->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgContacts->verticalHeader()->setDefaultSectionSize(RowHeight);
    sgContacts->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The log line's widths, wide enough for a whole date: measuring the texts of a lifetime's
    // log would take longer than reading it.
    const int dateWidth = sgContacts->fontMetrics().horizontalAdvance("0000-00-00") + 2 * RowHeight / 3;
    int width = 0;
    for (int field = 0; field < LogFieldCount; ++field) {
        // Widths of zero or below fall back to 70, as in the log line.
        const int wanted = columnWidths[field] > 0 ? columnWidths[field] : DefaultColumnWidth;
        sgContacts->setColumnWidth(field, field == TLogLine::Date ? std::max(wanted, dateWidth) : wanted);
        width += sgContacts->columnWidth(field);
    }
    // The 24 px beyond the summed widths leave room besides the columns; the height is 20 rows of
    // 17 px, i.e. 340 px.
    sgContacts->setMinimumSize(width + 24, RowHeight * 20);
    column->addWidget(sgContacts, 1);

    sgBandModes = new QTableWidget(this);
    sgBandModes->setObjectName("sgBandModes");
    sgBandModes->setAccessibleName("Contacts per band and mode");
    sgBandModes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgBandModes->setTabKeyNavigation(false);
    sgBandModes->verticalHeader()->setDefaultSectionSize(RowHeight);
    sgBandModes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(sgBandModes);
    ShowCounts();
}

void TfmShowLog::Follow(const std::string& call)
{
    const std::string before = model->Following();
    model->Follow(call);
    // The counts are rebuilt only when the followed call actually changed.
    if (model->Following() != before)
        ShowCounts();
}

void TfmShowLog::Refresh()
{
    model->Refresh();
    ShowCounts();
}

void TfmShowLog::TakeKeyboard()
{
    show();
    raise();
    activateWindow();
    sgContacts->setFocus();
    if (!sgContacts->currentIndex().isValid() && model->rowCount() > 0)
        sgContacts->setCurrentIndex(model->index(0, 0));
}

void TfmShowLog::keyPressEvent(QKeyEvent* event)
{
    // Escape returns focus to the log line instead of closing the window.
    if (event->key() == Qt::Key_Escape) {
        emit BackToLogLine();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfmShowLog::ShowCounts()
{
    const std::string& call = model->Following();
    // With no call followed it reads e.g. "All 500 contacts"; while following "K1" it might read
    // "3 of 500 contacts: K1...".
    QString shown = call.empty() ? QString("All %1 contacts").arg(log.Size())
                                 : QString("%1 of %2 contacts: %3...")
                                       .arg(model->rowCount())
                                       .arg(log.Size())
                                       .arg(QString::fromStdString(call));
    if (log.Loading())
        shown += ", the log is still being read";
    // Singular and plural wordings are kept separate, and zero skipped lines adds nothing.
    if (log.Skipped() == 1)
        shown += " (1 line of the log file is no contact)";
    else if (log.Skipped() > 1)
        shown += QString(" (%1 lines of the log file are no contact)").arg(log.Skipped());
    lblShown->setText(shown);

    // Bands down, modes across, as a DXCC or WAS chart reads.
    std::set<int> bands;
    // Sets give each band and each mode one slot in ascending order. Since std::string sorts the
    // empty mode first, "none" is the first column.
    std::set<std::string> modes;
    for (const auto& [bandMode, count] : model->BandModeCounts()) {
        bands.insert(bandMode.first);
        modes.insert(bandMode.second);
    }
    // clear() drops the items and header labels; the counts set next resize the table to the new
    // bands and modes.
    sgBandModes->clear();
    sgBandModes->setRowCount(static_cast<int>(bands.size()));
    sgBandModes->setColumnCount(static_cast<int>(modes.size()));
    QStringList modeNames, bandNames;
    for (const std::string& mode : modes)
        modeNames << (mode.empty() ? QString("none") : QString::fromStdString(mode));
    // Long waves first, as the radio's band keys run.
    std::vector<int> byWave(bands.rbegin(), bands.rend());
    for (int band : byWave)
        bandNames << (band == 0 ? QString("no band") : QString::fromStdString(BandName(band)));
    sgBandModes->setHorizontalHeaderLabels(modeNames);
    sgBandModes->setVerticalHeaderLabels(bandNames);
    for (const auto& [bandMode, count] : model->BandModeCounts()) {
        // Each count is placed by looking up its band's row in byWave and its mode's column in the
        // sorted set.
        const int row = static_cast<int>(std::find(byWave.begin(), byWave.end(), bandMode.first) - byWave.begin());
        const int col = static_cast<int>(std::distance(modes.begin(), modes.find(bandMode.second)));
        auto* item = new QTableWidgetItem(QString::number(count));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgBandModes->setItem(row, col, item);
    }
    // As high as its bands, up to the eleven of the radio and a row for none.
    constexpr int MostRows = 12;
    // The chart grows with its rows up to 12 of 17 px, i.e. 204 px, and scrolls beyond that.
    const int rows = std::min(sgBandModes->verticalHeader()->length(),
                              MostRows * sgBandModes->verticalHeader()->defaultSectionSize());
    // An empty chart still keeps one row's height, because of the max with RowHeight.
    sgBandModes->setFixedHeight(sgBandModes->horizontalHeader()->sizeHint().height() + std::max(rows, RowHeight) +
                                2 * sgBandModes->frameWidth());
}
