/*
 * Reads and writes the driver's restart files as KEY=VALUE lines through four row tables: flags,
 * numbers and the two panel rectangles. A load writes the default lines when the file is missing
 * and reads flags and rectangles at once. Numbers and the three stored lists reach the live
 * settings only through ReadFull, which also sets listsLoaded. A save rebuilds the file's lines:
 * the body comes from memory once listsLoaded is set and from the file before that, and the panel
 * rectangle follows.
 */
#include "DriverSettings.h"

#include <velmora/Files.h>

#include "ListFields.h"
#include "SettingsRows.h"
#include "TextHelpers.h"

namespace {

constexpr size_t MaxPathLength = 260;

// Each macro builds a captureless lambda that hands a row the address of one member. NUMBER
// expands exactly like FLAG, and all four macros are undefined after the tables.
#define FLAG(member) [](TDriverSettings& s) -> TSettingField { return &s.member; }
#define NUMBER(member) FLAG(member)
#define SIDE(panel, side) [](TDriverSettings& s) -> TSettingField { return &s.panel.side; }
#define ALWAYS TSettingWrite::Always

// Read by both K3 loads and by no K2 load, and written first in every K3 body.
constexpr TSettingRow<TDriverSettings> FlagKeys[] = {
    {"CWTUNE_ALWAYS_ON", FLAG(cwTuneAlwaysOn), 0, "NO", ALWAYS},
    {"PADL_TRACKS_EXTERNAL", FLAG(paddleTracksExternal), 0, "NO", ALWAYS},
    {"MAINTAIN_MODE", FLAG(maintainMode), 0, "NO", ALWAYS},
    {"PREF_POWER_ENABLED", FLAG(prefPowerEnabled), 0, "NO", ALWAYS},
};

// Read into the live settings only by ReadFull, so until a full load the hold, RIT step, page step
// and tune values keep their defaults.
constexpr TSettingRow<TDriverSettings> NumberKeys[] = {
    {"HOLD", NUMBER(holdMs), 0, "1000", ALWAYS},
    {"RIT_INC_HZ", NUMBER(ritIncrementHz), 0, "10", ALWAYS},
    {"PAGE_FREQ",
     [](TDriverSettings& s) -> TSettingField {
         // pageStep is a char array, so its row gets the buffer and its full size, terminator
         // included, instead of a member address.
         return TSettingBuffer{s.pageStep, sizeof s.pageStep};
     },
     0, "5 KHz", ALWAYS},
    {"TUNE_WATTS", NUMBER(tuneWatts), 0, "30", ALWAYS},
    {"TUNE_TIME", NUMBER(tuneSeconds), 0, "5", ALWAYS},
};

// Window rectangles, in the order they are written.
constexpr TSettingRow<TDriverSettings> LargePanelKeys[] = {
    {"MORE_FORM_TOP", SIDE(largePanelBounds, top), 0, "0", ALWAYS},
    {"MORE_FORM_LEFT", SIDE(largePanelBounds, left), 0, "0", ALWAYS},
    {"MORE_FORM_BOTTOM", SIDE(largePanelBounds, bottom), 0, "0", ALWAYS},
    {"MORE_FORM_RIGHT", SIDE(largePanelBounds, right), 0, "0", ALWAYS},
};
// Read from the main K3 file and from the small file, but written only to the small file.
constexpr TSettingRow<TDriverSettings> SmallPanelKeys[] = {
    {"SMALL_MORE_FORM_TOP", SIDE(smallPanelBounds, top), 0, "0", ALWAYS},
    {"SMALL_MORE_FORM_LEFT", SIDE(smallPanelBounds, left), 0, "0", ALWAYS},
    {"SMALL_MORE_FORM_BOTTOM", SIDE(smallPanelBounds, bottom), 0, "0", ALWAYS},
    {"SMALL_MORE_FORM_RIGHT", SIDE(smallPanelBounds, right), 0, "0", ALWAYS},
};
using TSettingRows = std::span<const TSettingRow<TDriverSettings>>;

#undef ALWAYS
#undef SIDE
#undef NUMBER
#undef FLAG

// A new K3 file: no MAINTAIN_MODE and no RIT_INC_HZ line, as the radio's first files had.
constexpr const char* NewFileValueLines[] = {
    "CWTUNE_ALWAYS_ON=NO", "PADL_TRACKS_EXTERNAL=NO", "PREF_POWER_ENABLED=NO", "HOLD=1000",
    "PAGE_FREQ=5 KHz",     "TUNE_WATTS=30",           "TUNE_TIME=5",
};
// Ten quick-memory rows with ids 0 to 9, zero-padded to the id width: "00" to "09" in the main
// file and "0" to "9" in the small one.
constexpr int NewFileQuickMemories = 10;

// The folder must not be empty, as back() reads its last character; SettingsPaths returns before
// calling this for an empty folder. The joined path is cut to MaxPathLength characters.
std::string PathIn(const std::string& folder, const char* fileName)
{
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    path += fileName;
    return path.substr(0, MaxPathLength);
}

bool StartsWithText(const std::string& line, const char* prefix)
{
    return SameText(line.substr(0, std::char_traits<char>::length(prefix)), prefix);
}

void AddLines(std::vector<std::string>& lines, TSettingRows rows, const TDriverSettings& settings)
{
    const std::vector<std::string> rowLines = SettingLines(rows, settings);
    lines.insert(lines.end(), rowLines.begin(), rowLines.end());
}

// The lists as a full load reads them; a file without tab stops gets the default ones.
TStoredLists ReadStoredLists(const std::vector<std::string>& lines)
{
    TStoredLists stored;
    for (const std::string& line : lines) {
        if (StartsWithText(line, "TAB"))
            stored.tabStops.push_back(TTabStop::FromLine(line));
        else if (StartsWithText(line, "QMEM"))
            stored.quickMemories.push_back(TQuickMemory::FromLine(line));
        else if (StartsWithText(line, "PREFPWR"))
            stored.prefPowers.push_back(TPrefPower::FromLine(line));
    }
    // Defaults are added only when the file has no tab line at all.
    if (stored.tabStops.empty())
        for (const TTabStopDefault& entry : DefaultTabStops)
            stored.tabStops.push_back(entry.Record());
    return stored;
}

void ReadFull(const std::vector<std::string>& lines, TDriverSettings& settings, TRadioLists& lists)
{
    ReadSettingRows<TDriverSettings>(NumberKeys, lines, settings);
    lists.ReplaceStoredLists(ReadStoredLists(lines));
    // From here on, saves write memory's numbers and lists instead of the file's.
    settings.listsLoaded = true;
}

// Lines 1 to 12 of both K3 files: options, numbers and the three lists.
std::vector<std::string> BodyLines(const TDriverSettings& settings, const TStoredLists& stored)
{
    // Panel rectangles are not part of the body; each save appends its own panel's rectangle.
    std::vector<std::string> lines;
    AddLines(lines, FlagKeys, settings);
    AddLines(lines, NumberKeys, settings);
    for (const TTabStop& tabStop : stored.tabStops)
        lines.push_back(tabStop.Line());
    for (const TQuickMemory& memory : stored.quickMemories)
        lines.push_back(memory.Line());
    for (const TPrefPower& power : stored.prefPowers)
        lines.push_back(power.Line());
    return lines;
}

// Lines 1 to 12 for the file at path. Before any load has read the lists, memory holds only
// defaults for the numbers and lists, so those come from the file itself: connecting must
// never wipe the operator's quick memories, preferred powers or tab order.
std::vector<std::string> BodyLinesFor(const std::string& path, const TDriverSettings& settings, TRadioLists& lists)
{
    std::vector<std::string> fileLines;
    // Memory is used once a full load has run, and also when the file cannot be read, as then
    // there is nothing to keep.
    if (settings.listsLoaded || !platform::ReadAllLines(path, fileLines))
        return BodyLines(settings, lists.StoredLists(true));
    // Flags still come from memory. Only the numbers are read from the file, into a copy, and the
    // lists into a scratch TRadioLists, so the live settings and lists stay untouched.
    TDriverSettings kept = settings;
    ReadSettingRows<TDriverSettings>(NumberKeys, fileLines, kept);
    TRadioLists fileLists;
    fileLists.ReplaceStoredLists(ReadStoredLists(fileLines));
    return BodyLines(kept, fileLists.StoredLists(true));
}

// Writes the default file when the file is missing, then reads it.
bool ReadOrCreate(const std::string& path, const std::vector<std::string>& defaultLines,
                  std::vector<std::string>& lines)
{
    if (!platform::FileExists(path))
        platform::ReplaceFileLines(path, defaultLines);
    return platform::ReadAllLines(path, lines);
}

std::vector<std::string> NewFileLines(int quickMemoryIdWidth)
{
    std::vector<std::string> lines(std::begin(NewFileValueLines), std::end(NewFileValueLines));
    for (const TTabStopDefault& entry : NewFileTabStops)
        lines.push_back(entry.Record().Line());
    for (int number = 0; number < NewFileQuickMemories; ++number) {
        TQuickMemory memory;
        const std::string digits = std::to_string(number);
        // The width must be at least the digit count of the largest id; 9 has one digit, so widths
        // 1 and 2 both fit.
        SetField(memory.id, std::string(size_t(quickMemoryIdWidth) - digits.size(), '0') + digits);
        SetField(memory.caption, "?");
        lines.push_back(memory.Line());
    }
    for (int antenna = 1; antenna <= 2; ++antenna)
        for (const char* mode : PreferredPowerModes) {
            TPrefPower power;
            power.antenna = antenna;
            SetField(power.modeName, mode);
            lines.push_back(power.Line());
        }
    return lines;
}

}   // namespace

TDriverSettings::TDriverSettings()
{
    // Defaults come from the same four tables that read and write the file; listsLoaded stays
    // false.
    for (TSettingRows rows :
         {TSettingRows(FlagKeys), TSettingRows(NumberKeys), TSettingRows(LargePanelKeys), TSettingRows(SmallPanelKeys)})
        ApplySettingDefaults(rows, *this);
}

TSettingsPaths SettingsPaths(TSettingsModel model, const std::string& radioDirectory)
{
    TSettingsPaths paths;
    // An empty folder leaves every path empty, so every load and save here returns false.
    if (radioDirectory.empty())
        return paths;
    switch (model) {
    case TSettingsModel::K3:
        paths.settingsFile = PathIn(radioDirectory, "K3_Restart.rst");
        paths.smallSettingsFile = PathIn(radioDirectory, "K3_SmallRestart.rst");
        paths.menuFile = PathIn(radioDirectory, "K3_MENUS.txt");
        paths.menuHelpFile = PathIn(radioDirectory, "K3MenuHelp.txt");
        break;
    case TSettingsModel::K2:
        paths.settingsFile = PathIn(radioDirectory, "K2_Restart.rst");
        paths.menuFile = PathIn(radioDirectory, "K2_MENUS.txt");
        paths.menuHelpFile = PathIn(radioDirectory, "K2MenuHelp.txt");
        break;
    case TSettingsModel::Unrecognized: break;
    }
    return paths;
}

std::vector<std::string> DefaultSettingsLines(TSettingsModel model)
{
    std::vector<std::string> lines;
    // A K2 default file holds only the large-panel rectangle lines, at their table defaults.
    if (model == TSettingsModel::K3)
        lines = NewFileLines(2);
    AddLines(lines, LargePanelKeys, TDriverSettings());
    return lines;
}

std::vector<std::string> DefaultSmallSettingsLines()
{
    return NewFileLines(1);
}

bool LoadSettings(const TSettingsPaths& paths, TSettingsModel model, bool largePanelShowing, TDriverSettings& settings,
                  TRadioLists& lists)
{
    if (paths.settingsFile.empty() || model == TSettingsModel::Unrecognized)
        return false;
    const std::string path = platform::FindFileIgnoringCase(paths.settingsFile);
    std::vector<std::string> lines;
    if (!ReadOrCreate(path, DefaultSettingsLines(model), lines))
        return false;
    // The steps stop by model and panel. A K2 reads only the large-panel rectangle and returns
    // false. A K3 reads flags and both rectangles, and returns false unless the large panel shows;
    // only then are numbers and lists read.
    if (model == TSettingsModel::K3)
        ReadSettingRows<TDriverSettings>(FlagKeys, lines, settings);
    ReadSettingRows<TDriverSettings>(LargePanelKeys, lines, settings);
    if (model == TSettingsModel::K2)
        return false;
    ReadSettingRows<TDriverSettings>(SmallPanelKeys, lines, settings);
    if (!largePanelShowing)
        return false;
    ReadFull(lines, settings, lists);
    // Saving straight after the full read rewrites the file from what was just read, adding any
    // key it lacked, such as MAINTAIN_MODE in a new file.
    SaveSettings(paths, model, settings, lists);
    return true;
}

bool SaveSettings(const TSettingsPaths& paths, TSettingsModel model, const TDriverSettings& settings,
                  TRadioLists& lists)
{
    if (paths.settingsFile.empty() || model == TSettingsModel::Unrecognized)
        return false;
    const std::string path = platform::FindFileIgnoringCase(paths.settingsFile);
    std::vector<std::string> lines;
    // A K2 file gets only the large-panel rectangle; a K3 file gets the body first.
    if (model == TSettingsModel::K3)
        lines = BodyLinesFor(path, settings, lists);
    AddLines(lines, LargePanelKeys, settings);
    return platform::ReplaceFileLines(path, lines);
}

bool LoadSmallSettings(const TSettingsPaths& paths, bool largePanelShowing, TDriverSettings& settings,
                       TRadioLists& lists)
{
    if (paths.smallSettingsFile.empty())
        return false;
    std::vector<std::string> lines;
    if (!ReadOrCreate(platform::FindFileIgnoringCase(paths.smallSettingsFile), DefaultSmallSettingsLines(), lines))
        return false;
    // The small file's flags replace those read from the main file, and the save below writes them
    // into the main file as a K3.
    ReadSettingRows<TDriverSettings>(FlagKeys, lines, settings);
    ReadSettingRows<TDriverSettings>(SmallPanelKeys, lines, settings);
    if (largePanelShowing)
        ReadFull(lines, settings, lists);
    SaveSettings(paths, TSettingsModel::K3, settings, lists);
    return largePanelShowing;
}

bool SaveSmallSettings(const TSettingsPaths& paths, const TDriverSettings& settings, TRadioLists& lists)
{
    if (paths.smallSettingsFile.empty())
        return false;
    const std::string path = platform::FindFileIgnoringCase(paths.smallSettingsFile);
    // The body is built as for the main file, from this small file until listsLoaded is set, with
    // the small-panel rectangle appended.
    std::vector<std::string> lines = BodyLinesFor(path, settings, lists);
    AddLines(lines, SmallPanelKeys, settings);
    return platform::ReplaceFileLines(path, lines);
}
