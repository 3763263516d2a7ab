// The default log in memory: the worked-before answer for the call in the log line, the
// log read at start on its own thread with its bad lines skipped, and every filing added.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include <velmora/Files.h>

#include "ContactFiling.h"
#include "ContactLog.h"
#include "CorvaltApp.h"
#include "SerialIoLog.h"
#include "TempFolder.h"
#include "WaitUntil.h"

namespace {

// Each line below is used by WorkedCases: K1ABC on 20m CW and then on 40m phone, a call logged in
// lower case with a fractional frequency, and DL1ABC with no frequency.
const std::string Log = "2026-12-15:14025:CW:100:0905:K1ABC:599:579:0907:N/A:JOHN:FOC\n"
                        "2026-12-16:7185:PH:100:1200:K1ABC:59:59:1201:N/A:JOHN:FOC\n"
                        "2026-12-16:3525.5:CW:5:2300:w9xyz:599:599:2301:N/A:N/A:N/A\n"
                        "2026-12-17::CW::0100:DL1ABC:599:599:0101:N/A:N/A:N/A\n";

// One WorkedBefore question. The text field is what WorkedBeforeText must give, empty for a call
// never worked, and the why field labels the case in a failure message.
struct TWorkedCase {
    const char* call;
    const char* freq;   // the log line's FREQ cell
    const char* mode;
    const char* text;
    const char* why;
};

// For example, K1ABC on 21025 kHz matches no logged band, so the answer names the later of its two
// contacts: 40m PH of 2026-12-16, not the 20m CW one from the day before.
const TWorkedCase WorkedCases[] = {
    {"K1ABC", "14060", "CW", "DUPE 20m CW", "same band and mode"},
    {"k1abc", "14060", "cw", "DUPE 20m CW", "typed in lower case"},
    {"K1ABC", "21025", "CW", "worked 40m PH 2026-12-16", "another band: the latest contact"},
    {"K1ABC", "7025", "CW", "worked 40m PH 2026-12-16", "same band, another mode"},
    {"K1ABC", "7200.5", "PH", "DUPE 40m PH", "a frequency with a fraction"},
    {"W9XYZ", "3500", "CW", "DUPE 80m CW", "a call logged in lower case"},
    {"DL1ABC", "", "CW", "DUPE CW", "no frequency, as logged without a radio"},
    {"DL1ABC", "14000", "CW", "worked CW 2026-12-17", "logged without a frequency, now on 20m"},
    {"K1AB", "14060", "CW", "", "a new call, though a prefix of a worked one"},
    {"K1ABCD", "14060", "CW", "", "a new call that begins with a worked one"},
};

class ContactLogTest : public ::testing::Test {
protected:
    // Waits until TakeLoaded reports that the background load has finished. An ASSERT inside this
    // helper only leaves the helper, so a timeout is recorded as a failure while the test body
    // carries on.
    void Load(TContactLog& log, const std::string& text)
    {
        log.StartLoading(folder.Write("Logs/Velmora_DEFAULTLOG.txt", text));
        ASSERT_TRUE(WaitUntil([&] { return log.TakeLoaded(); }));
    }
    TTempFolder folder;
};

TEST_F(ContactLogTest, AnswersWhetherAndWhereACallWasWorked)
{
    TContactLog log;
    Load(log, Log);
    // The band comes from the case's frequency as the log line would store it. An empty FREQ gives
    // band 0, which matches DL1ABC's line logged without a frequency.
    for (const TWorkedCase& c : WorkedCases)
        EXPECT_EQ(WorkedBeforeText(log.WorkedBefore(c.call, BandOfLoggedFrequency(c.freq), c.mode)), c.text) << c.why;
}

TEST_F(ContactLogTest, BadLinesAreSkippedAndCountedAndTheLoadGoesOn)
{
    TContactLog log;
    Load(log,
         "2026-12-15:14025:CW:100:0905:K1ABC:599\n"                                          // cut short
         "\r\n"                                                                              // empty: not counted
         "garbage\n"                                                                         //
         "2026-12-15:14025:CW:100:0905:N0CALL1:599:579:0907:N/A:N/A:N/A\n"                   // no call sign
         "15-12-2026:14025:CW:100:0905:K1ABC:599:579:0907:N/A:N/A:N/A\n"                     // no date
         "2026-12-15:14025:CW:100:0905:K1ABC:599:579:0907:N/A:N/A:N/A:EXTRA\n"               // thirteen fields
             + std::string(120, 'X') + "\n" + Log.substr(0, Log.find('\n') + 1) + "\r\n" +   // too long, then one good
             "2026-12-16:7185:PH:100:1200:W1AW:59:59:1201:N/A:N/A:N/A\r\n");                 // CR LF
    // Six lines are skipped: the short one, garbage, the bad call, the bad date, the
    // thirteen-field line and the 120-character line. The two empty lines are not counted.
    EXPECT_EQ(log.Skipped(), 6u);
    ASSERT_EQ(log.Size(), 2u);
    // The CR LF line is kept without its CR: its last field reads N/A, and its 7185 frequency
    // gives band 40.
    EXPECT_EQ(log.Contact(1).Field(5), "W1AW");
    EXPECT_EQ(log.Contact(1).Field(11), "N/A");
    EXPECT_EQ(log.Contact(1).Band(), 40);
}

TEST_F(ContactLogTest, ContactsFiledWhileLoadingFollowTheLoadedOnesOnce)
{
    const std::string path = folder.Write("Logs/Velmora_DEFAULTLOG.txt", Log);
    TContactLog log;
    // Shared with the callback that ends the load, so it is atomic.
    std::atomic<bool> done = false;
    log.StartLoading(path, [&] { done = true; });
    const std::string filed = "2026-12-17:14025:CW:100:0200:G4ABC:599:599:0201:N/A:N/A:N/A";
    // As the filing step does: the file first, then the log in memory.
    ASSERT_TRUE(platform::AppendDurable(path, filed + "\n"));
    // Add is called while the load may still be reading the same file, which by now also holds
    // this line.
    ASSERT_TRUE(log.Add(filed));
    EXPECT_EQ(log.WorkedBefore("G4ABC", 20, "CW").Kind, TWorked::Dupe) << "answered before the load ends";
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
    ASSERT_TRUE(log.TakeLoaded());
    // Five, not six: G4ABC was both appended to the file and added, and is kept once, at index 4
    // after the four loaded contacts.
    ASSERT_EQ(log.Size(), 5u);
    EXPECT_EQ(log.Contact(0).Field(5), "K1ABC");
    EXPECT_EQ(log.Contact(4).Field(5), "G4ABC");
    EXPECT_EQ(log.WorkedBefore("K1ABC", 20, "CW").Kind, TWorked::Dupe);
    EXPECT_FALSE(log.TakeLoaded()) << "taken once";
}

TEST_F(ContactLogTest, LoadingAgainReadsTheFileWithoutKeepingAContactTwice)
{
    TContactLog log;
    Load(log, Log);
    // The second load rereads the same four lines, and the size stays 4, so a reload does not
    // duplicate contacts already held.
    Load(log, Log);
    EXPECT_EQ(log.Size(), 4u);
}

TEST_F(ContactLogTest, AMissingLogLoadsEmpty)
{
    TContactLog log;
    // There is no such file, yet the load still finishes, leaving no contacts and no skipped
    // lines.
    log.StartLoading(folder.File("Logs/none.txt"));
    ASSERT_TRUE(WaitUntil([&] { return log.TakeLoaded(); }));
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(log.Skipped(), 0u);
}

TEST_F(ContactLogTest, EveryFilingIsAnsweredAtOnce)
{
    TCorvaltApp app(folder.Path);
    TSerialIoLog sioLog;
    const std::string record = "2026-12-17:14025:CW:100:0912:W1AW:599:599:0913:N/A:HIRAM:N/A";
    // W1AW is New before filing. Filing must update the in-memory log at once, without a reload.
    EXPECT_EQ(app.ContactLog.WorkedBefore("W1AW", 20, "CW").Kind, TWorked::New);
    ASSERT_EQ(FileContactRecord(app, sioLog, record), TFiling::Filed);
    EXPECT_EQ(WorkedBeforeText(app.ContactLog.WorkedBefore("W1AW", 20, "CW")), "DUPE 20m CW");
}

TEST(LoggedFrequency, GivesTheBand)
{
    // 7300 is still 40m, but 7300.001 is past it and gives 0. Letters, a decimal point as in
    // 14.025, an over-long number and a bare ".5" all give 0, while 3525.5 keeps its fraction and
    // is 80m.
    const std::pair<const char*, int> cases[] = {
        {"14025", 20}, {"1800", 160}, {"7300", 40},    {"7300.001", 0}, {"144100", 2}, {"", 0},
        {"14O25", 0},  {"14.025", 0}, {"99999999", 0}, {"3525.5", 80},  {".5", 0},
    };
    for (const auto& [khz, band] : cases)
        EXPECT_EQ(BandOfLoggedFrequency(khz), band) << khz;
}

}   // namespace
