// The log line's stamps, look-ups and current values, typed as the operator types them.
#include <gtest/gtest.h>

#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "LogLine.h"
#include "TempFolder.h"

namespace {

class LogLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ini is read first because it names the names-history file that ReadNamesHistory then
        // opens from Documents; N0CALL and K1AB each get one line for FOC and one for CWOP.
        folder.Write("Velmora_INI.txt", "NAMES_HISTORY_FILE=Names.txt\n");
        folder.Write("Documents/Names.txt", "N0CALL,John,1234,FOC\nN0CALL,John,2345,CWOP\n"
                                            "K1AB,MargaretHawkins,1,FOC\nK1AB,MargaretHawkins,2,CWOP\n");
        app.ReadIniFile();
        app.ReadNamesHistory();
        // Both club options on, so a lookup of either call fills the orgs cell with both clubs
        // joined by "+".
        app.Settings.ShowFocMembers = app.Settings.ShowCwoMembers = true;
    }

    TTempFolder folder;
    platform::TMessageRecorder recorder;
    // Declared after folder, because members are built in declaration order and the app needs the
    // folder's path.
    TCorvaltApp app{folder.Path};
    TLogLine line;
};

// The rows run in order on one line, so a rejected entry leaves the last accepted station's cells
// in place. "N0" (two characters) is refused and "N0C" is taken. "N0CALL1" and "ABCD" keep the
// earlier values. Lower-case "n0call/4" is stored upper-cased, and the suffix finds no name.
// K1AB's orgs cell reads "FOC+CWO".
TEST_F(LogLineTest, TypingTheStationLooksUpEachAcceptedPrefix)
{
    struct TCase {
        const char* typed;
        bool accepted;
        const char *station, *name, *orgs;
    };
    const TCase cases[] = {
        {"N0", false, "", "", ""},
        {"N0C", true, "N0C", "", ""},
        {"N0CALL", true, "N0CALL", "John", "FOC+CWOP"},
        {"N0CALL1", false, "N0CALL", "John", "FOC+CWOP"},
        {"n0call/4", true, "N0CALL/4", "", ""},
        {"ABCD", false, "N0CALL/4", "", ""},
        {"K1ABCDEFGHI", false, "N0CALL/4", "", ""},
        {"K1AB", true, "K1AB", "MargaretHawkins", "FOC+CWO"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(line.EditCell(TLogLine::Station, c.typed, app), c.accepted) << c.typed;
        EXPECT_EQ(line.CurrentStation, c.station) << c.typed;
        EXPECT_EQ(line.Cells[TLogLine::Name], c.name) << c.typed;
        EXPECT_EQ(line.Cells[TLogLine::Orgs], c.orgs) << c.typed;
    }
}

TEST_F(LogLineTest, ReportNameAndStamps)
{
    // Here "57" and "5799" both leave the report at 599, and only the three-character "579"
    // replaces it.
    for (const auto& [typed, report] : {std::pair{"57", "599"}, {"5799", "599"}, {"579", "579"}}) {
        line.EditCell(TLogLine::SentReport, typed, app);
        EXPECT_EQ(line.CurrentReport, report) << typed;
    }
    line.EditCell(TLogLine::Name, "a very long name indeed", app);
    // Upper-cased and cut to 15 characters: "A VERY LONG NAM".
    EXPECT_EQ(line.CurrentName, "A VERY LONG NAM");

    // The first UtcOn entry also stamps the Date cell. A second entry at 09:06 rewrites only the
    // time.
    line.EnterCell(TLogLine::UtcOn, platform::EncodeDateTime(2024, 1, 2, 9, 5, 0));
    EXPECT_EQ(line.Cells[TLogLine::Date], "2024-01-02");
    EXPECT_EQ(line.Cells[TLogLine::UtcOn], "0905");
    line.EnterCell(TLogLine::UtcOn, platform::EncodeDateTime(2024, 1, 2, 9, 6, 0));
    EXPECT_EQ(line.Cells[TLogLine::UtcOn], "0906");
    line.EnterCell(TLogLine::UtcOff, platform::EncodeDateTime(2024, 1, 2, 9, 7, 0));
    EXPECT_EQ(line.Cells[TLogLine::UtcOff], "0907");

    line.Cells[TLogLine::Freq] = "14025";
    // Clear keeps the frequency for the next contact, empties the times and name, and puts the
    // report back to 599.
    line.Clear();
    EXPECT_EQ(line.Cells[TLogLine::Freq], "14025");
    EXPECT_EQ(line.Cells[TLogLine::UtcOff], "");
    EXPECT_EQ(line.CurrentReport, "599");
    EXPECT_EQ(line.CurrentName, "");
}

TEST_F(LogLineTest, TheRecordKeepsEveryContactWhole)
{
    line.EditCell(TLogLine::Station, "N0CALL", app);
    line.EditCell(TLogLine::Qth, "a:b;c\td\né", app);
    // UtcOn and UtcOff are both taken from this one time, 0905. Freq and the two cells after it
    // are empty, giving "::::". In the QTH, ':', ';', tab and newline each become a space so no
    // field shifts. Text is upper-cased, but "é" stays as its two UTF-8 bytes. The name comes out
    // as JOHN.
    const std::string record = line.Record(platform::EncodeDateTime(2024, 1, 1, 9, 5, 0));
    EXPECT_EQ(record, "2024-01-01::::0905:N0CALL:599:599:0905:A B C D \xc3\xa9:JOHN:FOC+CWOP");
    EXPECT_EQ(record.find('\n'), std::string::npos);
}

TEST_F(LogLineTest, WhyNothingWasLoggedNamesTheStationAsTyped)
{
    struct TCase {
        const char* station;
        bool logs;
        const char* why;
    };
    const TCase cases[] = {
        {"k1t67", false, "K1T67 is not a call sign: not logged"},
        {"abc1", false, "ABC1 is not a call sign: not logged"},
        {"", false, "No call sign: not logged"},
        {"K1ABC", true, ""},
    };
    for (const TCase& c : cases) {
        // The cell is set directly, bypassing EditCell, so CanLog judges the raw text. The refusal
        // text shows the call upper-cased, and an empty cell gets its own wording.
        line.Cells[TLogLine::Station] = c.station;
        EXPECT_EQ(line.CanLog(), c.logs) << c.station;
        if (!c.logs) {
            EXPECT_EQ(line.WhyNotLogged(), c.why);
        }
    }
}

}   // namespace
