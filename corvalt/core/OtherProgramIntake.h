// "Accept Contacts from Other Programs": the port, the filing of each contact that comes, the
// contacts held until the last run's filing is completed, and the calls worked before told
// back to WSJT-X and JTDX. The window only shows what happened.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LoggerUdpListener.h"
#include "OtherProgramLog.h"
#include "WsjtxHighlighter.h"

class TCorvaltApp;
class TSerialIoLog;

// What the window shows of the filing; each runs on the user-interface thread.
struct TIntakeViews {
    std::function<void(const std::string& note)> filed;   // "Logged K1ABC FT8 from WSJT-X"
    std::function<void()> serialIoLogLost;
    // Said once each time the port is opened: the default log could not be written.
    std::function<void(const std::string& text)> notOnDisk;
    std::function<void()> contactsChanged;
};

class TOtherProgramIntake {
public:
    TOtherProgramIntake(TCorvaltApp& app, TSerialIoLog& sioLog, TIntakeViews views);

    // Opens the port the INI file names; false, with Error() in words, when it cannot be.
    bool Open();
    void Close();
    bool IsOpen() const { return listener != nullptr; }
    const std::string& Error() const { return error; }
    // Contacts that come before the last run's filing is completed are held: filed earlier,
    // they would take its mark and miss the user log the operator resumes.
    void LastRunsFilingCompleted();
    // The log changed: the calls heard are looked up again.
    void LogChanged();

private:
    void File(std::vector<TOtherContact>& contacts);

    TCorvaltApp& app;
    TSerialIoLog& sioLog;
    const TIntakeViews views;
    TOtherProgramLog log;
    bool notOnDiskTold = false;
    bool lastRunsFilingCompleted = false;
    std::vector<TOtherContact> held;
    std::string error;
    // The listener goes before the highlighter its deliveries call.
    std::unique_ptr<TWsjtxHighlighter> highlighter;
    std::unique_ptr<TLoggerUdpListener> listener;
};
