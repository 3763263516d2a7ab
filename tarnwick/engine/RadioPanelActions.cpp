// What the panel windows do to the radio.
#include <cmath>
#include <cstring>
#include <iterator>

#include "DriverWindows.h"
#include "ElecraftRadio.h"
#include "TextHelpers.h"

namespace tarnwick {

namespace {

// The sub receiver's boxes show percent; the radio takes 0-255 (AF) and 0-250 (RF). The
// product is taken in single precision first so that 100 % gives the full 255 and 250.
int SubGain(int percent, double scale)
{
    // Worked values: 50 % gives 127.5 and so 127 for the AF scale, and 125 for the RF scale; the
    // floor never rounds a share up.
    return static_cast<int>(std::floor(static_cast<float>(percent * scale)));
}

}   // namespace

std::string TElecraftRadio::MessageText(int slot) const
{
    // A slot outside 0..MessageSlotCount-1 gives an empty string without taking the lock.
    if (slot < 0 || slot >= MessageSlotCount)
        return {};
    // messageLock also guards keyboardRing; the slot's text is returned by value, so the caller
    // keeps its own string after the lock is released.
    std::lock_guard<std::mutex> guard(messageLock);
    return messageSlots[slot];
}

std::vector<TTabStop> TElecraftRadio::TabStopList() const
{
    return lists.TabStops();
}

void TElecraftRadio::SendPanelCommand(std::string_view text)
{
    SendCommand(text);
}

void TElecraftRadio::ToggleMirror(TPanelMirror mirror)
{
    // The flag each mirror flips, in the order of TPanelMirror up to the locks.
    static constexpr bool TRadioState::*Flags[] = {
        &TRadioState::voxOn,        &TRadioState::qskOn,          &TRadioState::atuOn, &TRadioState::split,
        &TRadioState::preamp,       &TRadioState::attenuator,     &TRadioState::agcOn, &TRadioState::agcFast,
        &TRadioState::noiseBlanker, &TRadioState::noiseReduction, &TRadioState::notch, &TRadioState::manualNotch,
        &TRadioState::cwtOn,        &TRadioState::afxOn,          &TRadioState::ritOn, &TRadioState::xitOn,
        &TRadioState::rxAntenna,    &TRadioState::antenna2,
    };
    // Flags must have one entry for each mirror that comes before VfoALock, in enum order, so that
    // any such mirror indexes inside the array.
    static_assert(std::size(Flags) == static_cast<size_t>(TPanelMirror::VfoALock));
    // The flip is made through ChangeState on the driver's state, and the large panel is then
    // repainted from it.
    ChangeState([mirror](TRadioState& state) {
        if (mirror == TPanelMirror::VfoALock) {
            // XOR with 1 toggles only VFO A's bit: 0 becomes 1, 1 becomes 0, 2 (B only) becomes 3,
            // and 3 becomes 2.
            state.lockState = static_cast<uint8_t>(state.lockState ^ 1);
        } else if (mirror == TPanelMirror::SwapVfoLocks) {
            // Swapping exchanges A-only (1) and B-only (2), because 3 - 1 = 2 and 3 - 2 = 1; none
            // (0) and both (3) read the same either way round and stay as they are.
            if (state.lockState == 1 || state.lockState == 2)
                state.lockState = static_cast<uint8_t>(3 - state.lockState);
        } else {
            // The member pointer chosen by the mirror's number names the flag inside this state,
            // so the flag is flipped in place.
            bool& flag = state.*Flags[static_cast<int>(mirror)];
            flag = !flag;
        }
    });
    // RefreshPanel does nothing while no large panel is bound.
    RefreshPanel();
}

void TElecraftRadio::SetLevel(TPanelLevel level, int value)
{
    // The sub receiver levels arrive as percent and are scaled to the radio's ranges; every other
    // level is passed on as given.
    switch (level) {
    case TPanelLevel::AfGain: SetAfGain(value); break;
    case TPanelLevel::SubAfGain: SetSubAfGain(SubGain(value, 2.55)); break;
    case TPanelLevel::RfGain: SetRfGain(value); break;
    case TPanelLevel::SubRfGain: SetSubRfGain(SubGain(value, 2.5)); break;
    case TPanelLevel::KeySpeed: SetKeyerSpeed(value); break;
    case TPanelLevel::Power: SetPower(value); break;
    case TPanelLevel::MicGain: SetMicGain(value); break;
    }
    // ReadBacks is indexed by the level's number, so its order must follow TPanelLevel.
    static constexpr TQuery ReadBacks[PanelLevelCount] = {
        TQuery::ReadAfGain,     TQuery::ReadSubAfGain, TQuery::ReadRfGain,  TQuery::ReadSubRfGain,
        TQuery::ReadKeyerSpeed, TQuery::ReadPower,     TQuery::ReadMicGain,
    };
    // Asking for the value back lets the reply handlers store what the radio actually took, rather
    // than what the box asked for.
    ReadBack(ReadBacks[static_cast<int>(level)]);
}

void TElecraftRadio::EditingLevel(TPanelLevel level, bool editing)
{
    // While the operator edits a box its level is marked not shown; Snapshot passes this flag to
    // the panel, and closing the large panel sets every flag back to true.
    levelShown[static_cast<int>(level)] = !editing;
}

void TElecraftRadio::SetRitOffsetHz(int32_t offsetHz)
{
    // The sign is passed separately from the value; for example, -150 Hz gives (true, -150).
    SetRitOffset(offsetHz < 0, offsetHz);
}

void TElecraftRadio::SetKnobStep(int hz)
{
    // Only stored; Snapshot hands it to the panel as knobStepHz.
    knobStepHz = hz;
}

void TElecraftRadio::SetPaging(bool paging)
{
    // Only stored; Snapshot hands it to the panel as paging.
    vfoAKnobPaging = paging;
}

void TElecraftRadio::SetMenuMode(bool on)
{
    // A DB reply also sets menuMode, from whether VFO B's text contains MAIN or CONFIG.
    ChangeState([on](TRadioState& state) { state.menuMode = on; });
}

void TElecraftRadio::SetMenuDisplay(bool on)
{
    // menuDisplay decides whether Snapshot copies the radio's display text into menuValueText.
    menuDisplay = on;
}

void TElecraftRadio::ClearDisplayText()
{
    // The next DS reply fills lcdText again.
    ChangeState([](TRadioState& state) { state.lcdText.clear(); });
}

void TElecraftRadio::SignalLogRequest()
{
    SignalEvent(Events().logRequest);
}

void TElecraftRadio::ClearKeyboard()
{
    std::lock_guard<std::mutex> guard(messageLock);
    // The ring is replaced with a new, empty buffer under the same lock that guards the message
    // slots.
    keyboardRing = TCircularKeyboardBuffer();
}

void TElecraftRadio::StopAllCw()
{
    StopAutoRepeatMessage();
}

void TElecraftRadio::ReloadSettings()
{
    LoadSettings();
}

void TElecraftRadio::ApplyTabOrder(const std::vector<std::string>& tickedCaptions)
{
    lists.ApplyTabOrder(tickedCaptions);
    // The new order is written to the settings file at once.
    SaveSettings();
}

void TElecraftRadio::RequestSmallPanel()
{
    panels.RequestSmall();
}

void TElecraftRadio::RequestLargePanel()
{
    panels.RequestLarge();
}

void TElecraftRadio::LargePanelClosed(const TPanelBounds& rectangle)
{
    // The bounds are stored under settingsLock before the save, so the saved file holds them; the
    // panel is marked closed last, which also sets every level back to shown.
    StoreLargePanelBounds(rectangle);
    SaveSettings();
    SetLargePanelShowing(false);
}

int32_t TElecraftRadio::BandLimitLow(int32_t frequencyHz, int mode) const
{
    return lists.BandLimitLow(frequencyHz, mode);
}

int32_t TElecraftRadio::BandLimitHigh(int32_t frequencyHz, int mode) const
{
    return lists.BandLimitHigh(frequencyHz, mode);
}

void TElecraftRadio::StartSwrTuneTimedByPanel()
{
    // StartSwrTune runs first, and only after it is swrTuning cleared.
    StartSwrTune();
    // The engine's timed tune is the host's.
    swrTuning = false;
}

void TElecraftRadio::SetClockShown(bool shown)
{
    // The change goes through ChangeHostPanelOptions; Snapshot reads the result through
    // HostPanelOptions.
    ChangeHostPanelOptions([shown](THostPanelOptions& host) { host.showClock = shown; });
}

void TElecraftRadio::SmallPanelClosed(const TPanelBounds& rectangle)
{
    // The small panel keeps its own settings file, which is written through SaveSmallSettings
    // rather than SaveSettings.
    StoreSmallPanelBounds(rectangle);
    SaveSmallSettings();
    panels.SmallClosed();
}

std::vector<TQuickMemory> TElecraftRadio::QuickMemories() const
{
    return lists.QuickMemories();
}

void TElecraftRadio::RefreshPanel()
{
    if (!LargePanelBound())
        return;
    // The refresh happens only when the windows are reachable on this thread, and it is given a
    // fresh Snapshot.
    if (IDriverWindows* windows = WindowsOnUiThread())
        windows->RefreshLargePanel(*this, Snapshot());
}

void TElecraftRadio::RefreshPanelFromAnyThread()
{
    // The refresh is handed to WithWindows; RefreshPanel checks the binding again when it runs.
    if (LargePanelBound())
        WithWindows([this](IDriverWindows&) { RefreshPanel(); });
}

}   // namespace tarnwick
