// The front panel's controls as rows: what each is called and what it may hold, and the
// switches the panels press. The panels, the K3 hot zones, the engine's limits
// and the network port read these rows rather than keeping numbers of their own.
#pragma once
#include <cstddef>
#include <string_view>

#include "EnumTables.h"
#include "PanelSnapshot.h"

namespace tarnwick {

// The knob boxes in the order of TPanelLevel, then the controls that only take the focus
// or steer the compact panels' slider.
enum class TPanelControl : uint8_t {
    AfGain,
    SubAfGain,
    RfGain,
    SubRfGain,
    KeySpeed,
    Power,
    MicGain,
    FreqStep,
    VfoAKnob,
    RitOffset,
    Bandwidth,
};

// The compact panels' slider while the control is selected; page 0 when it cannot be.
struct TSliderSteps {
    int page, line;
};

struct TPanelControlRow {
    TPanelControl control;
    std::string_view caption;      // accessible name, and the caption of its tab stop
    std::string_view objectName;   // the large K3 panel's control, empty when it has none
    std::string_view tabStopId;    // its name in the settings file's TAB= lines, empty when none
    int low, high;                 // what the operator can set from a panel
    TSliderSteps slider;
};

// The keyer speed is 8 to 50 everywhere: the K3 takes KS008 to KS050; a K2 holds anything
// below its own 9 at 9 by itself. Main RF gain is 0 to 250, what the radio's RG takes. The
// power reaches 110 W, a K3 with its 100 W amplifier at the top of its PC range.
// Index = TPanelControl value.
inline constexpr TPanelControlRow PanelControls[] = {
    {TPanelControl::AfGain, "Main AF Gain", "ebAFGain", "ebK3AFGain", 0, 255, {20, 5}},
    {TPanelControl::SubAfGain, "Sub AF Gain", "ebAFGainSub", "ebK3AFGainSub", 0, 100, {0, 0}},
    {TPanelControl::RfGain, "Main RF Gain", "ebRFGain", "ebK3RFGain", 0, 250, {20, 5}},
    {TPanelControl::SubRfGain, "Sub RF Gain", "ebRFGainSub", "ebK3RFGainSub", 0, 100, {0, 0}},
    {TPanelControl::KeySpeed, "Key Speed", "ebKeySpeed", "ebK3KeySpeed", 8, 50, {5, 1}},
    {TPanelControl::Power, "Power", "ebPower", "ebK3Power", 0, 110, {0, 0}},
    {TPanelControl::MicGain, "Mic Gain", "ebMicGain", "ebK3MicGain", 0, 60, {0, 0}},
    {TPanelControl::FreqStep, "Frequency Step", "pnFreqStep", "pnK3FreqStep", 0, 0, {0, 0}},
    {TPanelControl::VfoAKnob, "VFO A Knob", "ebFreqAKnob", "ebK3FreqAKnob", 0, 0, {0, 0}},
    // The slider's page of 100 Hz; its line is the operator's RIT step.
    {TPanelControl::RitOffset, "RIT/XIT Knob", "ebRit", "ebK3RitOffset", -1000, 1000, {100, 0}},
    // The filter width in hertz.
    {TPanelControl::Bandwidth, "XFIL", "", "", 0, 2800, {100, 50}},
};

static_assert(InEnumOrder(PanelControls, &TPanelControlRow::control), "the control rows are indexed by TPanelControl");
static_assert(static_cast<int>(TPanelControl::MicGain) + 1 == PanelLevelCount,
              "the knob boxes come first, as TPanelLevel");

constexpr const TPanelControlRow& ControlRow(TPanelControl control)
{
    return PanelControls[static_cast<size_t>(control)];
}

constexpr const TPanelControlRow& ControlRow(TPanelLevel level)
{
    return PanelControls[static_cast<size_t>(level)];
}

// The keys a panel sends as switch presses: the K3's SWT/SWH number and the K2's SW number,
// empty where the radio has no such key.
enum class TPanelKey : uint8_t {
    Display,
    BandDown,
    BandUp,
    VfoAB,
    VfoRev,
    VfoAToB,
    Menu,
    VfoToMemory,
    Transmit,
    ModeDown,
    ModeUp,
    AtuTune,
    Message1,
    MemoryToVfo,
    PreampAttenuator,
    RxAntenna,
    Antenna,
    Agc,
    Xfil,
    Message2,
    Notch,
    NoiseBlanker,
    NoiseReduction,
    Message3,
    Record,
    Message4,
    CwTune,
    Spot,
    Afx,
    Rit,
    Xit,
    Sub,
    FineCoarse,
    Rate,
    Clear,
    Message5,
    Message6,
    Message7,
    Message8,
    MessageBank,
    Lock,
};

struct TPanelKeyRow {
    TPanelKey key;
    std::string_view k3, k2;
};

// Index = TPanelKey value.
inline constexpr TPanelKeyRow PanelKeys[] = {
    {TPanelKey::Display, "08", ""},
    {TPanelKey::BandDown, "09", "03"},
    {TPanelKey::BandUp, "10", "01"},
    {TPanelKey::VfoAB, "11", "09"},
    {TPanelKey::VfoRev, "12", ""},
    {TPanelKey::VfoAToB, "13", "10"},
    {TPanelKey::Menu, "14", ""},
    {TPanelKey::VfoToMemory, "15", ""},
    {TPanelKey::Transmit, "16", ""},
    {TPanelKey::ModeDown, "17", ""},
    {TPanelKey::ModeUp, "18", ""},
    {TPanelKey::AtuTune, "19", ""},
    {TPanelKey::Message1, "21", "08"},
    {TPanelKey::MemoryToVfo, "23", ""},
    {TPanelKey::PreampAttenuator, "24", "11"},
    {TPanelKey::RxAntenna, "25", ""},
    {TPanelKey::Antenna, "26", ""},
    {TPanelKey::Agc, "27", ""},
    {TPanelKey::Xfil, "29", "13"},
    {TPanelKey::Message2, "31", "09"},
    {TPanelKey::Notch, "32", ""},
    {TPanelKey::NoiseBlanker, "33", "06"},
    {TPanelKey::NoiseReduction, "34", ""},
    {TPanelKey::Message3, "35", "10"},
    {TPanelKey::Record, "37", ""},
    {TPanelKey::Message4, "39", "11"},
    {TPanelKey::CwTune, "40", ""},
    {TPanelKey::Spot, "42", ""},
    {TPanelKey::Afx, "43", ""},
    {TPanelKey::Rit, "45", ""},
    {TPanelKey::Xit, "47", ""},
    {TPanelKey::Sub, "48", ""},
    {TPanelKey::FineCoarse, "49", ""},
    {TPanelKey::Rate, "50", ""},
    {TPanelKey::Clear, "53", "14"},
    {TPanelKey::Message5, "", "12"},
    {TPanelKey::Message6, "", "13"},
    {TPanelKey::Message7, "", "14"},
    {TPanelKey::Message8, "", "15"},
    {TPanelKey::MessageBank, "", "16"},
    {TPanelKey::Lock, "", "23"},
};

static_assert(InEnumOrder(PanelKeys, &TPanelKeyRow::key), "the key rows are indexed by TPanelKey");

constexpr std::string_view K3Switch(TPanelKey key)
{
    return PanelKeys[static_cast<size_t>(key)].k3;
}

constexpr std::string_view K2Switch(TPanelKey key)
{
    return PanelKeys[static_cast<size_t>(key)].k2;
}

// The row a settings file's TAB= line names (case ignored), nullptr for an unknown name.
const TPanelControlRow* ControlByTabStop(std::string_view tabStopId);

}   // namespace tarnwick
