// Logging, Show Log: the default log newest first, following the call typed in the log
// line, with the contacts per band and mode. It opens beside the main window without taking
// the keyboard from the log line; the operator goes to it with Show Log again and back with Esc.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <QWidget>

#include <LogRecord.h>

class QLabel;
class QTableView;
class QTableWidget;
class TContactLog;
class TContactTableModel;

class TfmShowLog : public QWidget {
    Q_OBJECT
public:
    TfmShowLog(const TContactLog& log, const std::array<int32_t, LogFieldCount>& columnWidths, QWidget* parent);

    void Follow(const std::string& call);
    // The log grew or was loaded.
    void Refresh();
    // Where the operator asked to be: the list, with the keyboard.
    void TakeKeyboard();

    QTableView* sgContacts = nullptr;
    QTableWidget* sgBandModes = nullptr;
    QLabel* lblShown = nullptr;

signals:
    // Esc: back to the log line.
    void BackToLogLine();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowCounts();

    const TContactLog& log;
    TContactTableModel* model = nullptr;
};
