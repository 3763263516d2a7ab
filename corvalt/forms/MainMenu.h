// The menu items whose check mark is a setting, and those offered once radio 1 answers.
#pragma once
#include <cstring>
#include <stdexcept>
#include <string>

#include "RestartSettings.h"

struct TMenuSettingRow {
    const char* Item;                  // the menu item's object name
    bool TRestartSettings::*Setting;   // its check mark, or nullptr
    bool NeedsRadio;                   // offered once radio 1 is connected, and left offered
};

inline constexpr TMenuSettingRow MenuSettingRows[] = {
    {"CenterFormsinMain1", &TRestartSettings::WantCenteredForms, false},
    {"DisableScreenSaver1", &TRestartSettings::DisableScreenSaver, false},
    {"DisableAltF41", &TRestartSettings::DisableAltF4, false},
    {"ShowTitleBarsOnK3Panels1", &TRestartSettings::WantsTitleBars, false},
    {"ShareRadioOnNetworkPort1", &TRestartSettings::WantsRadioSharing, false},
    {"ShareRadioAsFlrig1", &TRestartSettings::WantsFlrigSharing, false},
    {"KeyCwForLoggers1", &TRestartSettings::WantsCwDaemonSharing, false},
    {"EnableControlSubset2", &TRestartSettings::ControlSubsetEnabled, false},
    {"SetParameters1", nullptr, true},
    {"Keyboard1", &TRestartSettings::WantsKeyboard, true},
    {"ShowMessageButtons1", &TRestartSettings::WantsMsgButtons, true},
    {"SetAutoCQDelay1", nullptr, true},
    {"AutoCQ1", &TRestartSettings::WantsAutoCq, true},
    {"StopMessage1", nullptr, true},
    {"IdentifyFOCMembers1", &TRestartSettings::ShowFocMembers, false},
    {"IdentifyCWOpsMembers1", &TRestartSettings::ShowCwoMembers, false},
    {"AcceptContactsFromOtherPrograms1", &TRestartSettings::WantsLoggerUdp, false},
};

// The row of a menu item; a name not in the table is a programming error, not a no-op.
inline const TMenuSettingRow& MenuSetting(const char* item)
{
    for (const TMenuSettingRow& row : MenuSettingRows)
        if (std::strcmp(row.Item, item) == 0)
            return row;
    throw std::out_of_range(std::string("no menu setting row for ") + item);
}
