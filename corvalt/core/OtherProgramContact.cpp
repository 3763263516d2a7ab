/*
 * Turns a datagram from another program into log-line cells. ReadLoggerDatagram first reads it as
 * a WSJT-X message: a logged contact goes through FromQsoLogged, and a logged-ADIF message or
 * bytes that are not WSJT-X go through FromAdifText and FromAdif. Status and decode messages
 * become a Heard record. DateCell, TimeCell and FrequencyCell leave a cell empty rather than pass
 * on a value that is not a date, time or frequency. ContactKey gives both messages about one
 * contact the same key.
 */
#include "OtherProgramContact.h"

#include <TextHelpers.h>

#include "AdifRead.h"
#include "LogLine.h"
#include "RadioTexts.h"
#include "TextFields.h"
#include "WsjtxMessage.h"

namespace {

constexpr size_t ProgramCapacity = 20;
constexpr size_t FrequencyCapacity = 11;
// Keeps every accepted value within int32_t for the cast in KilohertzText.
constexpr uint64_t MaxFrequencyHz = 999999999;
constexpr const char* UnnamedAdifSender = "ADIF over UDP";

// Only printable ASCII names the sender in the status line.
std::string ProgramName(const std::string& text, const char* fallback)
{
    std::string name;
    // The text is cut to capacity before characters are replaced: a tab becomes '?', and a name of
    // blanks only falls back after trimming.
    for (char c : CutText(text, ProgramCapacity))
        name += c >= 0x20 && c < 0x7f ? c : '?';
    name = Trim(name);
    return name.empty() ? fallback : name;
}

std::string KilohertzText(uint64_t hz)
{
    return hz > 0 && hz <= MaxFrequencyHz ? FrequencyText(static_cast<int32_t>(hz), FrequencyCapacity) : "";
}

TOtherContact FromQsoLogged(const TWsjtxContact& logged)
{
    TOtherContact contact{ProgramName(logged.Id, "WSJT-X"), {}};
    TLogFields& cells = contact.Cells;
    // A message without a start time takes its date and time on from the end time.
    const platform::TDateTime on = logged.TimeOn != 0 ? logged.TimeOn : logged.TimeOff;
    if (on != 0) {
        cells[TLogLine::Date] = platform::FormatDateTime("yyyy-mm-dd", on);
        cells[TLogLine::UtcOn] = platform::FormatDateTime("hhnn", on);
    }
    if (logged.TimeOff != 0)
        cells[TLogLine::UtcOff] = platform::FormatDateTime("hhnn", logged.TimeOff);
    cells[TLogLine::Freq] = KilohertzText(logged.FrequencyHz);
    cells[TLogLine::Mode] = logged.Mode;
    cells[TLogLine::Power] = logged.Power;
    cells[TLogLine::Station] = Trim(logged.Call);
    cells[TLogLine::SentReport] = logged.ReportSent;
    cells[TLogLine::ReceivedReport] = logged.ReportReceived;
    cells[TLogLine::Qth] = logged.Grid;
    cells[TLogLine::Name] = logged.Name;
    cells[TLogLine::Orgs] = logged.Comments;
    return contact;
}

bool AllDigits(const std::string& text, size_t count)
{
    if (text.size() != count)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// ADIF's "YYYYMMDD" as "yyyy-mm-dd"; empty unless it is a real date.
std::string DateCell(const std::string& adifDate)
{
    if (!AllDigits(adifDate, 8))
        return "";
    const std::string text = adifDate.substr(0, 4) + "-" + adifDate.substr(4, 2) + "-" + adifDate.substr(6, 2);
    platform::TDateTime day = 0;
    // A date that fails to parse, or that formats back as a different text than it parsed from,
    // gives an empty cell.
    if (!platform::ParseDateTime("yyyy-mm-dd", text, day) || platform::FormatDateTime("yyyy-mm-dd", day) != text)
        return "";
    return text;
}

// ADIF's "HHMM" or "HHMMSS" as "hhnn".
std::string TimeCell(const std::string& adifTime)
{
    if (!AllDigits(adifTime, 4) && !AllDigits(adifTime, 6))
        return "";
    // The stoi calls cannot throw, since the digits were checked above. Seconds are dropped:
    // "235959" gives "2359", while "2460" fails the minute test.
    if (std::stoi(adifTime.substr(0, 2)) > 23 || std::stoi(adifTime.substr(2, 2)) > 59)
        return "";
    return adifTime.substr(0, 4);
}

// ADIF's megahertz ("14.075500") as whole kilohertz.
std::string FrequencyCell(const std::string& mhz)
{
    const size_t point = mhz.find('.');
    const std::string whole = Trim(mhz.substr(0, point));
    std::string fraction = point == std::string::npos ? "" : mhz.substr(point + 1);
    // Three digits are kilohertz; further digits are cut, not rounded. For "14.075500", whole is
    // "14" and fraction is "075", giving (14*1000+75)*1000 = 14075000 Hz.
    fraction = (fraction + "000").substr(0, 3);
    // At most six whole digits keeps stoull from overflowing; a value over MaxFrequencyHz still
    // comes back empty from KilohertzText.
    if (whole.empty() || whole.size() > 6 || !AllDigits(whole, whole.size()) || !AllDigits(fraction, 3))
        return "";
    return KilohertzText((std::stoull(whole) * 1000 + std::stoull(fraction)) * 1000);
}

std::string Field(const TAdifFields& fields, const char* name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? "" : Trim(found->second);
}

TOtherContact FromAdif(const TAdifFields& fields, const std::string& program)
{
    TOtherContact contact{program, {}};
    TLogFields& cells = contact.Cells;
    cells[TLogLine::Date] = DateCell(Field(fields, "QSO_DATE"));
    cells[TLogLine::UtcOn] = TimeCell(Field(fields, "TIME_ON"));
    cells[TLogLine::UtcOff] = TimeCell(Field(fields, "TIME_OFF"));
    cells[TLogLine::Freq] = FrequencyCell(Field(fields, "FREQ"));
    // FT4, JS8 and the PSK speeds are submodes: the operator knows them by that name.
    const std::string submode = Field(fields, "SUBMODE");
    cells[TLogLine::Mode] = submode.empty() ? Field(fields, "MODE") : submode;
    cells[TLogLine::Power] = Field(fields, "TX_PWR");
    cells[TLogLine::Station] = Field(fields, "CALL");
    cells[TLogLine::SentReport] = Field(fields, "RST_SENT");
    cells[TLogLine::ReceivedReport] = Field(fields, "RST_RCVD");
    const std::string grid = Field(fields, "GRIDSQUARE");
    // A grid square takes precedence over a free-text QTH.
    cells[TLogLine::Qth] = grid.empty() ? Field(fields, "QTH") : grid;
    cells[TLogLine::Name] = Field(fields, "NAME");
    cells[TLogLine::Orgs] = Field(fields, "COMMENT");
    return contact;
}

TLoggerDatagram FromAdifText(const std::string& text, const std::string& sender)
{
    TLoggerDatagram datagram;
    TAdifText adif;
    // Unreadable ADIF, or ADIF without records, returns the default kind, Malformed.
    if (!ReadAdifText(text, adif) || adif.Records.empty())
        return datagram;
    // The header's PROGRAMID names the sender when it has one; otherwise the sender passed in
    // does.
    const std::string program = ProgramName(Field(adif.Header, "PROGRAMID"), sender.c_str());
    for (const TAdifFields& record : adif.Records)
        datagram.Contacts.push_back(FromAdif(record, program));
    datagram.Kind = TDatagramKind::Contacts;
    return datagram;
}

}   // namespace

TLoggerDatagram ReadLoggerDatagram(const uint8_t* data, size_t size)
{
    const TWsjtxMessage message = ReadWsjtxMessage(data, size);
    switch (message.Kind) {
    case TWsjtxReading::QsoLogged: return {TDatagramKind::Contacts, {FromQsoLogged(message.Contact)}};
    case TWsjtxReading::LoggedAdif: return FromAdifText(message.AdifText, ProgramName(message.Contact.Id, "WSJT-X"));
    case TWsjtxReading::Status:
    case TWsjtxReading::Decode: {
        TLoggerDatagram datagram{TDatagramKind::Heard, {}};
        datagram.Heard = {{},
                          message.Id,
                          message.Schema,
                          message.Kind == TWsjtxReading::Status,
                          message.DialFrequencyHz,
                          message.Mode,
                          message.DecodedText};
        return datagram;
    }
    case TWsjtxReading::Other: return {TDatagramKind::Ignored, {}};
    // Returns the default kind, Malformed.
    case TWsjtxReading::Malformed: return {};
    case TWsjtxReading::NotWsjtx: break;
    }
    // Bytes that are not a WSJT-X message are tried as plain ADIF.
    return FromAdifText(std::string(reinterpret_cast<const char*>(data), size), UnnamedAdifSender);
}

// Frequency and reports are not part of the key, so two messages that differ only in those count
// as one contact.
std::string ContactKey(const TOtherContact& contact)
{
    const TLogFields& cells = contact.Cells;
    return UpperCase(cells[TLogLine::Station]) + "|" + cells[TLogLine::Date] + "|" + cells[TLogLine::UtcOn] + "|" +
           UpperCase(cells[TLogLine::Mode]);
}
