// What the dialogs compute in the application core: version texts, template rows,
// band-limit sets and their checks, names to add, the resume offer.
#include <gtest/gtest.h>

#include "AboutTexts.h"
#include "BandLimitSet.h"
#include "CorvaltApp.h"
#include "MessageTemplateRows.h"
#include "NamesEditing.h"
#include "ResumeOffer.h"
#include "TempFolder.h"

TEST(AboutTexts, VersionCaptionAndPatchHint)
{
    struct TCase {
        const char* version;
        const char* caption;
        const char* hint;
    };
    const TCase cases[] = {
        {"1.2.3.4", "Version 1.2.3.4", "Version 1.2.3 patched through Patch 123-04"},
        {"2.0.1.12", "Version 2.0.1.12", "Version 2.0.1 patched through Patch 201-12"},
        {"1.2.3", "Version 1.2.3", "Version 1.2.3 patched through Patch 123-0"},
        {"1", "Version 1", "Version 1.. patched through Patch 1-0"},
        {"", "Version ", "Version .. patched through Patch -0"},
    };
    for (const TCase& c : cases) {
        const TVersionTexts texts = VersionTexts(c.version);
        EXPECT_EQ(texts.Caption, c.caption) << c.version;
        EXPECT_EQ(texts.Hint, c.hint) << c.version;
    }
}

TEST(AboutTexts, MissingDriverShowsTheZeroDate)
{
    // With no driver file, the built date shown is the zero date, 30-Dec-1899 00:00.
    EXPECT_EQ(DriverBuiltText("/nonexistent/Tarnwick.dll"), "Uses Tarnwick.DLL by Dravic Built 30-Dec-1899 00:00");
}

TEST(MessageTemplateRows, RowsFromTemplateLines)
{
    const std::vector<TMessageRow> rows = MessageRowsFromLines({
        "MSG=CQ,CQ CQ DE ME=TEST",   // the editor cuts at "=" too
        "MSG=73",                    // no text: a row to fill, keeping the next rows on their keys
        "AUTOCQ_DELAY=5", "msg=X,lower-case key is not a message",
        "MSG=MSG1,,@ DE ME",   // empty pieces are skipped
        "MSG=MSG2,R R, BK",    // cut at the next comma
    });
    // Four rows: AUTOCQ_DELAY and the lower-case msg key are not messages.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Label + "|" + rows[0].Text, "CQ|CQ CQ DE ME");
    EXPECT_EQ(rows[1].Label + "|" + rows[1].Text, "73|");
    EXPECT_EQ(rows[2].Label + "|" + rows[2].Text, "MSG1|@ DE ME");
    EXPECT_EQ(rows[3].Label + "|" + rows[3].Text, "MSG2|R R");
}

TEST(MessageTemplateRows, WrittenLinesKeepEveryMessageWhole)
{
    const std::vector<TMessageRow> rows = {{"CQ", "CQ TEST, DE ME"}, {"73", "TU=73"}};
    // A comma or equals sign would cut a text when it is read back, so writing turns each into a
    // space: "CQ TEST, DE ME" becomes "CQ TEST  DE ME" and "TU=73" becomes "TU 73". The delay line
    // comes last.
    EXPECT_EQ(MessageTemplateLines(rows, "5"),
              (std::vector<std::string>{"MSG=CQ,CQ TEST  DE ME", "MSG=73,TU 73", "AUTOCQ_DELAY=5"}));
    EXPECT_EQ(MessageTemplateLines(rows, "").size(), 2u) << "Save As writes the messages only";
    // What is written reads back as the same texts.
    const std::vector<TMessageRow> back = MessageRowsFromLines(MessageTemplateLines(rows, "5"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Text, "CQ TEST  DE ME");
}

namespace {

// Names each row from DefaultBands in order, then fills its cells from the default band list,
// giving the baseline that each band-limit test alters.
TBandLimitRows DefaultRows()
{
    TBandLimitRows rows;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].Name = DefaultBands[i].Name;
    FillRowsFromBands(rows, DefaultBandList());
    return rows;
}

}   // namespace

TEST(BandLimitSet, LoadsSetLinesWithNotAvailableAndMissingFields)
{
    TBandLimitRows rows = DefaultRows();
    FillRowsFromSetLines(rows, {"# a comment line", "BANDLIMIT=160M,1800,2000,1800,1850,-1,-1,1800,1810",
                                "BANDLIMIT=80M,3500,4000,3525",   // the other cells stay
                                "bandlimit=40M,1,2,3,4,5,6,7,8"});
    // A -1 in the set line is read as N/A.
    EXPECT_EQ(rows[0].Cells,
              (std::array<std::string, 8>{"1800", "2000", "1800", "1850", "N/A", "N/A", "1800", "1810"}));
    // Three cells are given for 80M and replace the defaults; the other five keep their values
    // from the band list.
    EXPECT_EQ(rows[1].Cells,
              (std::array<std::string, 8>{"3500", "4000", "3525", "4000", "3500", "4000", "3500", "4000"}));
    EXPECT_EQ(rows[2].Cells[0], "7000") << "the key is compared with case";
}

TEST(BandLimitSet, OnlyElevenRowsAndNamesFromTheFile)
{
    // Thirteen lines are given, but only the first eleven fill rows, names included, so B11 and
    // B12 are dropped.
    std::vector<std::string> lines;
    for (int i = 0; i < 13; ++i)
        lines.push_back("BANDLIMIT=B" + std::to_string(i) + ",1,2,1,2,1,2,1,2");
    TBandLimitRows rows = DefaultRows();
    FillRowsFromSetLines(rows, lines);
    EXPECT_EQ(rows[0].Name, "B0");
    EXPECT_EQ(rows[10].Name, "B10");
    EXPECT_EQ(BandLimitSetLines(rows).size(), 11u);
}

TEST(BandLimitSet, WritesNotAvailableAsMinusOne)
{
    TBandLimitRows rows = DefaultRows();
    // N/A in either case is written as -1, while the untouched 2M row shows default cells written
    // in order.
    rows[4].Cells[4] = "N/A";
    rows[4].Cells[5] = "n/a";
    const std::vector<std::string> lines = BandLimitSetLines(rows);
    EXPECT_EQ(lines[4], "BANDLIMIT=20M,14000,14350,14000,14350,-1,-1,14000,14350");
    EXPECT_EQ(lines[10], "BANDLIMIT=2M,144000,148000,144000,148000,144000,148000,144000,148000");
}

TEST(BandLimitSet, BadCellsAreNamed)
{
    struct TCase {
        int row;
        int cell;
        const char* text;
        const char* fault;
    };
    // Each case spoils one cell of the default rows. Only the FCC Min and Max columns reject N/A
    // and -1, and a minimum above its maximum is reported with both values.
    const TCase cases[] = {
        {4, 2, "14.025", "20M OpMin CW must be a number of kHz or N/A, not \"14.025\""},
        {4, 3, "abc", "20M OpMax CW must be a number of kHz or N/A, not \"abc\""},
        {4, 6, "-5", "20M OpMin RY must be a number of kHz or N/A, not \"-5\""},
        {4, 3, "", "20M OpMax CW must be a number of kHz or N/A, not \"\""},
        {4, 2, "99999999999", "20M OpMin CW must be a number of kHz or N/A, not \"99999999999\""},
        {0, 0, "N/A", "160M FCC Min must be a number of kHz, not \"N/A\""},
        {0, 1, "-1", "160M FCC Max must be a number of kHz, not \"-1\""},
        {4, 2, "14400", "20M OpMin CW 14400 is above OpMax CW 14350"},
        {4, 5, "13000", "20M OpMin PH 14000 is above OpMax PH 13000"},
        {0, 0, "2100", "160M FCC Min 2100 is above FCC Max 2000"},
    };
    for (const TCase& c : cases) {
        TBandLimitRows rows = DefaultRows();
        rows[c.row].Cells[c.cell] = c.text;
        EXPECT_EQ(CheckBandLimitRows(rows), c.fault) << c.text;
    }
    TBandLimitRows good = DefaultRows();
    good[4].Cells[4] = "N/A";
    good[4].Cells[6] = "-1";
    // Spaces around a number are accepted, and -1 in an Op column counts as N/A.
    good[4].Cells[2] = " 14025 ";
    good[4].Cells[3] = "20000";   // beyond the edge: clamped into the band when applied
    EXPECT_EQ(CheckBandLimitRows(good), "");
}

TEST(NamesEditing, KnownCallsAndStatus)
{
    TTempFolder folder;
    const std::string path = folder.Write("Names.txt", "w1aw,Hiram\nK0TEST,Mary,3456,CWOP\nK0TEST,Mary\nABCD,x\n\n");
    const std::vector<std::string> known = ReadKnownCalls(path);
    // Known calls come back upper-cased, once each and sorted. ABCD, which CallStatus also rejects
    // as a call, is left out.
    EXPECT_EQ(known, (std::vector<std::string>{"K0TEST", "W1AW"}));
    EXPECT_TRUE(ReadKnownCalls(folder.Path + "missing.txt").empty());

    struct TCase {
        const char* call;
        const char* status;
    };
    // A known call in any case is a dupe. A well-formed unknown call, with or without a /4 suffix,
    // is new. Text that is not a call sign gets no status.
    const TCase cases[] = {
        {"W1AW", DupeCallStatus},
        {"w1aw", DupeCallStatus},
        {"N0CALL", NewCallStatus},
        {"N0CALL/4", NewCallStatus},
        {"N0CALL1", ""},
        {"ABCD", ""},
        {"K1,AB", ""},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CallStatus(c.call, known), c.status) << c.call;
}

TEST(NamesEditing, LinesAnApplyAppends)
{
    const std::vector<TNameEntry> entries = {
        {"N0CALL", "John", NewCallStatus},
        {"W1AW", "Hiram", DupeCallStatus},        // already in the file
        {"K9XX", "J", NewCallStatus},             // a one-letter name is not saved
        {"n0call", "Jack", NewCallStatus},        // the same call twice in one Apply: the first wins
        {"G4ABC", "Smith, Bob", NewCallStatus},   // a comma would shift the file's fields
        {"", "", ""},
    };
    // Only two lines result: W1AW is already known, J is too short, the second N0CALL is dropped,
    // the empty row gives nothing, and the comma in "Smith, Bob" becomes a space.
    EXPECT_EQ(NewNameLines(entries), (std::vector<std::string>{"N0CALL,John", "G4ABC,Smith  Bob"}));
}

TEST(ResumeOffer, CaptionsAndWhatCanBeResumed)
{
    TTempFolder folder;
    TCorvaltApp app(folder.Path);
    // COM4 is missing from this list, so the radio line is shown but disabled, while COM2 is
    // present, so the serial log line stays enabled.
    app.SerialPorts = {"COM1", "COM2"};
    app.Settings.RadioComPort = "COM4";
    app.Settings.SioLogComPort = "COM2";
    app.Settings.WantsSioLogAdif = true;
    app.Settings.AutoCqDelay = 5;
    app.Settings.WantsAutoCq = true;
    app.Settings.UserDefinedLogFile = folder.Write("mylog.txt", "");
    app.Settings.UserLogType = TUserLogType::Adif;
    const TResumeOffer offer = BuildResumeOffer(app);
    EXPECT_EQ(offer.Lines[riRadioPort].Caption, "Interface to K3 CAT using COM4");
    EXPECT_FALSE(offer.Lines[riRadioPort].Enabled) << "COM4 is not on this system";
    EXPECT_EQ(offer.Lines[riAutoCq].Caption, "Resume Auto CQ with Delay of 5 seconds");
    EXPECT_TRUE(offer.Lines[riAutoCq].Checked);
    EXPECT_EQ(offer.Lines[riSioLog].Caption, "Perform serial I/O logging using COM2 and ADIF format.");
    EXPECT_TRUE(offer.Lines[riSioLog].Enabled && offer.Lines[riSioLog].Checked);
    EXPECT_EQ(offer.Lines[riUserLog].Caption, "User defined log in ADIF format in the following file");
    EXPECT_EQ(offer.LocalFile, app.Settings.UserDefinedLogFile);

    // A user log file that does not exist disables its line and leaves LocalFile empty.
    app.Settings.UserDefinedLogFile = folder.Path + "gone.txt";
    EXPECT_FALSE(BuildResumeOffer(app).Lines[riUserLog].Enabled);
    EXPECT_EQ(BuildResumeOffer(app).LocalFile, "");
}
