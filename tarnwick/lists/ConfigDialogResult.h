// What the operator chose in the driver's settings dialog, as its controls read. The
// dialog fills one of these when Apply is pressed and gives it to ApplyConfigDialogResult
// with the settings and lists it was shown; the engine then saves and reloads the file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "DriverSettings.h"

struct TPrefPowerCell {
    int32_t antenna;
    std::string modeName;
    std::string watts;   // the cell's text; blank stores 0
};

struct TConfigDialogResult {
    // Texts of the selected choices; an empty text (no choice selected, because the stored
    // value matched none) keeps the value the radio already has.
    std::string holdMs;
    std::string ritIncrementHz;
    std::string pageStep;
    std::string tuneWatts;
    std::string tuneSeconds;
    bool maintainMode = false;
    bool cwTuneAlwaysOn = false;
    bool prefPowerEnabled = false;
    // Captions of the ticked tab-list lines, top to bottom.
    std::vector<std::string> tickedTabCaptions;
    std::vector<TQuickMemoryRow> quickMemoryRows;
    std::vector<TPrefPowerCell> prefPowerCells;
};

void ApplyConfigDialogResult(const TConfigDialogResult& result, TDriverSettings& settings, TRadioLists& lists);
