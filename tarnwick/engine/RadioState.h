// What the driver knows about the radio, kept from its replies. Numbers and flags are
// atomic because the host's listener threads read them through the getters while the
// user-interface thread writes them; the texts are read on the user-interface thread only.
#pragma once
#include <atomic>
#include <cstdint>

namespace tarnwick {

struct TRadioState {
    std::atomic<int32_t> displayFrequency{0};
    std::atomic<int32_t> vfoAFrequency{0};
    std::atomic<int32_t> vfoBFrequency{0};
    std::atomic<int> modeIndex{4};
    std::atomic<int> vfoAMode{0};
    std::atomic<int> subMode{0};
    // The data sub-mode of DATA and DATA-REV (DT): 0 DATA A, 1 AFSK A, 2 FSK D, 3 PSK D; -1 not yet read.
    std::atomic<int> dataMode{-1};
    std::atomic<int32_t> ritOffset{0};
    std::atomic<int32_t> xitOffset{0};
    std::atomic<bool> ritOn{false}, xitOn{false};
    std::atomic<bool> split{false}, txOnVfoB{false};
    std::atomic<int16_t> mainAfGain{0}, subAfGain{0};
    std::atomic<int> subAfGainPercent{0};
    std::atomic<int16_t> rfGain{0}, subRfGain{0};
    std::atomic<int> subRfGainPercent{0};
    std::atomic<int16_t> keyerSpeed{0};
    std::atomic<int16_t> powerWatts{0};
    std::atomic<int16_t> micGain{0};
    std::atomic<int16_t> sMeter{0};
    std::atomic<uint8_t> autoInfoMode{1};
    std::atomic<bool> k3ExtendedMode{false};
    std::atomic<bool> antenna2{false}, noiseBlanker{false}, preamp{false}, attenuator{false};
    std::atomic<bool> subOn{false}, rxAntenna{false}, atuOn{true}, cwtOn{false};
    std::atomic<bool> noiseReduction{false}, notch{false}, manualNotch{false}, afxOn{false};
    std::atomic<bool> agcOn{false}, agcFast{false};
    std::atomic<bool> voxOn{false}, qskOn{false}, testMode{false}, dualPassband{false};
    std::atomic<bool> transmitting{false};
    std::atomic<uint8_t> lockState{0};   // 0 none, 1 VFO A, 2 VFO B, 3 both
    std::atomic<bool> menuMode{false};
    // The options reply names a sub receiver ("S"): the poll cycle then asks for its gains.
    std::atomic<bool> hasSubReceiver{false};
    // The filter width in Hz, for threads other than the user-interface thread (0 when the
    // radio's reply was not a number); the text below is for the panels.
    std::atomic<int32_t> bandwidthHz{0};

    char sMeterText[6] = "";
    char vfoBText[10] = "";
    char lcdText[17] = "";
    char bandwidthText[9] = "";
    char optionsText[22] = "";
    char mcuRev[6] = "", dspRev[6] = "", auxDspRev[6] = "", dvrRev[6] = "", frontPanelRev[6] = "";
};

} // namespace tarnwick
