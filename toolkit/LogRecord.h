// The log record: one logged contact as twelve colon-separated upper-case fields.
// Both programs build, send, receive and read it through these functions.
#pragma once
#include <array>
#include <string>

#include <velmora/DateTime.h>

inline constexpr int LogFieldCount = 12;
inline constexpr size_t LogRecordMaxLength = 100;
inline constexpr char LogFieldSeparator = ':';
inline constexpr char LogRecordTerminator = ';';

// What goes into the record when the log line leaves the cell empty.
enum class TLogFieldDefault { Nothing, UtcDate, UtcTime, Report, NotAvailable };

struct TLogFieldInfo {
    const char* column;   // the receiver's list column
    int receiverWidth;    // characters the receiver keeps of a received field
    bool upperCase;       // the receiver shows it in upper case
    TLogFieldDefault emptyCell;
};

inline constexpr TLogFieldInfo LogFieldTable[LogFieldCount] = {
    {"DATE", 10, false, TLogFieldDefault::UtcDate},     {"FREQ", 6, false, TLogFieldDefault::Nothing},
    {"MODE", 3, false, TLogFieldDefault::Nothing},      {"POWER", 4, false, TLogFieldDefault::Nothing},
    {"UTC-ON", 6, false, TLogFieldDefault::UtcTime},    {"STN.WRKD", 15, true, TLogFieldDefault::Nothing},
    {"SENT RST", 3, false, TLogFieldDefault::Report},   {"RCVD. RST", 3, false, TLogFieldDefault::Report},
    {"UTC-OFF", 6, false, TLogFieldDefault::UtcTime},   {"QTH", 20, true, TLogFieldDefault::NotAvailable},
    {"NAME", 20, true, TLogFieldDefault::NotAvailable}, {"OTHER", 20, true, TLogFieldDefault::NotAvailable},
};

using TLogFields = std::array<std::string, LogFieldCount>;

// The record of one log line: empty cells get their defaults from the one UTC reading,
// the text is cut at 100 characters and put in upper case.
std::string BuildLogRecord(const TLogFields& cells, platform::TDateTime utcNow);

// The bytes sent on the serial line: the record, then ":;". The terminator is always sent,
// even after a record of full length, so the receiver never joins two contacts.
std::string SerialLogRecord(const std::string& record);

// Splits at every ':'; an empty field keeps its column (a contact without power must not
// put its time on under POWER). The first twelve become the fields (missing ones empty), the
// station, location, name and memberships in upper case, and with cutToWidth each cut to the
// receiver's width. Returns how many fields the text had; an empty text has none.
int ParseLogRecord(const std::string& text, TLogFields& fields, bool cutToWidth);
