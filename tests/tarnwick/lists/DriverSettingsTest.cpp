/*
 * Tests reading and writing the per-model restart files that keep the driver's options, panel
 * rectangles and lists. SettingsPaths builds the file names from a folder. LoadSettings reads the
 * main file and, with its third argument true (an open large panel), also reads the tab stops,
 * quick memories and preferred powers; SaveSettings writes everything back in one fixed save
 * order. The small-panel pair reads and writes its own file but shares the options with the main
 * file. Each fixture test keeps one settings and lists object across its calls, so a sequence of
 * loads and saves plays out as the driver would run it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ConfigDialogResult.h"
#include "DriverSettings.h"
#include "TempFolder.h"

namespace {

using TLines = std::vector<std::string>;

// Concatenates the parts in order, so an expected file is written as its sections in save order:
// options, tab stops, quick memories, preferred powers, then the rectangle.
TLines Join(std::initializer_list<TLines> parts)
{
    TLines all;
    for (const TLines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The ten tab stops a new file gets, in order, each with its position 0 to 9 as the last field.
const TLines NewFileTabs = {"TAB=ebK3AFGain,Main AF Gain,0",  "TAB=ebK3AFGainSub,Sub AF Gain,1",
                            "TAB=ebK3RFGain,Main RF Gain,2",  "TAB=ebK3RFGainSub,Sub RF Gain,3",
                            "TAB=ebK3KeySpeed,Key Speed,4",   "TAB=ebK3MicGain,Mic Gain,5",
                            "TAB=ebK3Power,Power,6",          "TAB=pnK3FreqStep,Frequency Step,7",
                            "TAB=ebK3FreqAKnob,VFO A Knob,8", "TAB=ebK3RitOffset,RIT/XIT Knob,9"};

// Ten empty quick memories. The main file writes their ids as two digits and the small file as
// one: with i = 3, true gives "QMEM=03,?,0,0,CW,1" and false gives "QMEM=3,?,0,0,CW,1".
TLines NewFileMemories(bool twoDigitIds)
{
    TLines lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back(std::string("QMEM=") + (twoDigitIds ? "0" : "") + std::to_string(i) + ",?,0,0,CW,1");
    return lines;
}

// Sixteen zero-watt lines, antenna 1 then antenna 2, each with the same eight modes; the 16
// checked after a new file is written comes from this.
TLines NewFilePowers()
{
    TLines lines;
    for (const char* antenna : {"1", "2"})
        for (const char* mode : {"LSB", "USB", "AM", "CW", "CWR", "FM", "FSK", "FSR"})
            lines.push_back(std::string("PREFPWR=") + antenna + "," + mode + ",0");
    return lines;
}

// The large rectangle is saved top, left, bottom, right; for a K2 these four lines are the whole
// default file.
const TLines ZeroLargeBounds = {"MORE_FORM_TOP=0", "MORE_FORM_LEFT=0", "MORE_FORM_BOTTOM=0", "MORE_FORM_RIGHT=0"};

// A file as the operator's radio leaves it, in the full save order.
const TLines OperatorFile = {"CWTUNE_ALWAYS_ON=YES",
                             "PADL_TRACKS_EXTERNAL=NO",
                             "MAINTAIN_MODE=YES",
                             "PREF_POWER_ENABLED=YES",
                             "HOLD=500",
                             "RIT_INC_HZ=25",
                             "PAGE_FREQ=Next Band",
                             "TUNE_WATTS=10",
                             "TUNE_TIME=3",
                             "TAB=ebK3MicGain,Mic Gain,-1",
                             "TAB=ebK3Power,Power,0",
                             "TAB=ebK3FreqAKnob,VFO A Knob,1",
                             "QMEM=0,40-CW,7025,7025,CW,1",
                             "QMEM=1,20-SS,14250,14250,USB,2",
                             "PREFPWR=1,CW,50",
                             "PREFPWR=2,USB,100",
                             "MORE_FORM_TOP=120",
                             "MORE_FORM_LEFT=40",
                             "MORE_FORM_BOTTOM=415",
                             "MORE_FORM_RIGHT=837"};

// The fixture's settings and lists outlive each call, so a later load or save sees whatever an
// earlier call left in them.
class DriverSettingsFile : public ::testing::Test {
protected:
    TSettingsPaths K3Paths() const { return SettingsPaths(TSettingsModel::K3, folder.Path); }
    TLines MainFile() const { return folder.ReadLines("K3_Restart.rst"); }
    // Passing true reads the lists as well, as when the large panel opens.
    bool OpenLargePanel() { return LoadSettings(K3Paths(), TSettingsModel::K3, true, settings, lists); }
    // Connecting loads, saves and loads again, long before any panel opens.
    void Connect()
    {
        // The panel flag is false in both loads, so these calls read no lists; the save in between
        // must still keep the file's lists, which the connect tests check.
        LoadSettings(K3Paths(), TSettingsModel::K3, false, settings, lists);
        SaveSettings(K3Paths(), TSettingsModel::K3, settings, lists);
        LoadSettings(K3Paths(), TSettingsModel::K3, false, settings, lists);
    }

    TTempFolder folder;
    TDriverSettings settings;
    TRadioLists lists;
};

TEST(DriverSettingsPaths, NamedPerModelInTheRadioFolder)
{
    const TSettingsPaths k3 = SettingsPaths(TSettingsModel::K3, "/radio/Devices");
    EXPECT_EQ(k3.settingsFile, "/radio/Devices/K3_Restart.rst");
    EXPECT_EQ(k3.smallSettingsFile, "/radio/Devices/K3_SmallRestart.rst");
    EXPECT_EQ(k3.menuFile, "/radio/Devices/K3_MENUS.txt");
    EXPECT_EQ(k3.menuHelpFile, "/radio/Devices/K3MenuHelp.txt");
    const TSettingsPaths k2 = SettingsPaths(TSettingsModel::K2, "/radio/Devices/");
    EXPECT_EQ(k2.settingsFile, "/radio/Devices/K2_Restart.rst");
    EXPECT_EQ(k2.smallSettingsFile, "");
    EXPECT_EQ(k2.menuFile, "/radio/Devices/K2_MENUS.txt");
    EXPECT_EQ(k2.menuHelpFile, "/radio/Devices/K2MenuHelp.txt");
    EXPECT_EQ(SettingsPaths(TSettingsModel::Unrecognized, "/radio").settingsFile, "");
    EXPECT_EQ(SettingsPaths(TSettingsModel::K3, "").settingsFile, "") << "no folder, no file";
    // A 300-character folder gives a path of exactly 260 characters.
    EXPECT_EQ(SettingsPaths(TSettingsModel::K3, std::string(300, 'd')).settingsFile.size(), 260u);
}

// The default K3 file has no MAINTAIN_MODE or RIT_INC_HZ line, and the small file has no rectangle
// and uses one-digit memory ids.
TEST(DriverSettingsDefaults, NewFilesPerModel)
{
    const TLines k3Values = {"CWTUNE_ALWAYS_ON=NO", "PADL_TRACKS_EXTERNAL=NO", "PREF_POWER_ENABLED=NO",
                             "HOLD=1000",           "PAGE_FREQ=5 KHz",         "TUNE_WATTS=30",
                             "TUNE_TIME=5"};
    EXPECT_EQ(DefaultSettingsLines(TSettingsModel::K3),
              Join({k3Values, NewFileTabs, NewFileMemories(true), NewFilePowers(), ZeroLargeBounds}));
    EXPECT_EQ(DefaultSmallSettingsLines(), Join({k3Values, NewFileTabs, NewFileMemories(false), NewFilePowers()}));
    EXPECT_EQ(DefaultSettingsLines(TSettingsModel::K2), ZeroLargeBounds);
}

TEST_F(DriverSettingsFile, OpeningTheLargePanelWithoutAFileWritesTheFullSaveOrder)
{
    EXPECT_TRUE(OpenLargePanel());
    // Unlike DefaultSettingsLines, the file written here carries MAINTAIN_MODE and RIT_INC_HZ,
    // because a save writes every option in the full save order.
    const TLines values = {"CWTUNE_ALWAYS_ON=NO", "PADL_TRACKS_EXTERNAL=NO",
                           "MAINTAIN_MODE=NO",    "PREF_POWER_ENABLED=NO",
                           "HOLD=1000",           "RIT_INC_HZ=0",
                           "PAGE_FREQ=5 KHz",     "TUNE_WATTS=30",
                           "TUNE_TIME=5"};
    EXPECT_EQ(MainFile(), Join({values, NewFileTabs, NewFileMemories(true), NewFilePowers(), ZeroLargeBounds}));
    EXPECT_EQ(settings.ritIncrementHz, 0) << "the new file has no RIT_INC_HZ line";
    EXPECT_EQ(lists.QuickMemories().size(), 10u);
    EXPECT_EQ(lists.PreferredPowers().size(), 16u);
    EXPECT_TRUE(settings.listsLoaded);
}

TEST_F(DriverSettingsFile, WriteAfterReadKeepsTheFile)
{
    // The file is written with CRLF line ends; the values below, such as HOLD=500 becoming 500,
    // show that it is still parsed, and the comparison shows it is written back unchanged.
    folder.WriteLines("K3_Restart.rst", OperatorFile, "\r\n");
    EXPECT_TRUE(OpenLargePanel());
    EXPECT_EQ(MainFile(), OperatorFile);
    EXPECT_TRUE(settings.cwTuneAlwaysOn);
    EXPECT_FALSE(settings.paddleTracksExternal);
    EXPECT_TRUE(settings.maintainMode);
    EXPECT_TRUE(settings.prefPowerEnabled);
    EXPECT_EQ(settings.holdMs, 500);
    EXPECT_EQ(settings.ritIncrementHz, 25);
    EXPECT_STREQ(settings.pageStep, "Next Band");
    EXPECT_EQ(settings.tuneWatts, 10);
    EXPECT_EQ(settings.tuneSeconds, 3);
    EXPECT_EQ(settings.largePanelBounds.top, 120);
    EXPECT_EQ(settings.largePanelBounds.left, 40);
    EXPECT_EQ(settings.largePanelBounds.bottom, 415);
    EXPECT_EQ(settings.largePanelBounds.right, 837);
    EXPECT_EQ(lists.TabStops().size(), 3u);
    int32_t watts = 0;
    // The mode is asked for as "usb" and still finds the file's USB record for antenna 2.
    EXPECT_TRUE(lists.PreferredPowerWatts(2, "usb", watts));
    EXPECT_EQ(watts, 100);
}

TEST_F(DriverSettingsFile, ConnectingBeforeAnyPanelKeepsTheOperatorsFile)
{
    folder.WriteLines("K3_Restart.rst", OperatorFile);
    Connect();
    EXPECT_EQ(MainFile(), OperatorFile) << "quick memories, powers, tab order and numbers survive the connect";
    EXPECT_FALSE(settings.listsLoaded);
    EXPECT_TRUE(lists.QuickMemories().empty()) << "the lists are read only while the large panel is open";
    EXPECT_TRUE(settings.maintainMode) << "the options are read at every load";

    // The braces fill left, top, right, bottom, which is why 10, 20, 30, 40 are saved as TOP=20,
    // LEFT=10, BOTTOM=40, RIGHT=30.
    settings.largePanelBounds = {10, 20, 30, 40};
    SaveSettings(K3Paths(), TSettingsModel::K3, settings, lists);
    TLines expected = OperatorFile;
    // Drops the four rectangle lines at the end of the operator's file, so they can be replaced
    // with the new ones.
    expected.resize(expected.size() - 4);
    expected.insert(expected.end(),
                    {"MORE_FORM_TOP=20", "MORE_FORM_LEFT=10", "MORE_FORM_BOTTOM=40", "MORE_FORM_RIGHT=30"});
    EXPECT_EQ(MainFile(), expected) << "a closing panel's rectangle is saved, the rest kept";
}

TEST_F(DriverSettingsFile, ConnectingWithoutAFileLeavesTheNewFile)
{
    Connect();
    const TLines values = {"CWTUNE_ALWAYS_ON=NO", "PADL_TRACKS_EXTERNAL=NO",
                           "MAINTAIN_MODE=NO",    "PREF_POWER_ENABLED=NO",
                           "HOLD=1000",           "RIT_INC_HZ=0",
                           "PAGE_FREQ=5 KHz",     "TUNE_WATTS=30",
                           "TUNE_TIME=5"};
    EXPECT_EQ(MainFile(), Join({values, NewFileTabs, NewFileMemories(true), NewFilePowers(), ZeroLargeBounds}));
}

TEST_F(DriverSettingsFile, AfterAFullLoadMemoryIsWhatIsSaved)
{
    folder.WriteLines("K3_Restart.rst", OperatorFile);
    OpenLargePanel();
    lists.StorePreferredPower(1, "CW", "75");
    settings.holdMs = 750;
    SaveSettings(K3Paths(), TSettingsModel::K3, settings, lists);
    const TLines saved = MainFile();
    // Index 4 is the HOLD line and index 14 is the antenna 1 CW power line in the operator's
    // order. After a full load, the save writes the changed values from memory in their own
    // places.
    EXPECT_EQ(saved[4], "HOLD=750");
    EXPECT_EQ(saved[14], "PREFPWR=1,CW,75");
}

TEST_F(DriverSettingsFile, ReadingRules)
{
    struct TCase {
        TLines file;
        std::function<void(const TDriverSettings&, const TRadioLists&)> check;
        const char* why;
    };
    // Each case gets a fresh settings and lists object and overwrites the file, so no case sees
    // what another case left behind.
    const TCase cases[] = {
        {{"MORE_FORM_TOP=120"},
         [](const TDriverSettings& s, const TRadioLists&) {
             EXPECT_EQ(s.largePanelBounds.top, 120);
             EXPECT_EQ(s.largePanelBounds.left, 0);
             EXPECT_EQ(s.largePanelBounds.bottom, 0);
             EXPECT_EQ(s.largePanelBounds.right, 0);
         },
         "only one rectangle line"},
        {{"HOLD=abc"}, [](const TDriverSettings& s, const TRadioLists&) { EXPECT_EQ(s.holdMs, 0); }, "not a number"},
        {{"HOLD=250", "HOLD=750"},
         [](const TDriverSettings& s, const TRadioLists&) { EXPECT_EQ(s.holdMs, 250); },
         "the first of two lines"},
        {{"hold=600", "Maintain_Mode=yes"},
         [](const TDriverSettings& s, const TRadioLists&) {
             EXPECT_EQ(s.holdMs, 600);
             EXPECT_TRUE(s.maintainMode);
         },
         "keys and YES without regard to case"},
        {{"TABLE=x"},
         [](const TDriverSettings&, const TRadioLists& l) {
             const std::vector<TTabStop> tabs = l.TabStops();
             ASSERT_EQ(tabs.size(), 1u);
             // The TAB prefix alone is enough: "TABLE=x" becomes a tab stop with empty fields and
             // position -1.
             EXPECT_EQ(tabs[0].Line(), "TAB=,,-1");
         },
         "a line starting with TAB is a tab stop"},
        {{"QMEM=short", "PREFPWR=", "qmem=2,B,1,2,AM,1"},
         [](const TDriverSettings&, const TRadioLists& l) {
             const std::vector<TQuickMemory> memories = l.QuickMemories();
             ASSERT_EQ(memories.size(), 2u);
             // A record that cannot be parsed is not dropped but stored with defaults:
             // "QMEM=short" becomes id 0 named N/A, and "PREFPWR=" becomes antenna 1, LSB, 0
             // watts.
             EXPECT_EQ(memories[0].Line(), "QMEM=0,N/A,0,0,CW,1");
             EXPECT_EQ(memories[1].Line(), "QMEM=2,B,1,2,AM,1");
             ASSERT_EQ(l.PreferredPowers().size(), 1u);
             EXPECT_EQ(l.PreferredPowers()[0].Line(), "PREFPWR=1,LSB,0");
             EXPECT_EQ(l.TabStops().size(), std::size(DefaultTabStops)) << "no tab stops: the defaults";
         },
         "short lines give default records"},
        {{"SMALL_MORE_FORM_LEFT=33", "PAGE_FREQ=1234567890"},
         [](const TDriverSettings& s, const TRadioLists&) {
             EXPECT_EQ(s.smallPanelBounds.left, 33);
             // "1234567890" keeps only its first nine characters.
             EXPECT_STREQ(s.pageStep, "123456789");
         },
         "small rectangle from the main file; page step cut to nine characters"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TDriverSettings caseSettings;
        TRadioLists caseLists;
        folder.WriteLines("K3_Restart.rst", c.file);
        EXPECT_TRUE(LoadSettings(K3Paths(), TSettingsModel::K3, true, caseSettings, caseLists));
        c.check(caseSettings, caseLists);
    }
}

TEST_F(DriverSettingsFile, WithoutThePanelOnlyOptionsAndRectanglesAreRead)
{
    folder.WriteLines("K3_Restart.rst", OperatorFile);
    settings.holdMs = 250;
    // The load returns false here even though the file exists, because the lists were not asked
    // for. cwTuneAlwaysOn and the rectangle are read, but holdMs keeps the 250 set above.
    EXPECT_FALSE(LoadSettings(K3Paths(), TSettingsModel::K3, false, settings, lists));
    EXPECT_TRUE(settings.cwTuneAlwaysOn);
    EXPECT_EQ(settings.largePanelBounds.right, 837);
    EXPECT_EQ(settings.holdMs, 250);
    EXPECT_TRUE(lists.TabStops().empty());
}

TEST_F(DriverSettingsFile, FileNameFoundWithoutRegardToCase)
{
    // The file is found under a differently cased name and saved back under that same name.
    folder.WriteLines("k3_restart.RST", OperatorFile);
    OpenLargePanel();
    EXPECT_EQ(folder.ReadLines("k3_restart.RST"), OperatorFile);
    EXPECT_FALSE(std::filesystem::exists(folder.File("K3_Restart.rst"))) << "no second file";
    EXPECT_EQ(settings.holdMs, 500);
}

TEST(DriverSettingsFailures, AFolderThatCannotHoldTheFileChangesNothing)
{
    TTempFolder folder;
    const TSettingsPaths paths = SettingsPaths(TSettingsModel::K3, folder.File("missing/folder"));
    TDriverSettings settings;
    settings.holdMs = 750;
    settings.maintainMode = true;
    TRadioLists lists;
    // All three calls fail when the folder is missing, and none of them changes the values set
    // above or marks the lists loaded.
    EXPECT_FALSE(LoadSettings(paths, TSettingsModel::K3, true, settings, lists));
    EXPECT_FALSE(SaveSettings(paths, TSettingsModel::K3, settings, lists));
    EXPECT_FALSE(LoadSmallSettings(paths, true, settings, lists));
    EXPECT_EQ(settings.holdMs, 750);
    EXPECT_TRUE(settings.maintainMode);
    EXPECT_FALSE(settings.listsLoaded);
}

TEST(DriverSettingsFailures, UnrecognisedRadioTouchesNoFile)
{
    TTempFolder folder;
    TDriverSettings settings;
    TRadioLists lists;
    const TSettingsPaths paths = SettingsPaths(TSettingsModel::K3, folder.Path);
    // An unrecognised model makes both calls fail, and no file is created in the folder.
    EXPECT_FALSE(LoadSettings(paths, TSettingsModel::Unrecognized, true, settings, lists));
    EXPECT_FALSE(SaveSettings(paths, TSettingsModel::Unrecognized, settings, lists));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
}

TEST(K2Settings, OnlyTheWindowRectangle)
{
    TTempFolder folder;
    const TSettingsPaths paths = SettingsPaths(TSettingsModel::K2, folder.Path);
    TDriverSettings settings;
    TRadioLists lists;
    // With no K2 file, the load writes a file holding only the rectangle and returns false.
    EXPECT_FALSE(LoadSettings(paths, TSettingsModel::K2, true, settings, lists));
    EXPECT_EQ(folder.ReadLines("K2_Restart.rst"), ZeroLargeBounds);

    folder.WriteLines("K2_Restart.rst", {"MORE_FORM_LEFT=5", "HOLD=250", "MAINTAIN_MODE=YES"});
    LoadSettings(paths, TSettingsModel::K2, true, settings, lists);
    EXPECT_EQ(settings.largePanelBounds.left, 5);
    // 1000 is the default hold, not the file's 250: for a K2 the options are reset rather than
    // read.
    EXPECT_EQ(settings.holdMs, 1000) << "a K2 reads no options";
    EXPECT_FALSE(settings.maintainMode);

    // As with the K3, the fields are filled left, top, right, bottom, and saved in top, left,
    // bottom, right order.
    settings.largePanelBounds = {1, 2, 3, 4};
    EXPECT_TRUE(SaveSettings(paths, TSettingsModel::K2, settings, lists));
    EXPECT_EQ(folder.ReadLines("K2_Restart.rst"),
              (TLines{"MORE_FORM_TOP=2", "MORE_FORM_LEFT=1", "MORE_FORM_BOTTOM=4", "MORE_FORM_RIGHT=3"}));
}

TEST_F(DriverSettingsFile, SmallPanelFile)
{
    folder.WriteLines("K3_Restart.rst", OperatorFile);
    Connect();
    // With no small file, the load writes the default small file and returns false, and its
    // options then reach the main file.
    EXPECT_FALSE(LoadSmallSettings(K3Paths(), false, settings, lists));
    EXPECT_EQ(folder.ReadLines("K3_SmallRestart.rst"), DefaultSmallSettingsLines());
    const TLines main = MainFile();
    ASSERT_EQ(main.size(), OperatorFile.size());
    EXPECT_EQ(main[0], "CWTUNE_ALWAYS_ON=NO") << "the small file's options are saved to the main file";
    // Only the first line is checked among the four option lines before index 4; the comparison
    // from index 4 on shows the rest of the main file is kept.
    EXPECT_EQ(TLines(main.begin() + 4, main.end()), TLines(OperatorFile.begin() + 4, OperatorFile.end()))
        << "and nothing else of the main file changes";

    // The small file holds the operator's lines without the large rectangle, followed by its own
    // SMALL_ rectangle lines.
    folder.WriteLines("K3_SmallRestart.rst", Join({TLines(OperatorFile.begin(), OperatorFile.end() - 4),
                                                   {"SMALL_MORE_FORM_TOP=7", "SMALL_MORE_FORM_LEFT=8"}}));
    EXPECT_TRUE(LoadSmallSettings(K3Paths(), true, settings, lists));
    EXPECT_EQ(settings.smallPanelBounds.top, 7);
    EXPECT_EQ(settings.smallPanelBounds.left, 8);
    EXPECT_EQ(settings.holdMs, 500);

    // The fields are filled left, top, right, bottom, so 100, 200, 500, 400 are saved as TOP=200,
    // LEFT=100, BOTTOM=400, RIGHT=500.
    settings.smallPanelBounds = {100, 200, 500, 400};
    EXPECT_TRUE(SaveSmallSettings(K3Paths(), settings, lists));
    EXPECT_EQ(folder.ReadLines("K3_SmallRestart.rst"),
              Join({TLines(OperatorFile.begin(), OperatorFile.end() - 4),
                    {"SMALL_MORE_FORM_TOP=200", "SMALL_MORE_FORM_LEFT=100", "SMALL_MORE_FORM_BOTTOM=400",
                     "SMALL_MORE_FORM_RIGHT=500"}}));
}

TEST_F(DriverSettingsFile, SmallPanelSaveBeforeAnyLoadKeepsItsFile)
{
    const TLines smallFile = Join(
        {TLines(OperatorFile.begin(), OperatorFile.end() - 4),
         {"SMALL_MORE_FORM_TOP=7", "SMALL_MORE_FORM_LEFT=8", "SMALL_MORE_FORM_BOTTOM=9", "SMALL_MORE_FORM_RIGHT=10"}});
    folder.WriteLines("K3_SmallRestart.rst", smallFile);
    // The load is given false, yet the save that follows must leave the small file exactly as it
    // was found.
    LoadSmallSettings(K3Paths(), false, settings, lists);
    EXPECT_TRUE(SaveSmallSettings(K3Paths(), settings, lists));
    EXPECT_EQ(folder.ReadLines("K3_SmallRestart.rst"), smallFile);
}

TEST_F(DriverSettingsFile, DialogResultThenSaveAndLoad)
{
    folder.WriteLines("K3_Restart.rst", OperatorFile);
    OpenLargePanel();
    TConfigDialogResult result;
    result.holdMs = "750";
    result.ritIncrementHz = "";   // the stored 25 matched no choice
    result.pageStep = "10 KHz";
    result.tuneWatts = "5";
    // An empty field keeps the stored value, as the expected lines show: tuneSeconds stays 3 and
    // ritIncrementHz stays 25.
    result.tuneSeconds = "";
    result.maintainMode = false;
    result.cwTuneAlwaysOn = true;
    result.prefPowerEnabled = false;
    // Ticked captions take positions in the order ticked, VFO A Knob 0 and Mic Gain 1; the
    // unticked Power gets -1 and is written first.
    result.tickedTabCaptions = {"VFO A Knob", "Mic Gain"};
    // Row 0 has an empty name and the stored 40-CW memory is kept whole, not its LSB values. Row 1
    // replaces the stored 20-SS memory, and row 2 is added as a new memory.
    result.quickMemoryRows = {{"0", "", "1", "1", "LSB", "1"},
                              {"1", "20-CW", "14030", "14030", "CW", "1"},
                              {"2", "6M", "50125", "50125", "USB", "2"}};
    // An empty watts cell sets antenna 1 CW to 0. The antenna 2 FM cell adds a record after the
    // existing antenna 2 USB one.
    result.prefPowerCells = {{1, "CW", ""}, {2, "FM", "20"}};
    ApplyConfigDialogResult(result, settings, lists);
    SaveSettings(K3Paths(), TSettingsModel::K3, settings, lists);
    EXPECT_TRUE(OpenLargePanel());

    const TLines expected = {"CWTUNE_ALWAYS_ON=YES",
                             "PADL_TRACKS_EXTERNAL=NO",
                             "MAINTAIN_MODE=NO",
                             "PREF_POWER_ENABLED=NO",
                             "HOLD=750",
                             "RIT_INC_HZ=25",
                             "PAGE_FREQ=10 KHz",
                             "TUNE_WATTS=5",
                             "TUNE_TIME=3",
                             "TAB=ebK3Power,Power,-1",
                             "TAB=ebK3FreqAKnob,VFO A Knob,0",
                             "TAB=ebK3MicGain,Mic Gain,1",
                             "QMEM=0,40-CW,7025,7025,CW,1",
                             "QMEM=1,20-CW,14030,14030,CW,1",
                             "QMEM=2,6M,50125,50125,USB,2",
                             "PREFPWR=1,CW,0",
                             "PREFPWR=2,USB,100",
                             "PREFPWR=2,FM,20",
                             "MORE_FORM_TOP=120",
                             "MORE_FORM_LEFT=40",
                             "MORE_FORM_BOTTOM=415",
                             "MORE_FORM_RIGHT=837"};
    // The rectangle lines are untouched by the dialog result and keep the operator's values.
    EXPECT_EQ(MainFile(), expected);
}

}   // namespace
