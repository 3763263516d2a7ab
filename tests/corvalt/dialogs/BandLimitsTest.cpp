// The band limits dialog: the grid, the licence sets, Apply and the sets the operator keeps.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>

#include <velmora/DynamicLibrary.h>

#include "DialogFixture.h"
#include "TfmRadioParms.h"

namespace {

// Joins the nine cells of one grid row with commas, and row 0 gives back the headings; each of the
// nine cells must hold an item.
std::string Row(const TfmRadioParms& dialog, int row)
{
    std::string text;
    for (int column = 0; column < 9; ++column)
        text += (column ? "," : "") + dialog.sgBandLimits->item(row, column)->text().toStdString();
    return text;
}

}   // namespace

class BandLimitsTest : public DialogTest {
protected:
    // Opens the dialog as the Radio menu does; the step runs while it is up.
    bool Open(const std::function<void(TfmRadioParms&)>& step)
    {
        // The step runs inside the modal runner while the dialog is up, and the runner returns the
        // dialog's own result, so Apply or reject decides what Run reports.
        Answer({[&](QDialog& dialog) {
            step(fmRadioParms);
            return dialog.result();
        }});
        // Tests use Run's bool to tell whether an Apply took effect.
        return fmRadioParms.Run(app, &mainWindow);
    }
    // Apply stores the set here; one test puts a folder on this path to make the write fail.
    std::string MostRecent() const { return app.Paths.DocumentsFolder + "BandLimitsMostRecent.txt"; }

    // Every Open call in a test runs this same dialog object.
    TfmRadioParms fmRadioParms;
};

TEST_F(BandLimitsTest, GridShowsTheApplicationsBandsWithHeadings)
{
    Open([&](TfmRadioParms& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Setting Radio Bandlimits");
        // Row 0 is the heading row; bands start at row 1, so row 5 is 20M and row 11 is 2M.
        EXPECT_EQ(Row(dialog, 0), "Band,FCC Min,FCC Max,OpMin CW,OpMax CW,OpMin PH,OpMax PH,OpMin RY,OpMax RY");
        // In the application's own bands, each operator column pair matches the FCC range.
        EXPECT_EQ(Row(dialog, 5), "20M,14000,14350,14000,14350,14000,14350,14000,14350");
        EXPECT_EQ(Row(dialog, 11), "2M,144000,148000,144000,148000,144000,148000,144000,148000");
        EXPECT_FALSE(dialog.LoadMostRecent1->isEnabled()) << "nothing applied yet in this installation";
        EXPECT_EQ(dialog.size(), QSize(617, 275));
        dialog.reject();
    });
}

TEST_F(BandLimitsTest, EachLicenceSetLoadsWithItsCaption)
{
    // Each case reaches its menu action through a pointer to member, so a single loop triggers
    // every licence set; a null row30m skips the row check.
    struct TCase {
        QAction* TfmRadioParms::*item;
        const char* caption;
        const char* row30m;
    };
    const TCase cases[] = {
        {&TfmRadioParms::LoadFCCGeneral1, "Band Limits(KHz) ... General",
         "30M,10100,10150,10100,10150,N/A,N/A,10100,10150"},
        {&TfmRadioParms::LoadFCCAdvanced1, "Band Limits(KHz) ... Advanced", nullptr},
        {&TfmRadioParms::LoadFCCExtra1, "Band Limits(KHz) ... Extra", nullptr},
    };
    for (const TCase& c : cases) {
        Open([&](TfmRadioParms& dialog) {
            (dialog.*c.item)->trigger();
            EXPECT_EQ(dialog.pnBandLimitHdr->text().toStdString(), c.caption);
            if (c.row30m) {
                // Only the General set pins its 30M row: N/A in both phone columns.
                EXPECT_EQ(Row(dialog, 4), c.row30m);
            }
            // CheckBandLimitRows gives an empty string for rows it accepts, so each shipped set
            // must pass it unchanged.
            EXPECT_EQ(CheckBandLimitRows(dialog.GridRows()), "") << c.caption << ": the shipped set is storable";
            if (std::string(c.caption).ends_with("General"))
                Screenshot(dialog, "TfmRadioParms");
            dialog.reject();
        });
    }
    // Loading a shipped set raises no message.
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BandLimitsTest, ApplyStoresTheMostRecentSetAndHandsItToTheBands)
{
    const bool applied = Open([&](TfmRadioParms& dialog) {
        dialog.LoadFCCGeneral1->trigger();
        // Column 3 is the CW minimum and column 7 the RY minimum; both edits come after General is
        // loaded, so they overwrite its values.
        dialog.sgBandLimits->item(5, 3)->setText("14030");   // 20M CW minimum
        dialog.sgBandLimits->item(5, 7)->setText("N/A");     // no RTTY on 20M
        dialog.bnApply->click();
    });
    ASSERT_TRUE(applied);
    EXPECT_TRUE(Texts().empty());
    const std::string lines = folder.Read("Documents/BandLimitsMostRecent.txt");
    // The stored file writes N/A as -1, and cells left alone keep the General values, for example
    // 20M CW max 14150 and PH 14225 to 14350.
    EXPECT_NE(lines.find("BANDLIMIT=20M,14000,14350,14030,14150,14225,14350,-1,14150\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("BANDLIMIT=30M,10100,10150,10100,10150,-1,-1,10100,10150\n"), std::string::npos) << lines;
    // Eleven lines, one for each band row from 1 to 11 below the headings.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 11);
    // Unlike the file, the band itself stores N/A as the band minimum: the 20M RY minimum becomes
    // 14000, not -1.
    EXPECT_EQ(FindBand(app.Bands, "20M")->LimitsText(100), "14000,14350,14030,14150,14225,14350,14000,14150")
        << "N/A lands on the band minimum";
    // On 30M General has N/A for phone, so PhMax lands on the band minimum 10100.
    EXPECT_EQ(FindBand(app.Bands, "30M")->PhMax, 10100);
    const std::string restart = folder.Read("Velmora_RADIORESTART.txt");
    // The restart file holds the band values, with 14000 where the stored set has -1.
    EXPECT_NE(restart.find("BANDLIMIT=20M,14000,14350,14030,14150,14225,14350,14000,14150\n"), std::string::npos);

    // The next opening offers the set just applied.
    Open([&](TfmRadioParms& dialog) {
        EXPECT_TRUE(dialog.LoadMostRecent1->isEnabled());
        dialog.LoadFCCExtra1->trigger();
        // Extra is loaded first so the Most Recent load has to replace what is in the grid; the
        // header text has two spaces after the dots.
        dialog.LoadMostRecent1->trigger();
        EXPECT_EQ(dialog.pnBandLimitHdr->text().toStdString(), "Band Limits(KHz) ...  Most Recently Applied");
        // The -1 read back from the stored file shows as N/A again.
        EXPECT_EQ(Row(dialog, 5), "20M,14000,14350,14030,14150,14225,14350,N/A,14150");
        dialog.reject();
    });
}

TEST_F(BandLimitsTest, NothingIsAppliedThatWasNotStored)
{
    // A folder stands where the most-recent file goes: it cannot be replaced, not even by root.
    std::filesystem::create_directories(MostRecent());
    // The 40M limits are kept before Apply so the test can show they are unchanged afterwards.
    const std::string before = FindBand(app.Bands, "40M")->LimitsText(100);
    bool stayedOpen = false;
    const bool applied = Open([&](TfmRadioParms& dialog) {
        dialog.LoadFCCGeneral1->trigger();
        dialog.bnApply->click();
        // When storing fails Applied stays false and the dialog is still up, so reject is what
        // closes it.
        stayedOpen = !dialog.Applied;
        dialog.reject();
    });
    EXPECT_FALSE(applied);
    EXPECT_TRUE(stayedOpen);
    // Exactly one message is raised, and it names the path that could not be written.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Could not write the band limits file " + MostRecent()}));
    EXPECT_EQ(FindBand(app.Bands, "40M")->LimitsText(100), before);
    // Without a restart file and with 40M unchanged, a failed store applies nothing anywhere.
    EXPECT_FALSE(folder.Exists("Velmora_RADIORESTART.txt"));
}

TEST_F(BandLimitsTest, BadCellsAreReportedAndNotApplied)
{
    struct TCase {
        int row;
        int column;
        const char* text;
    };
    // The cases are text, a negative number, 14400 above the 20M FCC maximum of 14350, and a
    // decimal.
    const TCase cases[] = {{5, 3, "abc"}, {5, 4, "-7"}, {5, 3, "14400"}, {3, 6, "7.2"}};
    for (const TCase& c : cases) {
        // Messages are cleared on each pass so the size check counts only this case's message.
        messages.Clear();
        const bool applied = Open([&](TfmRadioParms& dialog) {
            // No licence set is loaded first, so each edit lands in the grid as it opens.
            dialog.sgBandLimits->item(c.row, c.column)->setText(c.text);
            dialog.bnApply->click();
            dialog.reject();
        });
        EXPECT_FALSE(applied) << c.text;
        EXPECT_EQ(Texts().size(), 1u) << c.text;
        EXPECT_FALSE(folder.Exists("Documents/BandLimitsMostRecent.txt")) << c.text;
    }
    // After every bad case, the 20M CW minimum still holds 14000.
    EXPECT_EQ(FindBand(app.Bands, "20M")->CwMin, 14000);
}

TEST_F(BandLimitsTest, SavedSetsAndMissingFiles)
{
    const std::string saved = folder.Path + "Documents/MySet.txt";
    Open([&](TfmRadioParms& dialog) {
        dialog.LoadFCCGeneral1->trigger();
        // The file step is appended to answers; the runner is already past the opening step, so it
        // takes this one for the next file dialog.
        answers.push_back(ChooseFile(saved));
        dialog.SaveCurrentLimitsAs1->trigger();
        EXPECT_FALSE(dialog.Applied) << "saving is not applying";
        dialog.LoadFCCExtra1->trigger();
        answers.push_back(ChooseFile(saved));
        dialog.LoadSavedCase1->trigger();
        EXPECT_EQ(dialog.pnBandLimitHdr->text().toStdString(), "Band Limits(KHz) ... MySet.txt");
        EXPECT_EQ(Row(dialog, 4), "30M,10100,10150,10100,10150,N/A,N/A,10100,10150");
        // Pointing the General file at a missing path makes the next General load raise the one
        // message expected at the end.
        dialog.Files.General = folder.Path + "Documents/gone.txt";
        dialog.LoadFCCGeneral1->trigger();
        dialog.reject();
    });
    // Saving a freshly loaded General set gives the same bytes as the shipped General file.
    EXPECT_EQ(folder.Read("Documents/MySet.txt"), folder.Read("Documents/BandLimits_FCC_General.txt"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Speficied file does not exist"}));
}

TEST_F(BandLimitsTest, ModeColumnsAreHighlighted)
{
    struct TCase {
        const char* mode;
        int column;
    };
    // Each mode colours its Min and Max heading cells in row 0; an empty mode falls to the RY
    // pair, columns 7 and 8.
    for (const TCase& c : {TCase{"CW", 3}, TCase{"PH", 5}, TCase{"RY", 7}, TCase{"", 7}}) {
        // FormActivate is called without showing the dialog, and the same object serves every
        // case, so each pass also shows that the previous highlight is gone.
        fmRadioParms.ModeText = c.mode;
        fmRadioParms.FormActivate();
        for (int column = 3; column < 9; ++column) {
            const bool yellow = fmRadioParms.sgBandLimits->item(0, column)->background().color() == QColor(Qt::yellow);
            EXPECT_EQ(yellow, column == c.column || column == c.column + 1) << c.mode << " column " << column;
        }
    }
}

TEST_F(BandLimitsTest, ApplyHandsTheLimitsToTheConnectedDriver)
{
    // A stand-in driver that logs its calls, held open so the log outlives the binding.
    folder.Write("Devices/Velmora_DEVICES.txt", "RADIO=K3,PartialDriver,38400,8,1,NONE,0\n");
    // The driver goes into the Devices folder, where the devices line names it.
    std::filesystem::copy_file(PARTIAL_DRIVER_PATH, folder.Path + "Devices/PartialDriver.dll");
    platform::TLibraryHandle driver = platform::LoadDynamicLibrary(folder.Path + "Devices/PartialDriver.dll");
    ASSERT_NE(driver, nullptr);
    // PARTIALDRIVERCALLS gives the text of every call the driver has logged so far.
    const auto calls = reinterpret_cast<const char* (*)()>(platform::FindEntryPoint(driver, "PARTIALDRIVERCALLS"));
    ASSERT_TRUE(app.RadioStartups.ReadDevicesFile(app.Paths.DevicesFile));
    ASSERT_TRUE(app.ConnectRadio(1, "K3", "DEFAULT", 77, "COM4", "PRPD"));
    // This is the log length before Apply, so the substr below keeps only the calls that Apply
    // made.
    const size_t before = std::string(calls()).size();

    ASSERT_TRUE(Open([&](TfmRadioParms& dialog) {
        dialog.LoadFCCGeneral1->trigger();
        dialog.bnApply->click();
    }));
    // Apply makes one driver call: UPDATEBANDLIMITS with the path of the restart file.
    EXPECT_EQ(std::string(calls()).substr(before), "UPDATEBANDLIMITS(" + app.Paths.RadioRestartFile + ")\n");
    const std::string restart = folder.Read("Velmora_RADIORESTART.txt");
    EXPECT_NE(restart.find("BANDLIMIT=40M,7000,7300,7025,7125,7175,7300,7025,7125\n"), std::string::npos) << restart;
    // The radio is disconnected before the library handle is freed.
    app.Radios.DisconnectRadio(1);
    platform::FreeDynamicLibrary(driver);
}
