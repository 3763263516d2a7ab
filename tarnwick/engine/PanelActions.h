// What a panel window does to its radio: keys pressed, commands, the local mirrors that
// light an icon before the radio confirms it, levels typed into the knob boxes, and the
// window's own comings and goings. A window holds this and a snapshot, never the radio's
// fields; every call comes on the user-interface thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DriverSettings.h"
#include "PanelSnapshot.h"

namespace tarnwick {

// States the panel flips at once when the operator presses the key that changes them.
enum class TPanelMirror {
    Vox,
    Qsk,
    Atu,
    Split,
    Preamp,
    Attenuator,
    AgcOn,
    AgcFast,
    NoiseBlanker,
    NoiseReduction,
    Notch,
    ManualNotch,
    CwTune,
    Afx,
    Rit,
    Xit,
    RxAntenna,
    Antenna2,
    VfoALock,       // 0 and 1 exchange, 2 and 3 exchange
    SwapVfoLocks,   // A/B swaps which VFO is locked
};

class IPanelActions {
public:
    virtual ~IPanelActions() = default;

    virtual TPanelSnapshot Snapshot() const = 0;
    // The stored message of a slot, for the message keys' hints.
    virtual std::string MessageText(int slot) const = 0;
    virtual std::vector<TTabStop> TabStopList() const = 0;

    // A front-panel key: "SWH" + code for a hold, "SWT" + code for a tap.
    virtual void SendSwitch(bool hold, std::string_view code) = 0;
    // A CAT command as the panel writes it ("MD;", "DS;", "RC;", "K3;"); dropped while
    // the radio is not connected.
    virtual void SendPanelCommand(std::string_view text) = 0;
    virtual void ToggleMirror(TPanelMirror mirror) = 0;
    // The box's value as the operator sees it (the sub receiver boxes in percent).
    virtual void SetLevel(TPanelLevel level, int value) = 0;
    // While the operator edits a level box the refresh leaves that box alone.
    virtual void EditingLevel(TPanelLevel level, bool editing) = 0;
    virtual void SetVfoADirect(int32_t frequencyHz) = 0;
    virtual void SetRitOffsetHz(int32_t offsetHz) = 0;
    // "RC;", and the offset is zero from then on.
    virtual void ClearRit() = 0;
    virtual int32_t PageTarget(bool up) const = 0;
    virtual void SetKnobStep(int hz) = 0;
    virtual void SetPaging(bool paging) = 0;

    // The radio's menu: menu mode shows the menu overlay; with the menu display on, the
    // radio's display text is the menu value.
    virtual void SetMenuMode(bool on) = 0;
    virtual void SetMenuDisplay(bool on) = 0;
    virtual void ClearDisplayText() = 0;
    virtual void SetMenu(std::string_view menuId) = 0;

    // CW from the panel.
    virtual void StartStoredMessage(int slot) = 0;
    // Any key in the window ends the message being sent and tells the host.
    virtual void StopAllMessages() = 0;
    virtual void SignalLogRequest() = 0;
    virtual void SendKeyboardChar(char c) = 0;
    virtual void ClearKeyboard() = 0;
    // CLR and Ctrl+W: the keyboard's text, a message and Auto CQ stop at once, as Esc in the host.
    virtual void StopAllCw() = 0;

    // An SWR check timed by the settings' tune time; the engine ends it on the first
    // reply or tick after that time.
    virtual void StartSwrCheck() = 0;
    virtual void TickSwrCheck() = 0;

    virtual void ReloadSettings() = 0;
    // The configuration dialog, modal; saved when the operator accepts it.
    virtual void EditSettings() = 0;
    // The configuration's ticked tab stops, top to bottom: kept and applied to the panel.
    virtual void ApplyTabOrder(const std::vector<std::string>& tickedCaptions) = 0;
    virtual void RequestSmallPanel() = 0;
    virtual void RequestLargePanel() = 0;
    // The window closes: its rectangle goes into the settings file and the radio stops
    // refreshing it.
    virtual void LargePanelClosed(const TPanelBounds& rectangle) = 0;

    // What the small K3 panel and the K2 panel do besides.
    // False, with nothing sent, for a frequency the radio cannot take.
    virtual bool SetVfoA(int32_t frequencyHz) = 0;
    virtual bool SetVfoB(int32_t frequencyHz) = 0;
    virtual void SetRit(bool on) = 0;
    virtual void SetXit(bool on) = 0;
    // Held within the keyer speed's range (PanelControls.h).
    virtual void SetKeyerSpeedLimited(int wordsPerMinute) = 0;
    // The filter width in tens of hertz.
    virtual void SetBandwidth(int value) = 0;
    // AGC off, slow and fast in turn.
    virtual void CycleAgc() = 0;
    // A K2 key: "SW" and the key's two digits.
    virtual void SendK2Switch(std::string_view code) = 0;
    // The edges in kHz of the band segment a frequency lies in, for a mode index.
    virtual int32_t BandLimitLow(int32_t frequencyHz, int mode) const = 0;
    virtual int32_t BandLimitHigh(int32_t frequencyHz, int mode) const = 0;
    // The small panel's SWR check: the panel times the tune and stops it.
    virtual void StartSwrTuneTimedByPanel() = 0;
    virtual void StopSwrTune() = 0;
    // The small panel's clock gives its box to the SWR reading while it checks.
    virtual void SetClockShown(bool shown) = 0;
    // The small panel keeps its place and choices in a settings file of its own.
    virtual void LoadSmallSettings() = 0;
    virtual void SmallPanelClosed(const TPanelBounds& rectangle) = 0;

    // The quick memories behind the memory pad. A recall waits half a second between the
    // radio's VFO commands, so it is made off the user-interface thread.
    virtual std::vector<TQuickMemory> QuickMemories() const = 0;
    virtual void RecallQuickMemory(const std::string& id) = 0;
};

}   // namespace tarnwick
