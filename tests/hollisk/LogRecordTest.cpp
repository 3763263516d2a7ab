// The log record as both programs build, send and read it.
#include <gtest/gtest.h>

#include "LogRecord.h"

namespace {

// A fixed reading of 2024-01-01 09:05:00 makes the defaults predictable: the date 2024-01-01 and
// the times 0905.
const platform::TDateTime Utc = platform::EncodeDateTime(2024, 1, 1, 9, 5, 0);

struct TBuildCase {
    const char* reason;
    TLogFields cells;
    const char* record;
};

TEST(LogRecord, BuildsTheRecordOfALogLine)
{
    // In the second case the empty date, UTC-ON and UTC-OFF take 2024-01-01 and 0905, both reports
    // take 599, and QTH, name and memberships take N/A.
    const TBuildCase cases[] = {
        {"cells as typed",
         {"2024-01-01", "14025", "CW", "100", "0905", "N0CALL", "599", "579", "0907", "N/A", "JOHN", "FOC"},
         "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC"},
        {"empty cells take the defaults of one UTC reading; FREQ, MODE, POWER stay empty",
         {"", "", "", "", "", "w1aw", "", "", "", "", "", ""},
         "2024-01-01::::0905:W1AW:599:599:0905:N/A:N/A:N/A"},
        {"lower case in every field becomes upper case",
         {"2024-01-01", "7030", "cw", "5", "1200", "k1abc", "599", "599", "1201", "boston", "ann", "fists"},
         "2024-01-01:7030:CW:5:1200:K1ABC:599:599:1201:BOSTON:ANN:FISTS"},
        {"a colon typed into a cell becomes a separator",
         {"2024-01-01", "7030", "CW", "5", "1200", "K1ABC", "599", "599", "1201", "A:B", "ANN", "X"},
         "2024-01-01:7030:CW:5:1200:K1ABC:599:599:1201:A:B:ANN:X"},
    };
    for (const TBuildCase& c : cases)
        EXPECT_EQ(BuildLogRecord(c.cells, Utc), c.record) << c.reason;
}

TEST(LogRecord, NeverLongerThanAHundredCharacters)
{
    TLogFields cells;
    // Twelve 30-character cells: three fields, each with its colon, take 93 characters, which
    // leaves 7 for the fourth field and makes exactly 100.
    cells.fill(std::string(30, 'x'));
    const std::string record = BuildLogRecord(cells, Utc);
    EXPECT_EQ(record.size(), LogRecordMaxLength);
    const std::string field = std::string(30, 'X') + ":";
    EXPECT_EQ(record, field + field + field + std::string(7, 'X'));

    // "ü" is two bytes: one byte of room is not enough for it, and the separator takes that room.
    cells.fill("x");
    // 99 'y' plus the two bytes of ü make 101 bytes. The ü is dropped whole rather than split, and
    // the colon fills the hundredth byte.
    cells[0] = std::string(99, 'y') + "\xC3\xBC";
    EXPECT_EQ(BuildLogRecord(cells, Utc), std::string(99, 'Y') + ":");
}

TEST(LogRecord, SerialFormAlwaysEndsInItsTerminator)
{
    const struct {
        size_t length;
        size_t sent;
    } cases[] = {{60, 62}, {99, 101}, {100, 102}};
    for (const auto& c : cases) {
        const std::string sent = SerialLogRecord(std::string(c.length, 'A'));
        EXPECT_EQ(sent.size(), c.sent) << c.length;
        EXPECT_EQ(sent.substr(sent.size() - 2), ":;") << c.length;
    }
}

struct TParseCase {
    const char* reason;
    const char* text;
    bool cut;
    int count;
    TLogFields fields;
};

TEST(LogRecord, ParsesReceivedRecordsAndFileLines)
{
    // The returned count includes the terminating ";" as a field of its own, so a received record
    // gives 13 while a file line without a terminator gives 12.
    const TParseCase cases[] = {
        {"a received record: its ';' is a thirteenth field",
         "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC:;",
         true,
         13,
         {"2024-01-01", "14025", "CW", "100", "0905", "N0CALL", "599", "579", "0907", "N/A", "JOHN", "FOC"}},
        {"an empty FREQ keeps its column",
         "2024-01-01::CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC:;",
         true,
         13,
         {"2024-01-01", "", "CW", "100", "0905", "N0CALL", "599", "579", "0907", "N/A", "JOHN", "FOC"}},
        {"a contact from WSJT-X without power keeps UTC-ON and the call in their columns",
         "2026-12-17:14074:FT8::1613:K1ABC:-10:-12:1614:FN42:N/A:WSJT-X:;",
         true,
         13,
         {"2026-12-17", "14074", "FT8", "", "1613", "K1ABC", "-10", "-12", "1614", "FN42", "N/A", "WSJT-X"}},
        {"received fields are cut to the list's widths",
         "2024-01-01X:1402512:NONE:10000:090500Z:ABCDEFGHIJKLMNOPQ:5999:5799:0907999:"
         "ABCDEFGHIJKLMNOPQRSTUV:ABCDEFGHIJKLMNOPQRSTUV:ABCDEFGHIJKLMNOPQRSTUV:;",
         true,
         13,
         {"2024-01-01", "140251", "NON", "1000", "090500", "ABCDEFGHIJKLMNO", "599", "579", "090799",
          "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"}},
        {"station, location, name and memberships in upper case, the rest as received",
         "2024-01-01:14025:cw:100:0905:n0call:599:579:0907:denver:john:foc:;",
         true,
         13,
         {"2024-01-01", "14025", "cw", "100", "0905", "N0CALL", "599", "579", "0907", "DENVER", "JOHN", "FOC"}},
        {"too few fields leave the rest empty",
         "2024-01-01:14025:;",
         true,
         3,
         {"2024-01-01", "14025", ";", "", "", "", "", "", "", "", "", ""}},
        {"a file line is not cut",
         "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:ABCDEFGHIJKLMNOPQRSTUVWXYZ:JOHN:FOC",
         false,
         12,
         {"2024-01-01", "14025", "CW", "100", "0905", "N0CALL", "599", "579", "0907", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
          "JOHN", "FOC"}},
        {"an empty text has no fields", "", true, 0, {}},
    };
    for (const TParseCase& c : cases) {
        TLogFields fields;
        EXPECT_EQ(ParseLogRecord(c.text, fields, c.cut), c.count) << c.reason;
        EXPECT_EQ(fields, c.fields) << c.reason;
    }
}

TEST(LogRecord, WhatOneProgramBuildsTheOtherReadsBack)
{
    const TLogFields cells = {"", "14025", "CW", "100", "", "n0call", "", "579", "", "denver", "john", "foc"};
    TLogFields fields;
    // The full round trip: empty cells get the fixed reading's defaults, lower case is raised, and
    // the serial terminator still counts as the thirteenth field.
    ASSERT_EQ(ParseLogRecord(SerialLogRecord(BuildLogRecord(cells, Utc)), fields, true), 13);
    const TLogFields expected = {"2024-01-01", "14025", "CW",   "100",    "0905", "N0CALL",
                                 "599",        "579",   "0905", "DENVER", "JOHN", "FOC"};
    EXPECT_EQ(fields, expected);
}

}   // namespace
