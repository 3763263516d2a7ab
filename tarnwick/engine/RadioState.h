// What the driver knows about the radio, kept from its replies: plain values the radio owns
// and hands out whole (`State()`), so a reader on any thread sees one consistent picture.
// A new flag of the radio is a member here, its reply handling and its painting.
#pragma once
#include <cstdint>
#include <string>

namespace tarnwick {

enum TRadioModel : int { ModelK2 = 0, ModelK3 = 1, ModelUnknown = -1 };

// The data sub-mode of DATA and DATA-REV (DT): its digit is the value.
enum TDataMode : int { DataModeUnread = -1, DataA = 0, AfskA = 1, FskD = 2, PskD = 3 };

struct TRadioState {
    // Every value is what the radio last said: a setting shows here once the radio reports it.
    int32_t vfoAFrequency = 0;   // the receive VFO, shown as VFO A
    int32_t vfoBFrequency = 0;
    int modeIndex = 4;   // VFO A's mode
    int subMode = 0;
    TDataMode dataMode = DataModeUnread;
    int32_t ritOffset = 0;
    int32_t xitOffset = 0;
    bool ritOn = false, xitOn = false;
    bool split = false, txOnVfoB = false;
    int16_t mainAfGain = 0, subAfGain = 0;
    int subAfGainPercent = 0;
    int16_t rfGain = 0, subRfGain = 0;
    int subRfGainPercent = 0;
    int16_t keyerSpeed = 0;
    int16_t powerWatts = 0;
    int16_t micGain = 0;
    int16_t sMeter = 0;   // bars lit, 0 to 21
    uint8_t autoInfoMode = 1;
    bool k3ExtendedMode = false;
    bool antenna2 = false, noiseBlanker = false, preamp = false, attenuator = false;
    bool subOn = false, rxAntenna = false, atuOn = true, cwtOn = false;
    bool noiseReduction = false, notch = false, manualNotch = false, afxOn = false;
    bool agcOn = false, agcFast = false;
    bool voxOn = false, qskOn = false, testMode = false, dualPassband = false;
    bool transmitting = false;
    uint8_t lockState = 0;   // 0 none, 1 VFO A, 2 VFO B, 3 both
    bool menuMode = false;
    // The options reply names a sub receiver ("S"): the poll cycle then asks for its gains.
    bool hasSubReceiver = false;
    // The filter width in Hz (0 when the radio's reply was not a number), and as the radio gives it.
    int32_t bandwidthHz = 0;
    std::string bandwidthText;   // at most 8 characters

    std::string sMeterText;   // "S0" to "S9+60"
    std::string vfoBText;     // VFO B's display, at most 9 characters
    std::string lcdText;      // the radio's display (DS) as it reads
    std::string optionsText;
    std::string mcuRev, dspRev, auxDspRev, dvrRev, frontPanelRev;
};

// What a host reads through the getters when the radio-state event tells it something changed
// (GETFREQUENCY, GETMODE, GETRITFREQ, GETRITISON, GETXITFREQ, GETXITISON, GETOUTPUTPOWER,
// GETKEYERSPEED): the event is signalled only when one of these differs from the last signal.
struct THostReadings {
    int32_t frequency = 0;
    int mode = 0;
    int32_t ritOffset = 0, xitOffset = 0;
    bool ritOn = false, xitOn = false;
    int16_t powerWatts = 0, keyerSpeed = 0;

    bool operator==(const THostReadings&) const = default;
};

inline THostReadings HostReadings(const TRadioState& state)
{
    return {state.vfoAFrequency, state.modeIndex, state.ritOffset,  state.xitOffset,
            state.ritOn,         state.xitOn,     state.powerWatts, state.keyerSpeed};
}

}   // namespace tarnwick
