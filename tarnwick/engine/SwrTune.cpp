// SWR checks through the radio's TUNE, and the power the operator prefers for each
// antenna and mode.
#include <cstring>
#include <utility>
#include <string>

#include <velmora/Thread.h>

#include "DriverWindows.h"
#include "ElecraftRadio.h"
#include "TextHelpers.h"

namespace tarnwick {

namespace {

constexpr int PowerSettleMs = 250;

}   // namespace

void TElecraftRadio::BeginTimedTune()
{
    swrTuning = true;
    tuneStartMs = SteadyClockMs();
    tuneLengthMs = static_cast<int64_t>(Options().tuneSeconds) * 1000;
}

void TElecraftRadio::SaveAndBypassAtu()
{
    bool atuOn = ChangeState([&](TRadioState& state) {
        savedPower = state.powerWatts;
        savedAtu = state.atuOn;
        return std::exchange(state.atuOn, false);
    });
    if (atuOn)
        Press(TSwitch::AtuBypass);
}

void TElecraftRadio::KeyTune()
{
    swrTuneActive = true;
    SaveAndBypassAtu();
    SetPower(Options().tuneWatts);
    Press(TSwitch::Tune);
}

void TElecraftRadio::StartSwrTune()
{
    // With the large panel open the operator watches the reading there and stops the tune.
    if (panels.LargeShown())
        swrTuning = false;
    else
        BeginTimedTune();
    KeyTune();
}

void TElecraftRadio::StopSwrTune()
{
    // TUNE is a toggle on the radio, and the power to go back to is only known after a start.
    if (!swrTuneActive)
        return;
    Press(TSwitch::Tune);
    SetPower(savedPower);
    platform::SleepMs(PowerSettleMs);
    if (savedAtu)
        Press(TSwitch::AtuBypass);
    swrTuneActive = false;
    swrTuning = false;
}

void TElecraftRadio::ToggleSwrTune()
{
    if (swrTuning) {
        StopSwrTune();
        return;
    }
    BeginTimedTune();
    swrTuneActive = true;
    SaveAndBypassAtu();
    platform::SleepMs(PowerSettleMs);
    SetPower(Options().tuneWatts);
    Press(TSwitch::Tune);
}

void TElecraftRadio::StartSwrCheck()
{
    BeginTimedTune();
    KeyTune();
}

void TElecraftRadio::TickSwrCheck()
{
    // A radio that stops answering must not leave the transmitter tuning.
    if (swrTuneActive && swrTuning && panels.LargeShown())
        EndTimedCheckIfDue();
}

bool TElecraftRadio::EndTimedCheckIfDue()
{
    if (!swrTuning || SteadyClockMs() - tuneStartMs < tuneLengthMs)
        return false;
    StopSwrTune();
    if (IDriverWindows* windows = WindowsOnUiThread())
        windows->ShowSwrStrip(*this, "SWR", true);
    return true;
}

void TElecraftRadio::WatchSwrTune()
{
    IDriverWindows* windows = WindowsOnUiThread();
    bool active = swrTuneActive;
    bool timed = swrTuning;
    bool large = panels.LargeShown();
    bool small = panels.SmallShown();
    if (!active || (!timed && !large && !small))
        return;
    // The radio shows the SWR as "1.3-1"; anything without the dash is not a reading.
    const std::string display = State().lcdText;
    bool hasReading = display.find('-') != std::string::npos;
    std::string reading = hasReading ? Trim(display) : std::string();
    bool timedOut = timed && SteadyClockMs() - tuneStartMs >= tuneLengthMs;
    if (timed && !large && !small) {
        if (!windows) {
            // No window can show the reading and end the tune: the tune time ends it.
            if (timedOut)
                StopSwrTune();
            return;
        }
        if (!hasReading || swrReadoutShowing)
            return;
        swrReadoutShowing = true;
        TSwrReadoutClose closed = windows->ShowSwrReadout(*this, "SWR=" + reading);
        swrReadoutShowing = false;
        StopSwrTune();
        if (closed == TSwrReadoutClose::AskAtuTune)
            Press(TSwitch::AtuTune);
        return;
    }
    if (large) {
        if (hasReading && windows)
            windows->ShowSwrStrip(*this, timed ? display : reading, false);
        EndTimedCheckIfDue();
        return;
    }
    if (timedOut) {
        StopSwrTune();
        if (windows)
            windows->EnableSmallPanelSwrButton(*this);
    }
}

void TElecraftRadio::ApplyPreferredPower()
{
    if (!Options().prefPowerEnabled)
        return;
    const TRadioState state = State();
    int mode = state.modeIndex;
    if (mode < 0 || mode >= ModeCount)
        return;
    // Entries are applied in their order, so with two for the same antenna and mode the
    // radio ends on the later one.
    const int32_t antenna = state.antenna2 ? 2 : 1;
    for (const TPrefPower& power : lists.PreferredPowers())
        if (power.SameEntry(antenna, ModeTable[mode].name) && power.watts != state.powerWatts)
            SetPower(power.watts);
}

}   // namespace tarnwick
