// TfmCorvaltMain: the operator's window. The log line, the message keys, the picture of
// the front panel until the radio is connected, and the main menu. It owns the four
// listeners of the driver's events and the serial I/O log.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include <ListenerThread.h>

#include "LogLine.h"
#include "OtherProgramIntake.h"
#include "SerialIoLog.h"

class QAction;
class QMenu;
class QTimer;
class TCorvaltApp;
class TKeyPanel;
class TK3PanelPicture;
class TLogGrid;
struct TRadioEvents;
struct TSessionResult;
class TfmRadioParms;
class TfmRadioPort;
class TfmResume;
class TfmShowLog;
class TfmSioLog;
class TScreenSaverBlock;
struct TMainMenuRow;
enum class TShareProtocol;

class TfmCorvaltMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int RadioNumber = 1;
    static constexpr const char* Title = "Velmora de Dravic";
    static constexpr const char* ExitQuestion = "Exit Velmora de Dravic?";

    explicit TfmCorvaltMain(TCorvaltApp& app, QWidget* parent = nullptr);
    ~TfmCorvaltMain() override;

    // Throws on a name the menu does not have.
    QAction* Item(const char* name) const;

    // The flows the menu, the keys and the first activation start.
    void ConnectRadio1Click();
    void ResumeConnection();
    void TurnOFF1Click();
    void PerformSerialIOLogging1Click();
    void ResumeSerialIoLog();
    void ClearLogLine();
    void KeySlot(int slot);
    void StopMessage();
    void SignalLogRequest();

protected:
    // The menu's rows call the window's handlers.
    friend std::span<const TMainMenuRow> MainMenuRows();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct TListener {
        uintptr_t event = 0;
        std::unique_ptr<TListenerThread> thread;
    };

    void BuildMenu();
    void BuildKeyRow(QWidget* parent);
    void FormCreate();
    void FormActivate();
    // While the template signs as N0CALL: once a start, the operator's own call for it.
    void AskOwnCall();
    // The resume dialog and what the operator took over.
    void ResumeLastRun();
    bool HandleKey(int key, bool released);

    // Connecting.
    TRadioEvents Events() const;
    void ShowResult(const TSessionResult& result);
    // The Radio menu, the items that need the radio and the message keys.
    void OfferRadioItems();
    void SetStatus(const QString& text, const std::string& reason = "");
    // Once a second while connected: the connection panel tells whether the radio answers.
    void ShowLinkStatus();
    void ShowConnectedLayout();

    // Listeners.
    void StartListener(TListener& listener, const char* name, std::function<void()> action);
    static void StopListener(TListener& listener);
    void StartAllListeners();
    void RadioAction();
    void PollRadio();
    void MsgOverAction();
    void MsgStartAction();

    // Messages.
    void ExpandAndSendMessages();
    void RefreshKeyHints();
    void ShowLineCleared();
    void ToggleKeyboard();
    void ToggleMsgButtons();
    void ToggleAutoCq();
    // Between calls the sending panel tells that Auto CQ is armed, or when it calls next.
    void ShowAutoCqWaiting();

    // Logging.
    void LogContact();
    void ShowSerialIoLogLost();
    // A contact the last run was cut off while filing, completed in the logs as resumed; then
    // the other programs' contacts held meanwhile are filed.
    void CompleteLastRunsFiling();

    // Contacts from other programs.
    void AcceptContactsFromOtherPrograms1Click();
    void OpenLoggerUdp();
    TIntakeViews IntakeViews();
    void ShowFiledNote(const QString& text);

    // Worked before, and the views of the log.
    void StartLoadingLog();
    void TakeLoadedLog();
    void ContactsChanged();
    void ShowWorkedBefore();
    void ShowLog1Click();
    void EnterCell(int column);
    void EditCell(int column, const std::string& text);

    // The menu's handlers: the item's setting follows its check mark; a sharing item opens or
    // closes its port; a saved message template reaches the keys; File, Exit.
    void Toggle(const TMainMenuRow& row);
    void ShareRadio(const TMainMenuRow& row, TShareProtocol protocol);
    void TemplateSaved(bool updated);
    void ExitClick();
    void TakeColumnWidths();
    // The restart file follows every remembered choice at once.
    void SaveChoices();
    void CenterDialog(QWidget* dialog, bool onlyHorizontally);

    TCorvaltApp& app;
    // Set while File, Exit closes the window: the operator has asked already.
    bool exitChosen = false;
    bool resumeBoxesTaken = false;
    // F1 started Auto CQ and neither Esc nor another message has ended it.
    bool autoCqCalling = false;
    TLogLine logLine;
    TSerialIoLog sioLog;
    TOtherProgramIntake intake{app, sioLog, IntakeViews()};
    // The worked-before answer the sending panel shows, empty for none.
    QString workedText;
    TListener radioListener, logRequestListener, msgOverListener, msgStartListener;
    std::map<std::string, QAction*> items;
    QMenu* Radio1 = nullptr;
    TLogGrid* sgLog = nullptr;
    QWidget* pnKeys = nullptr;
    TKeyPanel* pnConnecting = nullptr;
    TKeyPanel* pnEsc = nullptr;
    std::array<TKeyPanel*, 7> pnF{};
    TKeyPanel* pnSending = nullptr;
    TK3PanelPicture* imK3Panel = nullptr;
    QTimer* tmLink = nullptr;
    TfmRadioPort* fmRadioPort = nullptr;
    TfmRadioParms* fmRadioParms = nullptr;
    TfmSioLog* fmSioLog = nullptr;
    TfmResume* fmResume = nullptr;
    QPointer<TfmShowLog> fmShowLog;
    std::unique_ptr<TScreenSaverBlock> screenSaver;
};
