// Everything a panel window shows of one radio, copied out of the engine on the
// user-interface thread after each reply: a window paints from this value alone, so a
// table of snapshots tests a window without a radio.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "DriverSettings.h"

namespace tarnwick {

enum TRadioModel : int { ModelK2 = 0, ModelK3 = 1, ModelUnknown = -1 };

// The knob boxes of the large panel, in the order the refresh writes them.
enum class TPanelLevel { AfGain, SubAfGain, RfGain, SubRfGain, KeySpeed, Power, MicGain };
inline constexpr int PanelLevelCount = 7;

// Where the host wants the driver's dialogs centred.
struct TCenteringInfo {
    int32_t values[4] = {0, 0, 0, 0};
    uint8_t flag = 0;
};

struct TPanelSnapshot {
    int slot = 0;
    int model = ModelUnknown;

    // Frequencies in Hz and the radio's own texts.
    int32_t displayFrequency = 0;   // the receive VFO, shown as VFO A
    int32_t vfoAFrequency = 0;
    int32_t vfoBFrequency = 0;
    std::string vfoBText;           // VFO B's display, at most 9 characters
    std::string bandwidthText;      // "BW-" and the filter width, at most 8 characters
    std::string filterWidthText;    // the filter width as the radio gives it, at most 8 characters
    std::string displayText;        // the radio's display (DS) as it reads
    std::string menuValueText;      // the menu value box: the display text while the menu display is on
    int sMeter = 0;                 // bars lit, 0 to 21
    std::string sMeterText;         // "S0" to "S9+60"

    int vfoAMode = -1;              // mode index, -1 while unknown
    int modeIndex = 4;              // the mode the band limits are looked up for
    bool split = false, txOnVfoB = false, transmitting = false;
    bool testMode = false, dualPassband = false;
    bool ritOn = false, xitOn = false;
    int32_t ritOffset = 0;
    uint8_t lockState = 0;          // 0 none, 1 VFO A, 2 VFO B, 3 both

    // Icons of the radio's display.
    bool noiseBlanker = false, antenna2 = false, preamp = false, attenuator = false;
    bool subOn = false, rxAntenna = false, atuOn = false, cwtOn = false;
    bool noiseReduction = false, notch = false, manualNotch = false, afxOn = false;
    bool agcOn = false, agcFast = false, voxOn = false, qskOn = false;

    // Knob boxes; a box the operator is editing is not written (levelShown false).
    std::array<int, PanelLevelCount> levels{};
    std::array<bool, PanelLevelCount> levelShown{};
    bool hasSubReceiver = false;

    bool menuMode = false, menuDisplay = false;
    bool swrTuneActive = false;
    bool showClock = true;          // false while the small panel's SWR check has the clock's box
    int tuneSeconds = 5;

    // What the host asked of the panels.
    bool hideConfigPanel = false, hideClosePanel = false, hideSmallPanel = false;
    bool removeCaption = false, escCloses = true;
    bool showKeyboard = false, showMsgButtons = false;
    uint8_t panelLayout = 0;        // 0 neither strip, 1 message keys, 2 keyboard, 3 both
    TCenteringInfo centering;

    // Operator settings the panel works with.
    int knobStepHz = 10;
    bool paging = false;
    int32_t holdMs = 1000;
    int32_t ritIncrementHz = 10;
    TPanelBounds largePanelBounds, smallPanelBounds;
    std::string menuFile, menuHelpFile;

    // Radio information.
    int autoInfoMode = 0;
    bool k3ExtendedMode = false;
    std::string optionsText;
    std::string mcuRev, dspRev, auxDspRev, dvrRev, frontPanelRev;

    int Level(TPanelLevel level) const { return levels[static_cast<int>(level)]; }
    bool LevelShown(TPanelLevel level) const { return levelShown[static_cast<int>(level)]; }
};

} // namespace tarnwick
