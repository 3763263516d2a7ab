/*
 * Edits the contact in progress. EnterCell stamps the date and times, and EditCell stores the
 * operator's text. A station, report or name edit also updates the current values the CW messages
 * use, with the station also run through the names look-up. SafeLogRecord works on its own copy of
 * the cells, so blanking separators never alters the visible line.
 */
#include "LogLine.h"

#include <TextHelpers.h>

#include "CorvaltApp.h"
#include "TextFields.h"

// Other columns are left unchanged.
void TLogLine::EnterCell(int column, platform::TDateTime utcNow)
{
    if (column == UtcOn) {
        Cells[Date] = platform::FormatDateTime("yyyy-mm-dd", utcNow);
        Cells[UtcOn] = platform::FormatDateTime("hhnn", utcNow);
    } else if (column == UtcOff) {
        Cells[UtcOff] = platform::FormatDateTime("hhnn", utcNow);
    }
}

// The text is stored before checks, so a rejected call still shows as typed. The look-up answer is
// split at commas into name and orgs, and "N/A" marks an unknown. For example, "JOHN,N/A" gives
// NAME "JOHN", current name "JOHN" and empty ORGS.
bool TLogLine::EditCell(int column, const std::string& text, const TCorvaltApp& app)
{
    if (column < 0 || column >= LogFieldCount)
        return false;
    Cells[column] = text;
    switch (column) {
    case Station: {
        if (text.size() < 3 || !IsCallSign(CutText(text, StationCapacity).c_str()))
            return false;
        const std::vector<std::string> answer = SplitFields(app.LookUpOperator(text, LookUpCapacity), ',', false);
        const std::string name = answer.empty() ? "" : answer[0];
        const std::string orgs = answer.size() > 1 ? answer[1] : "";
        const bool known = !SameText(name, "N/A");
        Cells[Name] = known ? name : "";
        CurrentName = known ? UpperCase(CutText(name, NameCapacity)) : "";
        Cells[Orgs] = SameText(orgs, "N/A") ? "" : orgs;
        CurrentStation = UpperCase(CutText(text, StationCapacity));
        return true;
    }
    // Only a report of exactly three characters is kept. For example, "57" falls back to "599".
    case SentReport: CurrentReport = text.size() == ReportCapacity ? text : DefaultReport; return true;
    case Name: CurrentName = UpperCase(CutText(text, NameCapacity)); return true;
    default: return false;
    }
}

void TLogLine::Clear()
{
    // FREQ, MODE and POWER are absent from the list, so they keep the radio's values.
    for (int column : {Date, UtcOn, Station, SentReport, ReceivedReport, UtcOff, Qth, Name, Orgs})
        Cells[column].clear();
    CurrentStation.clear();
    CurrentReport = DefaultReport;
    CurrentName.clear();
}

void TLogLine::ClearRadioCells()
{
    for (int column : {Freq, Mode, Power})
        Cells[column].clear();
}

bool TLogLine::CanLog() const
{
    return IsCallSign(Cells[Station].c_str());
}

std::string TLogLine::WhyNotLogged() const
{
    const std::string station = Trim(Cells[Station]);
    if (station.empty())
        return "No call sign: not logged";
    return UpperCase(station) + " is not a call sign: not logged";
}

std::string TLogLine::Record(platform::TDateTime utcNow) const
{
    return SafeLogRecord(Cells, utcNow);
}

std::string SafeLogRecord(TLogFields cells, platform::TDateTime utcNow)
{
    for (std::string& cell : cells)
        for (char& c : cell)
            if (c == LogFieldSeparator || c == LogRecordTerminator || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = ' ';
    return BuildLogRecord(cells, utcNow);
}
