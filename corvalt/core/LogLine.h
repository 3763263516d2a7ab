// The log line: the contact in progress as twelve cell texts, with the stamps, the names
// look-up and the current station, report and name that the CW messages use.
#pragma once
#include <string>

#include <velmora/DateTime.h>

#include <LogRecord.h>

class TCorvaltApp;

class TLogLine {
public:
    enum TColumn { Date = 0, Freq, Mode, Power, UtcOn, Station, SentReport, ReceivedReport, UtcOff, Qth, Name, Orgs };
    static constexpr size_t StationCapacity = 30;
    static constexpr size_t ReportCapacity = 3;
    static constexpr size_t NameCapacity = 15;
    static constexpr size_t LookUpCapacity = 23;
    static constexpr const char* DefaultReport = "599";
    static constexpr const char* Headers[LogFieldCount] = {"DATE",  "FREQ",  "MODE",    "POWER", "UTC-ON", "STN.WRKD",
                                                           "S.RST", "R.RST", "UTC-OFF", "QTH",   "NAME",   "ORGS"};

    // Entering UTC-ON stamps the date and the time on; entering UTC-OFF the time off.
    void EnterCell(int column, platform::TDateTime utcNow);
    // The operator's text of a cell changed. True when the station, report or name the
    // messages carry was taken over, so the messages must be expanded again.
    bool EditCell(int column, const std::string& text, const TCorvaltApp& app);
    // Empties all but FREQ, MODE and POWER and puts the current values back.
    void Clear();
    // No radio any more: its FREQ, MODE and POWER would only mislead.
    void ClearRadioCells();
    // Logging needs a station that passes the call-sign check.
    bool CanLog() const;
    // Why F7 logged nothing, for the operator: the station as typed and what is wrong with it.
    std::string WhyNotLogged() const;
    // The upper-case record of the line (SafeLogRecord).
    std::string Record(platform::TDateTime utcNow) const;

    TLogFields Cells;
    std::string CurrentStation;
    std::string CurrentReport = DefaultReport;
    std::string CurrentName;
};

// The upper-case record of twelve cells, whoever filled them: a ':' or ';' in a cell, or a
// control character, becomes a blank so the receiver never files a shifted or split contact.
std::string SafeLogRecord(TLogFields cells, platform::TDateTime utcNow);
