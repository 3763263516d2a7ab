#include "DriverSettings.h"

#include <velmora/Files.h>

#include "DecimalText.h"
#include "KeyValueLines.h"
#include "ListFields.h"
#include "TextHelpers.h"

namespace {

constexpr size_t MaxPathLength = 260;

struct TFlagKey {
    const char* key;
    bool TDriverSettings::*field;
};
constexpr TFlagKey FlagKeys[] = {
    {"CWTUNE_ALWAYS_ON", &TDriverSettings::cwTuneAlwaysOn},
    {"PADL_TRACKS_EXTERNAL", &TDriverSettings::paddleTracksExternal},
    {"MAINTAIN_MODE", &TDriverSettings::maintainMode},
    {"PREF_POWER_ENABLED", &TDriverSettings::prefPowerEnabled},
};

// Window rectangle keys, in the order they are written.
struct TSideKey {
    const char* side;
    int32_t TPanelBounds::*field;
};
constexpr TSideKey SideKeys[] = {
    {"TOP", &TPanelBounds::top},
    {"LEFT", &TPanelBounds::left},
    {"BOTTOM", &TPanelBounds::bottom},
    {"RIGHT", &TPanelBounds::right},
};
constexpr const char* LargePanelPrefix = "MORE_FORM_";
constexpr const char* SmallPanelPrefix = "SMALL_MORE_FORM_";

// A new K3 file: no MAINTAIN_MODE and no RIT_INC_HZ line, as the radio's first files had.
constexpr const char* NewFileValueLines[] = {
    "CWTUNE_ALWAYS_ON=NO", "PADL_TRACKS_EXTERNAL=NO", "PREF_POWER_ENABLED=NO", "HOLD=1000",
    "PAGE_FREQ=5 KHz",     "TUNE_WATTS=30",           "TUNE_TIME=5",
};
constexpr int NewFileQuickMemories = 10;

std::string PathIn(const std::string& folder, const char* fileName)
{
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    path += fileName;
    return path.substr(0, MaxPathLength);
}

// The first line's value; a key that is absent reads as the empty text.
std::string KeyValue(const std::vector<std::string>& lines, const std::string& key)
{
    std::string value;
    FindKeyValue(lines, key, value, false);
    return value;
}

bool StartsWithText(const std::string& line, const char* prefix)
{
    return SameText(line.substr(0, std::char_traits<char>::length(prefix)), prefix);
}

void ReadFlags(const std::vector<std::string>& lines, TDriverSettings& settings)
{
    for (const TFlagKey& flag : FlagKeys)
        settings.*flag.field = YesValue(KeyValue(lines, flag.key));
}

void ReadBounds(const std::vector<std::string>& lines, const char* prefix, TPanelBounds& bounds)
{
    bounds = TPanelBounds();
    for (const TSideKey& side : SideKeys) {
        const std::string value = KeyValue(lines, std::string(prefix) + side.side);
        if (!value.empty())
            bounds.*side.field = DecimalValue(value);
    }
}

void ReadNumbers(const std::vector<std::string>& lines, TDriverSettings& settings)
{
    settings.holdMs = DecimalValue(KeyValue(lines, "HOLD"));
    settings.ritIncrementHz = DecimalValue(KeyValue(lines, "RIT_INC_HZ"));
    settings.tuneWatts = DecimalValue(KeyValue(lines, "TUNE_WATTS"));
    settings.tuneSeconds = DecimalValue(KeyValue(lines, "TUNE_TIME"));
    SetField(settings.pageStep, KeyValue(lines, "PAGE_FREQ"));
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
    if (stored.tabStops.empty())
        for (const TTabStopDefault& entry : DefaultTabStops)
            stored.tabStops.push_back(entry.Record());
    return stored;
}

void ReadFull(const std::vector<std::string>& lines, TDriverSettings& settings, TRadioLists& lists)
{
    ReadNumbers(lines, settings);
    lists.ReplaceStoredLists(ReadStoredLists(lines));
    settings.listsLoaded = true;
}

void AddBoundsLines(std::vector<std::string>& lines, const char* prefix, const TPanelBounds& bounds)
{
    for (const TSideKey& side : SideKeys)
        lines.push_back(std::string(prefix) + side.side + "=" + std::to_string(bounds.*side.field));
}

// Lines 1 to 12 of both K3 files: options, numbers and the three lists.
std::vector<std::string> BodyLines(const TDriverSettings& settings, const TStoredLists& stored)
{
    std::vector<std::string> lines;
    for (const TFlagKey& flag : FlagKeys)
        lines.push_back(std::string(flag.key) + "=" + YesNo(settings.*flag.field));
    lines.push_back("HOLD=" + std::to_string(settings.holdMs));
    lines.push_back("RIT_INC_HZ=" + std::to_string(settings.ritIncrementHz));
    lines.push_back(std::string("PAGE_FREQ=") + settings.pageStep);
    lines.push_back("TUNE_WATTS=" + std::to_string(settings.tuneWatts));
    lines.push_back("TUNE_TIME=" + std::to_string(settings.tuneSeconds));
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
    if (settings.listsLoaded || !platform::ReadAllLines(path, fileLines))
        return BodyLines(settings, lists.StoredLists(true));
    TDriverSettings kept = settings;
    ReadNumbers(fileLines, kept);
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

} // namespace

TSettingsPaths SettingsPaths(TSettingsModel model, const std::string& radioDirectory)
{
    TSettingsPaths paths;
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
    case TSettingsModel::Unrecognized:
        break;
    }
    return paths;
}

std::vector<std::string> DefaultSettingsLines(TSettingsModel model)
{
    std::vector<std::string> lines;
    if (model == TSettingsModel::K3)
        lines = NewFileLines(2);
    AddBoundsLines(lines, LargePanelPrefix, TPanelBounds());
    return lines;
}

std::vector<std::string> DefaultSmallSettingsLines()
{
    return NewFileLines(1);
}

bool LoadSettings(const TSettingsPaths& paths, TSettingsModel model, bool largePanelShowing,
                  TDriverSettings& settings, TRadioLists& lists)
{
    if (paths.settingsFile.empty() || model == TSettingsModel::Unrecognized)
        return false;
    const std::string path = platform::FindFileIgnoringCase(paths.settingsFile);
    std::vector<std::string> lines;
    if (!ReadOrCreate(path, DefaultSettingsLines(model), lines))
        return false;
    if (model == TSettingsModel::K3)
        ReadFlags(lines, settings);
    ReadBounds(lines, LargePanelPrefix, settings.largePanelBounds);
    if (model == TSettingsModel::K2)
        return false;
    ReadBounds(lines, SmallPanelPrefix, settings.smallPanelBounds);
    if (!largePanelShowing)
        return false;
    ReadFull(lines, settings, lists);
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
    if (model == TSettingsModel::K3)
        lines = BodyLinesFor(path, settings, lists);
    AddBoundsLines(lines, LargePanelPrefix, settings.largePanelBounds);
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
    ReadFlags(lines, settings);
    ReadBounds(lines, SmallPanelPrefix, settings.smallPanelBounds);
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
    std::vector<std::string> lines = BodyLinesFor(path, settings, lists);
    AddBoundsLines(lines, SmallPanelPrefix, settings.smallPanelBounds);
    return platform::ReplaceFileLines(path, lines);
}
