// The keys of the K3 front panel: where each sits on the 797 x 295 picture, the caption
// printed on it (tap above, hold below, as on the radio) and what it does. The artwork,
// the window and the tests read this one table.
#pragma once
#include <string_view>

#include "PanelActions.h"
#include "PanelControls.h"

namespace tarnwick {

// What a key does besides its switch command.
enum class TZoneStep {
    Nothing,
    Mirror,            // flips the zone's mirror
    ReadMode,          // "MD;"
    ReadModeShowTx,    // "MD;" and the mode texts at once (TX text back unless in test mode)
    MenuMode,          // the menu overlay on or off
    SwapLocks,         // A/B swaps the VFO locks
    AToBSplit,         // the split hold: a tap first when the VFOs are on different bands
    MemoryPad,         // the quick memory pad, no switch command
    PowerOffWarning,   // asks before "PS0;"
};

// Keys that act on mouse-down at once rather than on release as tap or hold, and keys that
// act only when the left button is let go (no hold, no other button).
enum class TZoneTiming { TapOrHold, OnPress, LeftRelease };

struct THotZone {
    std::string_view name;
    int x, y, width, height;
    std::string_view tapCaption, holdCaption;
    std::string_view code;   // the K3's switch number, empty when none
    TZoneTiming timing;
    TZoneStep tapStep;
    TPanelMirror tapMirror;
    TZoneStep holdStep;
    TPanelMirror holdMirror;
};

// In the order the hover outlines are cleared.
// One key a line reads best as a table.
// clang-format off
inline constexpr THotZone K3HotZones[] = {
    {"pbBandDown", 21, 14, 17, 23, "BAND", "VOX", K3Switch(TPanelKey::BandDown), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Mirror, TPanelMirror::Vox},
    {"pbBandUp", 65, 14, 17, 23, "BAND", "QSK", K3Switch(TPanelKey::BandUp), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Mirror, TPanelMirror::Qsk},
    {"pbFreqEnt", 520, 144, 33, 23, "FREQ ENT", "SCAN", "", TZoneTiming::OnPress, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbVfoA2B", 656, 14, 33, 23, "A>B", "SPLIT", K3Switch(TPanelKey::VfoAToB), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::AToBSplit, TPanelMirror::Split},
    {"pbVfoRev", 616, 14, 33, 23, "REV", "", K3Switch(TPanelKey::VfoRev), TZoneTiming::OnPress, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbVfoAXB", 574, 14, 33, 23, "A/B", "BSET", K3Switch(TPanelKey::VfoAB), TZoneTiming::TapOrHold, TZoneStep::SwapLocks, {}, TZoneStep::Nothing, {}},
    {"pbFineCoarse", 520, 184, 33, 23, "FINE", "COARSE", K3Switch(TPanelKey::FineCoarse), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbRate", 520, 222, 33, 23, "RATE", "LOCK", K3Switch(TPanelKey::Rate), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Mirror, TPanelMirror::VfoALock},
    {"pbPreAtt", 574, 57, 33, 23, "PRE", "ATT", K3Switch(TPanelKey::PreampAttenuator), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::Preamp, TZoneStep::Mirror, TPanelMirror::Attenuator},
    {"pbAGC", 616, 57, 33, 23, "AGC", "OFF", K3Switch(TPanelKey::Agc), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::AgcFast, TZoneStep::Mirror, TPanelMirror::AgcOn},
    {"pbXFil", 656, 57, 33, 23, "XFIL", "DUAL PB", K3Switch(TPanelKey::Xfil), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbNB", 574, 100, 33, 23, "NB", "LEVEL", K3Switch(TPanelKey::NoiseBlanker), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::NoiseBlanker, TZoneStep::Nothing, {}},
    {"pbNR", 616, 100, 33, 23, "NR", "ADJ", K3Switch(TPanelKey::NoiseReduction), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::NoiseReduction, TZoneStep::Nothing, {}},
    {"pbNotch", 656, 100, 33, 23, "NTCH", "MAN", K3Switch(TPanelKey::Notch), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::Notch, TZoneStep::Mirror, TPanelMirror::ManualNotch},
    {"pbSpot", 574, 144, 33, 23, "SPOT", "PITCH", K3Switch(TPanelKey::Spot), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbCWTune", 616, 144, 33, 23, "CWT", "TEXT", K3Switch(TPanelKey::CwTune), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::CwTune, TZoneStep::Nothing, {}},
    {"pbAFX", 656, 144, 33, 23, "AFX", "DATA MD", K3Switch(TPanelKey::Afx), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::Afx, TZoneStep::Nothing, {}},
    {"pbRit", 707, 144, 33, 23, "RIT", "PF1", K3Switch(TPanelKey::Rit), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::Rit, TZoneStep::Nothing, {}},
    {"pbXit", 748, 144, 33, 23, "XIT", "PF2", K3Switch(TPanelKey::Xit), TZoneTiming::TapOrHold, TZoneStep::Mirror, TPanelMirror::Xit, TZoneStep::Nothing, {}},
    {"pbClr", 726, 184, 33, 23, "CLR", "", K3Switch(TPanelKey::Clear), TZoneTiming::OnPress, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbVfoToMem", 707, 14, 33, 23, "V>M", "AF REC", K3Switch(TPanelKey::VfoToMemory), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbMemToVfo", 748, 14, 33, 23, "M>V", "AF PLAY", K3Switch(TPanelKey::MemoryToVfo), TZoneTiming::TapOrHold, TZoneStep::MemoryPad, {}, TZoneStep::Nothing, {}},
    {"pbSub", 520, 262, 33, 23, "SUB", "DIVERSITY", K3Switch(TPanelKey::Sub), TZoneTiming::OnPress, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbMenu", 99, 14, 33, 23, "MENU", "CONFIG", K3Switch(TPanelKey::Menu), TZoneTiming::TapOrHold, TZoneStep::MenuMode, {}, TZoneStep::MenuMode, {}},
    {"pbDisp", 139, 14, 33, 23, "DISP", "METER", K3Switch(TPanelKey::Display), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbXmit", 99, 56, 33, 23, "XMIT", "TUNE", K3Switch(TPanelKey::Transmit), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbAtuTune", 139, 56, 33, 23, "ATU TUNE", "ATU", K3Switch(TPanelKey::AtuTune), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Mirror, TPanelMirror::Atu},
    {"pbRxAnt", 99, 101, 33, 23, "RX ANT", "", K3Switch(TPanelKey::RxAntenna), TZoneTiming::OnPress, TZoneStep::Mirror, TPanelMirror::RxAntenna, TZoneStep::Nothing, {}},
    {"pbAnt", 139, 101, 33, 23, "ANT", "NAME", K3Switch(TPanelKey::Antenna), TZoneTiming::OnPress, TZoneStep::Mirror, TPanelMirror::Antenna2, TZoneStep::Nothing, {}},
    {"pbModeDown", 21, 56, 17, 23, "MODE", "ALT", K3Switch(TPanelKey::ModeDown), TZoneTiming::TapOrHold, TZoneStep::ReadMode, {}, TZoneStep::ReadMode, {}},
    {"pbModeUp", 65, 56, 17, 23, "MODE", "TEST", K3Switch(TPanelKey::ModeUp), TZoneTiming::TapOrHold, TZoneStep::ReadModeShowTx, {}, TZoneStep::ReadModeShowTx, {}},
    {"pbPowerOff", 22, 102, 59, 21, "POWER", "", "", TZoneTiming::LeftRelease, TZoneStep::PowerOffWarning, {}, TZoneStep::PowerOffWarning, {}},
    {"pbMsg1", 707, 53, 33, 23, "M1", "", K3Switch(TPanelKey::Message1), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbMsg2", 747, 53, 33, 23, "M2", "", K3Switch(TPanelKey::Message2), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbMsg3", 707, 101, 33, 23, "M3", "", K3Switch(TPanelKey::Message3), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbMsg4", 747, 101, 33, 23, "M4", "", K3Switch(TPanelKey::Message4), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
    {"pbRec", 731, 77, 25, 23, "REC", "", K3Switch(TPanelKey::Record), TZoneTiming::TapOrHold, TZoneStep::Nothing, {}, TZoneStep::Nothing, {}},
};
// clang-format on
inline constexpr int K3HotZoneCount = sizeof K3HotZones / sizeof K3HotZones[0];
static_assert(K3HotZoneCount == 37);

}   // namespace tarnwick
