// The panel's copy of the radio, whole, beside what the host and the operator chose for the
// panels.
#include "ElecraftRadio.h"

namespace tarnwick {

TPanelSnapshot TElecraftRadio::Snapshot() const
{
    TPanelSnapshot s;
    s.slot = slot;
    s.model = model;
    s.radio = State();
    const TRadioState& radio = s.radio;
    // The prefix plus the radio's text is cut to 8 characters; for example, "2700" gives
    // "BW-2700".
    s.bandwidthText = ("BW-" + radio.bandwidthText).substr(0, 8);
    // The display text goes to the panel only while menuDisplay is on.
    s.menuValueText = menuDisplay ? radio.lcdText : std::string();

    // The order follows TPanelLevel, and the sub receiver gains are given in percent.
    s.levels = {radio.mainAfGain, radio.subAfGainPercent, radio.rfGain, radio.subRfGainPercent,
                radio.keyerSpeed, radio.powerWatts,       radio.micGain};
    for (int i = 0; i < PanelLevelCount; ++i)
        s.levelShown[i] = levelShown[i];

    s.menuDisplay = menuDisplay;
    s.swrTuneActive = swrTuneActive;
    s.tuneSeconds = Options().tuneSeconds;
    s.hostOptions = HostPanelOptions();

    s.knobStepHz = knobStepHz;
    s.paging = vfoAKnobPaging;
    {
        // Settings and paths are copied together under one lock, so the panel never mixes two
        // saves.
        std::lock_guard<std::mutex> guard(settingsLock);
        s.holdMs = settings.holdMs;
        s.ritIncrementHz = settings.ritIncrementHz;
        s.largePanelBounds = settings.largePanelBounds;
        s.smallPanelBounds = settings.smallPanelBounds;
        s.menuFile = paths.menuFile;
        s.menuHelpFile = paths.menuHelpFile;
    }

    return s;
}

}   // namespace tarnwick
