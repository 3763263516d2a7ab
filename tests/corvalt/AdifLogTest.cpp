// Colon records to ADIF, read back with an independent reader.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <string>

#include "AdifLog.h"
#include "AdifReader.h"
#include "TempFolder.h"

namespace {

using TFields = std::map<std::string, std::string>;

const platform::TDateTime Created = platform::EncodeDateTime(2024, 3, 1, 12, 34, 56);

// Wraps one colon record behind a header and reads it back with the independent reader. It returns
// the first record's fields, or an empty map when the writer gave no record, so a wrong case fails
// with a map difference instead of crashing. The record text goes with any wellformedness failure.
TFields Converted(const std::string& record)
{
    // The header comes first because the reader treats text that does not start with "<" as header
    // until <EOH>. An empty AdifRecord therefore leaves a header with zero records.
    const TAdifFile file = ReadAdif(AdifHeader("1.0.0.0", Created) + AdifRecord(record));
    EXPECT_TRUE(file.Wellformed) << record;
    return file.Records.empty() ? TFields{} : file.Records.front();
}

}   // namespace

TEST(AdifLog, HeaderNamesVersionProgramAndTime)
{
    // A header alone parses with no records. The version passed in appears as PROGRAMVERSION,
    // while ADIF_VER stays 3.1.4 whatever that version is.
    const TAdifFile file = ReadAdif(AdifHeader("1.2.3.4", Created));
    EXPECT_TRUE(file.Wellformed);
    // CREATED_TIMESTAMP is the fixed Created time written as date, blank, time: 2024-03-01
    // 12:34:56 becomes "20240301 123456".
    EXPECT_EQ(file.Header, (TFields{{"ADIF_VER", "3.1.4"},
                                    {"PROGRAMID", "Corvalt"},
                                    {"PROGRAMVERSION", "1.2.3.4"},
                                    {"CREATED_TIMESTAMP", "20240301 123456"}}));
    EXPECT_TRUE(file.Records.empty());
    // LooksLikeAdif separates ADIF text from colon records. A header with an empty version is
    // still recognised, but a colon log line is not.
    EXPECT_TRUE(LooksLikeAdif(AdifHeader("", Created)));
    EXPECT_FALSE(LooksLikeAdif("2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC\n"));
}

// Each case pairs a colon record with its complete field map. The cells are date, frequency in
// kHz, mode, power, start time, call, sent report, received report, end time, QTH, name and
// comment. An empty or "N/A" cell gives no field.
TEST(AdifLog, LogLinesAndTheirRecords)
{
    struct TCase {
        const char* reason;
        std::string record;
        TFields fields;
    };
    // Frequency is kHz divided by 1000 and keeps at least one decimal: 14025 gives "14.025", 1800
    // gives "1.8", 148000 gives "148.0" and 7030.5 gives "7.0305". The band follows from that MHz
    // value, with 1.8 at the lower edge of 160m and 148.0 at the upper edge of 2m. 13.0 falls in
    // no band.
    const TCase cases[] = {
        {"a CW contact with every cell",
         "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:PARIS:JOHN:FOC",
         {{"CALL", "N0CALL"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0905"},
          {"TIME_OFF", "0907"},
          {"FREQ", "14.025"},
          {"BAND", "20m"},
          {"MODE", "CW"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "579"},
          {"TX_PWR", "100"},
          {"QTH", "PARIS"},
          {"NAME", "JOHN"},
          {"COMMENT", "FOC"}}},
        {"the defaults of empty cells are left out; phone is SSB",
         "2024-01-01::PH::0905:N0CALL:599:599:0905:N/A:N/A:N/A",
         {{"CALL", "N0CALL"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0905"},
          {"TIME_OFF", "0905"},
          {"MODE", "SSB"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "599"}}},
        {"the radio's sideband is the submode; the lower band edge",
         "2024-01-01:1800:LSB:5:2200:W1AW:59:57:2210:N/A:HIRAM:N/A",
         {{"CALL", "W1AW"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "2200"},
          {"TIME_OFF", "2210"},
          {"FREQ", "1.8"},
          {"BAND", "160m"},
          {"MODE", "SSB"},
          {"SUBMODE", "LSB"},
          {"RST_SENT", "59"},
          {"RST_RCVD", "57"},
          {"TX_PWR", "5"},
          {"NAME", "HIRAM"}}},
        {"RTTY by class and by the radio's FSK; the upper edge of 2 m",
         "2024-01-01:148000:FSK:10:0000:K0TEST:599:599:0001:N/A:N/A:CWOP",
         {{"CALL", "K0TEST"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0000"},
          {"TIME_OFF", "0001"},
          {"FREQ", "148.0"},
          {"BAND", "2m"},
          {"MODE", "RTTY"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "599"},
          {"TX_PWR", "10"},
          {"COMMENT", "CWOP"}}},
        {"a contact past midnight UTC ends the next day, across a month end",
         "2024-02-29:7030.5:CW:50:2358:G4ABC/P:599:599:0003:N/A:N/A:FOC+CWOP",
         {{"CALL", "G4ABC/P"},
          {"QSO_DATE", "20240229"},
          {"TIME_ON", "2358"},
          {"QSO_DATE_OFF", "20240301"},
          {"TIME_OFF", "0003"},
          {"FREQ", "7.0305"},
          {"BAND", "40m"},
          {"MODE", "CW"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "599"},
          {"TX_PWR", "50"},
          {"COMMENT", "FOC+CWOP"}}},
        {"out of every band: a frequency without a band; an unknown mode is left out",
         "2024-01-01:13000:NONE:0:0905:N0CALL:599:599:BAD:N/A:N/A:N/A",
         {{"CALL", "N0CALL"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0905"},
          {"FREQ", "13.0"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "599"}}},
        {"a frequency of 0 or text is left out; the receiver's terminator is accepted",
         "2024-01-01:ABC:AM:X:0905:N0CALL:599:599:0906:N/A:N/A:N/A:;",
         {{"CALL", "N0CALL"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0905"},
          {"TIME_OFF", "0906"},
          {"MODE", "AM"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "599"}}},
        {"a QTH that is a locator is the grid square, as an FT8 contact brings it",
         "2024-01-01:14074:FT8:50:0905:K1ABC:-10:-12:0906:FN42:N/A:N/A",
         {{"CALL", "K1ABC"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0905"},
          {"TIME_OFF", "0906"},
          {"FREQ", "14.074"},
          {"BAND", "20m"},
          {"MODE", "FT8"},
          {"RST_SENT", "-10"},
          {"RST_RCVD", "-12"},
          {"TX_PWR", "50"},
          {"GRIDSQUARE", "FN42"}}},
        {"six- and eight-character locators too; a place with letters and digits stays the QTH",
         "2024-01-01:7030:CW:5:0905:G4ABC:599:599:0906:IO91WM07:N/A:N/A",
         {{"CALL", "G4ABC"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0905"},
          {"TIME_OFF", "0906"},
          {"FREQ", "7.03"},
          {"BAND", "40m"},
          {"MODE", "CW"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "599"},
          {"TX_PWR", "5"},
          {"GRIDSQUARE", "IO91WM07"}}},
        {"not a locator: letters past R, or a town",
         "2024-01-01:7030:CW:5:0905:G4ABC:599:599:0906:ZZ99:N/A:N/A",
         {{"CALL", "G4ABC"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0905"},
          {"TIME_OFF", "0906"},
          {"FREQ", "7.03"},
          {"BAND", "40m"},
          {"MODE", "CW"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "599"},
          {"TX_PWR", "5"},
          {"QTH", "ZZ99"}}},
        {"non-ASCII text becomes one ? per character",
         "2024-01-01:50100:FM:0:0905:N0CALL:599:599:0906:M\xc3\x9cNCHEN:J\xc3\x96RG:N/A",
         {{"CALL", "N0CALL"},
          {"QSO_DATE", "20240101"},
          {"TIME_ON", "0905"},
          {"TIME_OFF", "0906"},
          {"FREQ", "50.1"},
          {"BAND", "6m"},
          {"MODE", "FM"},
          {"RST_SENT", "599"},
          {"RST_RCVD", "599"},
          {"QTH", "M?NCHEN"},
          {"NAME", "J?RG"}}},
    };
    // The whole map is compared, so any extra field also fails the case, for example a default
    // cell that was written.
    for (const TCase& c : cases)
        EXPECT_EQ(Converted(c.record), c.fields) << c.reason;
}

TEST(AdifLog, LinesThatAreNoContactGiveNoRecord)
{
    // Each line must give an empty string rather than a partial record. Twelve cells are required,
    // the date must be a real calendar day, times must be four digits within the day, and the call
    // must be present with no blank in it.
    const char* const lines[] = {
        "",
        "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN",         // eleven fields
        "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC:X",   // thirteen
        "2024-01-01:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC",           // shifted by a lost field
        "2024-13-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC",     // no month 13
        "2023-02-29:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC",     // no leap day
        "01-01-2024:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC",
        "2024-01-01:14025:CW:100:2460:N0CALL:599:579:0907:N/A:JOHN:FOC",   // no minute 60
        "2024-01-01:14025:CW:100:905:N0CALL:599:579:0907:N/A:JOHN:FOC",
        "2024-01-01:14025:CW:100:0905::599:579:0907:N/A:JOHN:FOC",          // no call
        "2024-01-01:14025:CW:100:0905:N0 CALL:599:579:0907:N/A:JOHN:FOC",   // a blank in the call
        "<CALL:6>N0CALL <EOR>",                                             // another format
    };
    for (const char* line : lines)
        EXPECT_EQ(AdifRecord(line), "") << line;
    // A 60-character QTH makes the line longer than any record the program writes, and that length
    // alone rejects it.
    const std::string overLong =
        "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:" + std::string(60, 'Q') + ":JOHN:FOC";
    EXPECT_EQ(AdifRecord(overLong), "") << "longer than any record the program writes";
}

TEST(AdifLog, ExportOfGoodAndBadLines)
{
    // The trailing "\r" is accepted, so CRLF files convert. "garbage" and the short line are
    // counted as skipped, but the empty line is counted neither way: 5 lines give 2 written and 2
    // skipped.
    const std::vector<std::string> lines = {
        "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC",
        "garbage",
        "",
        "2024-01-01:7185:USB:50:1000:W1AW:59:59:1001:N/A:HIRAM:N/A\r",
        "2024-01-01:7185:USB:50:1000:W1AW:59:59",
    };
    const TAdifExport result = ConvertColonLog(lines, "1.0.0.0", Created);
    EXPECT_EQ(result.Written, 2);
    EXPECT_EQ(result.Skipped, 2);
    const TAdifFile file = ReadAdif(result.Text);
    EXPECT_TRUE(file.Wellformed);
    ASSERT_EQ(file.Records.size(), 2u);
    EXPECT_EQ(file.Records[0].at("CALL"), "N0CALL");
    // SUBMODE "USB" shows that the second record comes from the CR-ended line.
    EXPECT_EQ(file.Records[1].at("SUBMODE"), "USB");
    EXPECT_EQ(file.Header.at("PROGRAMID"), "Corvalt");

    // No lines still give a header that parses.
    const TAdifExport empty = ConvertColonLog({}, "1.0.0.0", Created);
    EXPECT_EQ(empty.Written + empty.Skipped, 0);
    EXPECT_TRUE(ReadAdif(empty.Text).Wellformed);
}

// Runs the converter executable as a child process. The two paths are single-quoted because popen
// passes the command to the shell.
TEST(AdifLog, CommandLineExportOfALogFile)
{
    TTempFolder folder;
    const std::string log =
        folder.Write("Logs/Velmora_DEFAULTLOG.txt", "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC\n"
                                                    "not a contact\n"
                                                    "2024-01-01:3525:CW:5:2359:W1AW:599:599:0001:N/A:HIRAM:N/A\n");
    const std::string adif = folder.Path + "export.adi";
    const std::string command = std::string(CORVALT_ADIF_PATH) + " '" + log + "' '" + adif + "'";
    FILE* tool = ::popen(command.c_str(), "r");
    ASSERT_NE(tool, nullptr);
    // At most 255 bytes of the tool's standard output are read, so the zeroed last byte is never
    // overwritten. The string is then built from the byte count.
    char said[256] = {};
    const size_t length = std::fread(said, 1, sizeof said - 1, tool);
    // pclose returns the child's wait status; 0 means the tool exited with code 0.
    EXPECT_EQ(::pclose(tool), 0);
    // The summary must match exactly, including the wording "1 lines".
    EXPECT_EQ(std::string(said, length), "2 contacts written to " + adif + ", 1 lines skipped\n");
    const TAdifFile file = ReadAdif(folder.Read("export.adi"));
    EXPECT_TRUE(file.Wellformed);
    ASSERT_EQ(file.Records.size(), 2u);
    // The contact runs from 2359 to 0001 and crosses midnight, so QSO_DATE_OFF is the next day.
    // 3525 kHz is 3.525 MHz, which is 80m.
    EXPECT_EQ(file.Records[1].at("QSO_DATE_OFF"), "20240102");
    EXPECT_EQ(file.Records[1].at("BAND"), "80m");

    // An input file that does not exist makes the tool exit with status 1. Its error text is
    // thrown away and the exit code is taken from the wait status with WEXITSTATUS.
    tool = ::popen(
        (std::string(CORVALT_ADIF_PATH) + " '" + folder.Path + "missing.txt' '" + adif + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(WEXITSTATUS(::pclose(tool)), 1);
}
