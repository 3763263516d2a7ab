// The panel's copy of the radio: taken on the user-interface thread, where the texts are
// written, so it is consistent with the reply just processed.
#include <cstring>

#include "ElecraftRadio.h"

namespace tarnwick {

namespace {

// Copies a fixed char buffer up to its first NUL or up to capacity characters, so a buffer filled
// to the end without a terminator is not read past.
std::string Cut(const char* text, size_t capacity)
{
    return std::string(text, strnlen(text, capacity));
}

} // namespace

TPanelSnapshot TElecraftRadio::Snapshot() const
{
    TPanelSnapshot s;
    s.slot = slot;
    s.model = model;

    // The shown frequency and both VFOs are copied as numbers; the texts below are cut from fixed
    // buffers.
    s.displayFrequency = state.displayFrequency;
    s.vfoAFrequency = state.vfoAFrequency;
    s.vfoBFrequency = state.vfoBFrequency;
    // A capacity of 9 keeps at most nine characters of the VFO B text, whatever the buffer holds.
    s.vfoBText = Cut(state.vfoBText, 9);
    s.filterWidthText = Cut(state.bandwidthText, sizeof state.bandwidthText);
    // The prefix counts toward the 8: a width text "2.70" gives "BW-2.70", and a width over five
    // characters is cut.
    s.bandwidthText = ("BW-" + s.filterWidthText).substr(0, 8);
    s.displayText = Cut(state.lcdText, sizeof state.lcdText);
    // The menu value box mirrors the display text only while the menu display is on; otherwise it
    // is empty.
    s.menuValueText = menuDisplay ? s.displayText : std::string();
    s.sMeter = state.sMeter;
    s.sMeterText = Cut(state.sMeterText, 5);

    s.vfoAMode = state.vfoAMode;
    s.modeIndex = state.modeIndex;
    s.split = state.split;
    s.txOnVfoB = state.txOnVfoB;
    s.transmitting = state.transmitting;
    s.testMode = state.testMode;
    s.dualPassband = state.dualPassband;
    s.ritOn = state.ritOn;
    s.xitOn = state.xitOn;
    s.ritOffset = state.ritOffset;
    s.lockState = state.lockState;

    s.noiseBlanker = state.noiseBlanker;
    s.antenna2 = state.antenna2;
    s.preamp = state.preamp;
    s.attenuator = state.attenuator;
    s.subOn = state.subOn;
    s.rxAntenna = state.rxAntenna;
    s.atuOn = state.atuOn;
    s.cwtOn = state.cwtOn;
    s.noiseReduction = state.noiseReduction;
    s.notch = state.notch;
    s.manualNotch = state.manualNotch;
    s.afxOn = state.afxOn;
    s.agcOn = state.agcOn;
    s.agcFast = state.agcFast;
    s.voxOn = state.voxOn;
    s.qskOn = state.qskOn;

    // The order must follow TPanelLevel: AF, sub AF, RF, sub RF, key speed, power, mic gain, with
    // the sub boxes in percent.
    s.levels = {state.mainAfGain, state.subAfGainPercent, state.rfGain, state.subRfGainPercent,
                state.keyerSpeed, state.powerWatts, state.micGain};
    s.hasSubReceiver = state.hasSubReceiver;
    for (int i = 0; i < PanelLevelCount; ++i)
        s.levelShown[i] = levelShown[i];

    s.menuMode = state.menuMode;
    s.menuDisplay = menuDisplay;
    s.swrTuneActive = swrTuneActive;
    s.showClock = showClock;
    s.tuneSeconds = tuneSeconds;

    s.hideConfigPanel = hideConfigPanel;
    s.hideClosePanel = hideClosePanel;
    s.hideSmallPanel = hideSmallPanel;
    s.removeCaption = removeCaption;
    s.escCloses = escCloses;
    s.showKeyboard = showKeyboard;
    s.showMsgButtons = showMsgButtons;
    s.panelLayout = panelLayout;
    s.centering = CenteringInfo();

    s.knobStepHz = knobStepHz;
    s.paging = vfoAKnobPaging;
    {
        // These fields are shared behind settingsLock, so they are copied in one locked block and
        // stay consistent with each other.
        std::lock_guard<std::mutex> guard(settingsLock);
        s.holdMs = settings.holdMs;
        s.ritIncrementHz = settings.ritIncrementHz;
        s.largePanelBounds = settings.largePanelBounds;
        s.smallPanelBounds = settings.smallPanelBounds;
        s.menuFile = paths.menuFile;
        s.menuHelpFile = paths.menuHelpFile;
    }

    s.autoInfoMode = state.autoInfoMode;
    s.k3ExtendedMode = state.k3ExtendedMode;
    // At most 21 characters of the options and 5 of each revision are kept, as with the other
    // fixed buffers.
    s.optionsText = Cut(state.optionsText, 21);
    s.mcuRev = Cut(state.mcuRev, 5);
    s.dspRev = Cut(state.dspRev, 5);
    s.auxDspRev = Cut(state.auxDspRev, 5);
    s.dvrRev = Cut(state.dvrRev, 5);
    s.frontPanelRev = Cut(state.frontPanelRev, 5);
    return s;
}

} // namespace tarnwick
