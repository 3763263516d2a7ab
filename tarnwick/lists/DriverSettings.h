// The driver's own settings files in the radio folder: "K3_Restart.rst" (the large panel
// and the settings dialog), "K3_SmallRestart.rst" (the small K3 panel) and "K2_Restart.rst".
//
// How the engine uses it: the radio object keeps one TDriverSettings beside its TRadioLists
// and recomputes SettingsPaths whenever the radio folder may have changed (connect, a panel
// opening). LoadSettings runs at connect, at panel binding, when the large panel opens and
// before the settings dialog; pass largePanelShowing, or true for the settings dialog so
// that it shows what the file holds. When a load returns true the lists were read again:
// apply the tab stops to a bound large panel. SaveSettings runs at connect and when a panel
// closes; until a load has read the lists, a save keeps the file's lists and numbers.
// The functions do no locking of TDriverSettings: call them from one thread at a time
// (the lists lock themselves).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RadioLists.h"

enum class TSettingsModel { K3, K2, Unrecognized };

struct TPanelBounds {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct TDriverSettings {
    // Every setting at its default, as a new file has it.
    TDriverSettings();

    bool cwTuneAlwaysOn{};
    bool paddleTracksExternal{};
    bool maintainMode{};
    bool prefPowerEnabled{};
    int32_t holdMs{};
    int32_t ritIncrementHz{};
    // Nine characters, so that the dialog's "Next Band" is kept whole.
    char pageStep[10]{};
    int32_t tuneWatts{};
    int32_t tuneSeconds{};
    TPanelBounds largePanelBounds;
    TPanelBounds smallPanelBounds;
    // Set by the first load that read the lists and numbers; before it, memory holds only
    // the defaults above, which must never overwrite what the operator stored in the file.
    bool listsLoaded = false;
};

// Empty paths for an unrecognised model (and smallSettingsFile for a K2): loads and saves
// with an empty path do nothing.
struct TSettingsPaths {
    std::string settingsFile;
    std::string smallSettingsFile;
    std::string menuFile;
    std::string menuHelpFile;
};
TSettingsPaths SettingsPaths(TSettingsModel model, const std::string& radioDirectory);

// What a missing file is replaced by before it is read.
std::vector<std::string> DefaultSettingsLines(TSettingsModel model);
std::vector<std::string> DefaultSmallSettingsLines();

// True when the lists were read (the caller then applies the tab stops). A file that
// cannot be created or read leaves every value as it was.
bool LoadSettings(const TSettingsPaths& paths, TSettingsModel model, bool largePanelShowing, TDriverSettings& settings,
                  TRadioLists& lists);
bool SaveSettings(const TSettingsPaths& paths, TSettingsModel model, const TDriverSettings& settings,
                  TRadioLists& lists);
// The small K3 panel's file; the load ends with a save of the main file, as the small
// panel shares the main file's options.
bool LoadSmallSettings(const TSettingsPaths& paths, bool largePanelShowing, TDriverSettings& settings,
                       TRadioLists& lists);
bool SaveSmallSettings(const TSettingsPaths& paths, const TDriverSettings& settings, TRadioLists& lists);
