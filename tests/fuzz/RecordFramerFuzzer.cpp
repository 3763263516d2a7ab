// The receiver's framer and record parser against a model of the framing rules: control
// bytes dropped, a record is a non-empty run ended by ";", kept when it fits the buffer.
#include "FuzzInput.h"
#include "LogRecord.h"
#include "RecordFramer.h"

namespace {

// Control bytes and DEL are dropped before anything else, so they neither end a run nor count
// toward its length. A run of BufferSize characters or more is discarded at its ';', and a kept
// record includes the ';'. Example: "AB\x01C;;" gives "ABC;" and nothing for the empty second run.
std::vector<std::string> ModelRecords(const std::string& bytes)
{
    std::vector<std::string> records;
    std::string run;
    for (char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x20 || byte == 0x7f)
            continue;
        if (c != LogRecordTerminator) {
            run += c;
            continue;
        }
        if (!run.empty() && run.size() < TRecordFramer::BufferSize)
            records.push_back(run + c);
        run.clear();
    }
    return records;
}

void CheckParsed(const std::string& record)
{
    // Each record is parsed twice: once whole and once cut to the receiver's column widths.
    for (bool cut : {false, true}) {
        TLogFields fields;
        const int count = ParseLogRecord(record, fields, cut);
        int pieces = 0;
        size_t start = 0;
        // Because the loop also runs when start equals the size, a record ending in a separator
        // counts one more, empty piece; an empty record counts none.
        while (start <= record.size()) {
            size_t end = record.find(LogFieldSeparator, start);
            if (end == std::string::npos)
                end = record.size();
            pieces += !record.empty();
            start = end + 1;
        }
        FUZZ_CHECK(count == pieces);
        for (int i = 0; i < LogFieldCount; ++i) {
            FUZZ_CHECK(fields[i].find(LogFieldSeparator) == std::string::npos);
            FUZZ_CHECK(!cut || fields[i].size() <= static_cast<size_t>(LogFieldTable[i].receiverWidth));
            // Fields past the parsed count must stay empty.
            FUZZ_CHECK(i < count || fields[i].empty());
        }
    }
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = FuzzText(data, size);
    TRecordFramer framer;
    std::vector<std::string> records;
    for (char c : bytes) {
        if (framer.Feed(static_cast<uint8_t>(c)))
            records.push_back(framer.Record());
        // Checked after every byte, so the framer never holds more than its buffer.
        FUZZ_CHECK(framer.Pending() <= TRecordFramer::BufferSize);
    }
    FUZZ_CHECK(records == ModelRecords(bytes));
    for (const std::string& record : records)
        CheckParsed(record);
    return 0;
}
