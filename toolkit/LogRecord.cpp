/*
 * Joins a row of log fields into one record text and splits a received record back into fields.
 * BuildLogRecord fills empty cells with each field's default from LogFieldTable, joins them with
 * LogFieldSeparator under the LogRecordMaxLength cap and upper-cases the result. ParseLogRecord
 * splits at the separator, cutting fields to their receiver width when asked.
 */
#include "LogRecord.h"

#include <algorithm>

#include "TextHelpers.h"

namespace {

std::string DefaultFieldText(TLogFieldDefault kind, platform::TDateTime utcNow)
{
    switch (kind) {
    case TLogFieldDefault::UtcDate: return platform::FormatDateTime("yyyy-mm-dd", utcNow);
    case TLogFieldDefault::UtcTime: return platform::FormatDateTime("hhnn", utcNow);
    case TLogFieldDefault::Report: return "599";
    case TLogFieldDefault::NotAvailable: return "N/A";
    case TLogFieldDefault::Nothing: break;
    }
    return std::string();
}

void AppendCut(std::string& record, const std::string& text)
{
    // Room left under the cap; once the record is full each later piece adds nothing.
    size_t length = std::min(text.size(), LogRecordMaxLength - std::min(record.size(), LogRecordMaxLength));
    // The cut never splits a letter typed outside ASCII (UTF-8 continuation bytes go with it).
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    record.append(text, 0, length);
}

}   // namespace

std::string BuildLogRecord(const TLogFields& cells, platform::TDateTime utcNow)
{
    std::string record;
    for (int i = 0; i < LogFieldCount; ++i) {
        // Separators count against the cap too, so an overlong record loses its trailing
        // separators along with its trailing fields.
        AppendCut(record, cells[i].empty() ? DefaultFieldText(LogFieldTable[i].emptyCell, utcNow) : cells[i]);
        if (i < LogFieldCount - 1)
            AppendCut(record, std::string(1, LogFieldSeparator));
    }
    // Upper-casing comes after the defaults are filled in, so "N/A" and the date digits pass
    // through unchanged.
    return UpperCase(record);
}

std::string SerialLogRecord(const std::string& record)
{
    // The separator and terminator go after the cut, so the sent text can be longer than
    // LogRecordMaxLength.
    return record.substr(0, LogRecordMaxLength) + LogFieldSeparator + LogRecordTerminator;
}

int ParseLogRecord(const std::string& text, TLogFields& fields, bool cutToWidth)
{
    fields = TLogFields();
    if (text.empty())
        return 0;
    int count = 0;
    size_t start = 0;
    // Continuing while start equals the size makes a trailing separator yield a final empty field:
    // text ending in a separator after two fields counts 3.
    while (start <= text.size()) {
        size_t end = text.find(LogFieldSeparator, start);
        if (end == std::string::npos)
            end = text.size();
        // Fields past LogFieldCount are still counted but not stored, so the return value shows
        // how many the text held.
        if (count < LogFieldCount) {
            const TLogFieldInfo& info = LogFieldTable[count];
            std::string field =
                text.substr(start, cutToWidth ? std::min<size_t>(end - start, info.receiverWidth) : end - start);
            fields[count] = info.upperCase ? UpperCase(field) : field;
        }
        ++count;
        start = end + 1;
    }
    return count;
}
