// The texts of the large panel's information page, built from what the radio reported
// about itself, so the panel only shows them.
#pragma once
#include <string>

#include "RadioState.h"

namespace tarnwick {

struct TRadioInfoTexts {
    static constexpr size_t OptionsCapacity = 50;
    static constexpr size_t FirmwareCapacity = 34;

    std::string autoInfo;      // "Auto-info mode: 2"
    std::string commandMode;   // "K3 Cmd Mode: Ext" or "K3 Cmd Mode: Nor"
    std::string options;       // "Options:ATU-XVTR-SUB-"
    std::string mcuFirmware, dspFirmware, auxDspFirmware, dvrFirmware, frontPanelFirmware;
};

// The option words for the letters of the radio's OM reply, in the radio maker's order.
std::string OptionsText(const char* optionsReply);
// A unit's firmware line; a revision the radio left empty or reports as "99.99" reads "n/a".
std::string FirmwareText(const char* unitLabel, const char* revision);
// User-interface thread: the texts of the state are written there.
TRadioInfoTexts RadioInfoTexts(const TRadioState& state);

}   // namespace tarnwick
