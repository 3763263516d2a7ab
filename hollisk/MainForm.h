// The receiver's main window: the log file in use, the list of contacts, and the
// menus that set up listening and create log files.
#pragma once
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "LogRecord.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;
class THolliskApp;
class TListenerThread;
class TQsoLogData;
class TfmSioLog;

class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(THolliskApp& app, QWidget* parent = nullptr);
    ~TfmMain() override;

    void CreateaLogFile1Click();
    void Exit1Click();
    void SerialIOLoggingPort1Click();

    // Shows the file, files pending records into it and rebuilds the list from it.
    void OpenLogFile(const std::string& path);
    // The receiving side while listening, otherwise nullptr.
    TQsoLogData* LogData() const { return logData.get(); }

    QFrame* pnFileInUse;
    QLineEdit* ebFileInUse;
    QTableWidget* lvLog;
    // The port listened on and whether contacts arrive.
    QLabel* lblListening;
    QAction* CreateaLogFile1;
    QAction* Exit1;
    QAction* SerialIOLoggingPort1;
    TfmSioLog* fmSioLog;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();
    void ShowSerialSetup(bool handSettings);
    void ContinueListening();
    void StartListening();
    void StopListening();
    void StartListener();
    void StopListener();
    void AddRows();
    void ShowListeningStatus();
    void AddRow(const TLogFields& fields);
    // Operator's widths as they are; automatic (-1) columns fitted to what they show.
    void SizeColumns();

    THolliskApp& app;
    uintptr_t recordEvent;
    std::unique_ptr<TQsoLogData> logData;
    std::unique_ptr<TListenerThread> listener;
    bool sizingColumns = false;
};
