// Everything a panel window shows of one radio, copied out of the engine on the
// user-interface thread after each reply: a window paints from this value alone, so a
// table of snapshots tests a window without a radio.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "DriverSettings.h"
#include "RadioState.h"

namespace tarnwick {

// The knob boxes of the large panel, in the order the refresh writes them.
enum class TPanelLevel { AfGain, SubAfGain, RfGain, SubRfGain, KeySpeed, Power, MicGain };
inline constexpr int PanelLevelCount = 7;

// What the host asked of the panels through its entry points, and whether the clock's box
// shows the time (not while the small panel's SWR check has it).
struct THostPanelOptions {
    bool hideConfigPanel = false, hideClosePanel = false, hideSmallPanel = false;
    bool removeCaption = false, escCloses = true;
    bool showClock = true;
    bool showKeyboard = false, showMsgButtons = false;

    // 0 neither strip, 1 message keys, 2 keyboard, 3 both.
    uint8_t PanelLayout() const { return static_cast<uint8_t>((showKeyboard ? 2 : 0) + (showMsgButtons ? 1 : 0)); }
};

struct TPanelSnapshot {
    int slot = 0;
    int model = ModelUnknown;

    // The radio as its replies left it.
    TRadioState radio;
    std::string bandwidthText;   // "BW-" and the filter width, at most 8 characters
    std::string menuValueText;   // the menu value box: the display text while the menu display is on

    // Knob boxes; a box the operator is editing is not written (levelShown false).
    std::array<int, PanelLevelCount> levels{};
    std::array<bool, PanelLevelCount> levelShown{};

    bool menuDisplay = false;
    bool swrTuneActive = false;
    int tuneSeconds = 5;

    THostPanelOptions hostOptions;

    // Operator settings the panel works with.
    int knobStepHz = 10;
    bool paging = false;
    int32_t holdMs = 1000;
    int32_t ritIncrementHz = 10;
    TPanelBounds largePanelBounds, smallPanelBounds;
    std::string menuFile, menuHelpFile;

    int Level(TPanelLevel level) const { return levels[static_cast<int>(level)]; }
    bool LevelShown(TPanelLevel level) const { return levelShown[static_cast<int>(level)]; }
};

}   // namespace tarnwick
