/*
 * Name-history lines are read into an operator list, and calls are looked up as "name,clubs" with
 * "N/A" for anything missing. The lines cover case, spacing, CRLF endings, empty fields and bad
 * field counts. BANDLIMIT lines are applied to a fresh default band list. Their eight frequencies
 * are clamped into the band's own edges, and lines with the wrong key, field count or band are
 * left out. The application's eleven-band list is checked through UpdateBand and BandLimitsText.
 * Each shipped licence file must match the default bands line by line and keep every allowed range
 * inside the band edges.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <velmora/Files.h>
#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "OperatorList.h"
#include "RadioBand.h"
#include "TempFolder.h"
#include "TextFields.h"

namespace {

// Each line checks one parsing rule. A repeated call replaces the earlier name, whitespace and a
// trailing CR are trimmed, and club text is matched in any case. Empty fields between commas are
// skipped. Lines with one or three fields are ignored.
const char* const NamesHistory = "w1aw,Hiram\n"
                                 "W1AW, Hiram Percy \n"
                                 "K5ZZ,Dana,1234,FOC\r\n"
                                 "K5ZZ,Dana,2345,cwop \n"
                                 "N7QQ,,Lee,,88,,CWOP\n"
                                 "G4XYZ,Alan,77,RSGB\n"
                                 "W9ABCDEFGHIJ,Bartholomew Jr the Third\n"
                                 "VE3JJ\n"
                                 "VE3KK,Pat,12\n";

struct TLookUpCase {
    const char* call;
    bool showFoc, showCwops;
    const char* expected;
};

TEST(NamesHistory, LooksUpNamesAndClubs)
{
    TOperatorList names;
    // Empty lines are passed over, which the third argument to SplitFields appears to control.
    for (const std::string& line : SplitFields(NamesHistory, '\n', true))
        names.AddLine(line);
    const TLookUpCase cases[] = {
        {"W1AW", true, true, "Hiram Percy,N/A"},   // lower-case and later line update one record
        {"k5zz", true, true, "Dana,FOC+CWOP"},     // one line per club
        {"K5ZZ", true, false, "Dana,FOC"},
        {"K5ZZ", false, true, "Dana,CWOP"},
        {"K5ZZ", false, false, "Dana,N/A"},                    // a member shows nothing while the option is off
        {"N7QQ", true, true, "Lee,CWOP"},                      // runs of commas are one separator
        {"G4XYZ", true, true, "Alan,N/A"},                     // other clubs keep the name only
        {"W9ABCDEFGHIJ", true, true, "Bartholomew Jr ,N/A"},   // the name is cut at 15 characters
        {"VE3JJ", true, true, "N/A,N/A"},                      // one field: ignored
        {"VE3KK", true, true, "N/A,N/A"},                      // three fields: ignored
        {"DL1ABC", true, true, "N/A,N/A"},
    };
    for (const TLookUpCase& c : cases)
        EXPECT_EQ(names.LookUp(c.call, c.showFoc, c.showCwops, 100), c.expected) << c.call;
    // Five calls are kept: W1AW, K5ZZ, N7QQ, G4XYZ and W9ABCDEFGHIJ. VE3JJ and VE3KK are dropped.
    EXPECT_EQ(names.Operators().size(), 5u);
    // A width of 6 cuts "Dana,FOC+CWOP" to "Dana,F".
    EXPECT_EQ(names.LookUp("K5ZZ", true, true, 6), "Dana,F");
}

TEST(NamesHistory, TheApplicationReadsTheFileItsIniNames)
{
    TTempFolder folder;
    folder.Write("Velmora_INI.txt", "NAMES_HISTORY_FILE=Names.txt\n");
    folder.Write("Documents/Names.txt", NamesHistory);
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    app.ReadIniFile();
    app.Settings.ShowFocMembers = true;
    ASSERT_TRUE(app.ReadNamesHistory());
    // Only the FOC option is on, so K5ZZ shows FOC and not CWOP. The recorder stays empty, meaning
    // no message was raised.
    EXPECT_EQ(app.LookUpOperator("K5ZZ", 30), "Dana,FOC");
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST(NamesHistory, MissingFileToldOnceAndEveryLookUpEmpty)
{
    TTempFolder folder;
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    // With no ini naming a file, the read fails with exactly one message. Every later lookup
    // answers "N/A,N/A".
    EXPECT_FALSE(app.ReadNamesHistory());
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Could not open operator names/history file"});
    EXPECT_EQ(app.LookUpOperator("W1AW", 30), "N/A,N/A");
}

struct TBandLineCase {
    const char* name;
    const char* line;
    const char* band;
    const char* expected;   // the band's limits afterwards
};

TEST(BandLimits, LinesAreClampedIntoTheBandEdges)
{
    // Each line gives the band edges and then three low/high pairs. For example, -1 and "N/A"
    // (read as 0) rise to the lower edge, 14000 or 10100, and 15000 falls to the 14350 edge. The
    // 6M line's own edges 50100 and 50500 replace the defaults first, so 50000 and 60000 clamp to
    // them. A line with a lower-case key or only eight fields changes nothing.
    const TBandLineCase cases[] = {
        {"minus one clamps up to the lower edge", "BANDLIMIT=20M,14000,14350,14000,14150,14150,14350,-1,-1", "20M",
         "14000,14350,14000,14150,14150,14350,14000,14000"},
        {"above the upper edge clamps down", "BANDLIMIT=20M,14000,14350,14000,15000,14150,14350,14000,14150", "20M",
         "14000,14350,14000,14350,14150,14350,14000,14150"},
        {"N/A reads as 0 and clamps up", "BANDLIMIT=30M,10100,10150,10100,10150,N/A,N/A,10100,10150", "30M",
         "10100,10150,10100,10150,10100,10100,10100,10150"},
        {"band name ignores case", "BANDLIMIT=40m,7000,7300,7025,7125,7175,7300,7025,7125", "40M",
         "7000,7300,7025,7125,7175,7300,7025,7125"},
        {"edges taken as given", "BANDLIMIT=6M,50100,50500,50000,60000,50000,50500,50100,50500", "6M",
         "50100,50500,50100,50500,50100,50500,50100,50500"},
        {"eight fields only: ignored", "BANDLIMIT=20M,14000,14350,14000,14100,14150,14350,14000", "20M",
         "14000,14350,14000,14350,14000,14350,14000,14350"},
        {"key in lower case: ignored", "bandlimit=20M,14000,14350,14000,14100,14150,14350,14000,14100", "20M",
         "14000,14350,14000,14350,14000,14350,14000,14350"},
    };
    for (const TBandLineCase& c : cases) {
        // A fresh default list for each case, so one case's change cannot carry into the next.
        TRadioBandList bands = DefaultBandList();
        ApplyBandLimitLine(bands, c.line);
        EXPECT_EQ(FindBand(bands, c.band)->LimitsText(100), c.expected) << c.name;
    }
}

TEST(BandLimits, UnknownBandChangesNothing)
{
    TRadioBandList bands = DefaultBandList();
    // No 60M band exists, so the line is refused. Every band's line matches a fresh default list.
    EXPECT_FALSE(ApplyBandLimitLine(bands, "BANDLIMIT=60M,5330,5405,5330,5405,5330,5405,5330,5405"));
    const TRadioBandList fresh = DefaultBandList();
    for (size_t i = 0; i < bands.size(); ++i)
        EXPECT_EQ(bands[i].Line(), fresh[i].Line());
}

TEST(BandLimits, TheApplicationKeepsElevenBandsInOrder)
{
    TTempFolder folder;
    TCorvaltApp app(folder.Path);
    ASSERT_EQ(app.Bands.size(), 11u);
    EXPECT_EQ(app.Bands.front().Line(), "BANDLIMIT=160M,1800,2000,1800,2000,1800,2000,1800,2000");
    EXPECT_EQ(app.Bands.back().Line(), "BANDLIMIT=2M,144000,148000,144000,148000,144000,148000,144000,148000");
    // The band name is matched in any case, and "N/A" and "-1" both clamp to the lower edge,
    // 18068.
    EXPECT_TRUE(app.UpdateBand("17m", {"18068", "18168", "18068", "18110", "18110", "18168", "N/A", "-1"}));
    EXPECT_EQ(app.BandLimitsText("17M", 100), "18068,18168,18068,18110,18110,18168,18068,18068");
    // A width of 11 keeps exactly "18068,18168".
    EXPECT_EQ(app.BandLimitsText("17M", 11), "18068,18168");
    EXPECT_FALSE(app.UpdateBand("60M", {"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(app.BandLimitsText("60M", 100), "");
}

TEST(BandLimits, ShippedLicenceSetsCoverEveryBandWithinItsEdges)
{
    const std::string documents = std::string(VELMORA_SOURCE_DIR) + "/data/Documents/";
    for (const char* set : {"BandLimits_FCC_Extra.txt", "BandLimits_FCC_Advanced.txt", "BandLimits_FCC_General.txt"}) {
        std::vector<std::string> lines;
        ASSERT_TRUE(platform::ReadAllLines(documents + set, lines)) << set;
        ASSERT_EQ(lines.size(), 11u) << set;
        for (size_t i = 0; i < lines.size(); ++i) {
            // substr(10) drops the ten characters of "BANDLIMIT=", leaving the band name and eight
            // values.
            const std::vector<std::string> fields = SplitFields(lines[i].substr(10), ',', false);
            ASSERT_EQ(fields.size(), 9u) << lines[i];
            EXPECT_EQ(fields[0], DefaultBands[i].Name) << set;
            EXPECT_EQ(DecimalValue(fields[1]), DefaultBands[i].BandMin) << lines[i];
            EXPECT_EQ(DecimalValue(fields[2]), DefaultBands[i].BandMax) << lines[i];
            // The mode index steps 3, 5, 7, pairing fields 3-4, 5-6 and 7-8. A -1 on either side
            // of a pair must be matched by -1 on the other. Every other pair must lie within the
            // band edges with its low below its high.
            for (size_t mode = 3; mode < 9; mode += 2) {
                const int32_t low = DecimalValue(fields[mode]), high = DecimalValue(fields[mode + 1]);
                if (low == -1 || high == -1) {
                    EXPECT_EQ(low, high) << lines[i];
                    continue;
                }
                EXPECT_LE(DefaultBands[i].BandMin, low) << lines[i];
                EXPECT_LT(low, high) << lines[i];
                EXPECT_LE(high, DefaultBands[i].BandMax) << lines[i];
            }
        }
    }
}

}   // namespace
