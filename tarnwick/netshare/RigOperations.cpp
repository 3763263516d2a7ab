/*
 * Carries out each client operation on the radio. It checks the value against its range, calls the
 * driver's setter, then asks the matching read-back query and waits until the radio's state shows
 * the value. A level is one row of a table indexed by TRigLevel, which ties together its panel
 * control (for the range), its state field, its setter and its query. The wait has three outcomes,
 * which become Done, Kept or Silent.
 */
#include "RigOperations.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "CwText.h"
#include "PanelControls.h"

namespace tarnwick::netshare {

namespace {

// The field and the setter are member pointers, so the one SetLevel serves every level.
struct TLevelRow {
    TRigLevel level;
    TPanelControl control;
    int16_t TRadioState::*field;
    void (IRigControl::*set)(int value);
    TQuery readBack;
};

// Index = TRigLevel value.
constexpr TLevelRow LevelRows[] = {
    {TRigLevel::AfGain, TPanelControl::AfGain, &TRadioState::mainAfGain, &IRigControl::SetAfGain, TQuery::ReadAfGain},
    {TRigLevel::RfGain, TPanelControl::RfGain, &TRadioState::rfGain, &IRigControl::SetRfGain, TQuery::ReadRfGain},
    {TRigLevel::MicGain, TPanelControl::MicGain, &TRadioState::micGain, &IRigControl::SetMicGain, TQuery::ReadMicGain},
    {TRigLevel::Power, TPanelControl::Power, &TRadioState::powerWatts, &IRigControl::SetPower, TQuery::ReadPower},
    {TRigLevel::KeyerSpeed, TPanelControl::KeySpeed, &TRadioState::keyerSpeed, &IRigControl::SetKeyerSpeed,
     TQuery::ReadKeyerSpeed},
};
// Row() indexes by the enum value. A row out of enum order would hand back another level's field
// and setter, so this check stops the build instead.
static_assert(InEnumOrder(LevelRows, &TLevelRow::level), "the level rows are indexed by TRigLevel");

const TLevelRow& Row(TRigLevel level)
{
    return LevelRows[static_cast<size_t>(level)];
}

// Settled means the predicate held within ReplyWaitMs. Answered means the radio replied, but with
// another value.
TRigResult AwaitReadBack(IRigControl& rig, TQuery readBack, const std::function<bool(const TRadioState&)>& settled)
{
    switch (rig.Ask(readBack, ReplyWaitMs, settled)) {
    case TReplyWait::Settled: return TRigResult::Done;
    case TReplyWait::Answered: return TRigResult::Kept;
    case TReplyWait::Silent: break;
    }
    // Reached by Silent, and by any value the switch does not list.
    return TRigResult::Silent;
}

}   // namespace

TLevelRange RangeOf(TRigLevel level)
{
    const TPanelControlRow& row = ControlRow(Row(level).control);
    return {row.low, row.high};
}

int LevelOf(const TRadioState& state, TRigLevel level)
{
    return state.*Row(level).field;
}

TQuery ReadBackOf(TRigLevel level)
{
    return Row(level).readBack;
}

TRigResult SetFrequency(IRigControl& rig, bool vfoB, double hz)
{
    // The negated form also rejects NaN, since every comparison with NaN is false. The upper bound
    // keeps the cast in range, for example 14074000.4 becomes 14074000.
    if (!(hz >= 0 && hz <= INT32_MAX))
        return TRigResult::OutOfRange;
    const auto target = static_cast<int32_t>(std::lround(hz));
    // A setter that refuses the target ends here, before any query is sent.
    if (!(vfoB ? rig.SetVfoB(target) : rig.SetVfoA(target)))
        return TRigResult::OutOfRange;
    return AwaitReadBack(rig, vfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA, [&](const TRadioState& s) {
        // For example, set 14074005 and read 14074000 gives a difference of 5, under 10, so the
        // result is Done.
        return std::abs((vfoB ? s.vfoBFrequency : s.vfoAFrequency) - target) < FrequencyToleranceHz;
    });
}

TRigResult SetTransmit(IRigControl& rig, bool on)
{
    rig.SetTransmit(on);
    return AwaitReadBack(rig, TQuery::ReadTransmitState, [&](const TRadioState& s) { return s.transmitting == on; });
}

TRigResult SetSplit(IRigControl& rig, bool on)
{
    rig.SetSplit(on);
    return AwaitReadBack(rig, TQuery::ReadInfo, [&](const TRadioState& s) { return s.split == on; });
}

TRigResult SetRitXitOffset(IRigControl& rig, double hz)
{
    // The radio's RO command carries four digits, beyond what the panel's knob reaches.
    constexpr double MaxOffsetHz = 9999;
    // NaN fails this test, as it does at the frequency check.
    if (!(std::fabs(hz) <= MaxOffsetHz))
        return TRigResult::OutOfRange;
    const int offset = static_cast<int>(std::lround(hz));
    // The sign goes both as a flag and inside the offset. For example, -250.6 rounds to -251, and
    // the flag is true.
    rig.SetRitOffset(offset < 0, offset);
    return AwaitReadBack(rig, TQuery::ReadInfo, [&](const TRadioState& s) { return s.ritOffset == offset; });
}

TRigResult SetRitXitOn(IRigControl& rig, bool xit, bool on)
{
    xit ? rig.SetXit(on) : rig.SetRit(on);
    return AwaitReadBack(rig, xit ? TQuery::ReadXit : TQuery::ReadRit,
                         [&](const TRadioState& s) { return (xit ? s.xitOn : s.ritOn) == on; });
}

TRigResult SetLevel(IRigControl& rig, TRigLevel level, double value)
{
    const TLevelRange range = RangeOf(level);
    if (!(value >= range.low && value <= range.high))
        return TRigResult::OutOfRange;
    const int target = static_cast<int>(std::lround(value));
    const TLevelRow& row = Row(level);
    (rig.*row.set)(target);
    return AwaitReadBack(rig, row.readBack, [&](const TRadioState& s) { return s.*row.field == target; });
}

TRigResult SetMode(IRigControl& rig, int modeIndex, TDataMode dataMode, int widthHz)
{
    // Valid indices run from 0 to ModeCount - 1.
    if (modeIndex < 0 || modeIndex >= ModeCount)
        return TRigResult::OutOfRange;
    // Sent even when the state shows the mode already: a band change may bring another.
    rig.SetMode(modeIndex);
    if (dataMode != DataModeUnread)
        rig.SetDataMode(dataMode);
    TRigResult result =
        AwaitReadBack(rig, TQuery::ReadMode, [&](const TRadioState& s) { return s.modeIndex == modeIndex; });
    // Each later step runs only after Done. A Kept or Silent result stops the chain and is
    // returned as it is.
    if (result == TRigResult::Done && dataMode != DataModeUnread)
        result = AwaitReadBack(rig, TQuery::ReadDataMode, [&](const TRadioState& s) { return s.dataMode == dataMode; });
    if (result == TRigResult::Done && widthHz > 0)
        result = SetWidth(rig, widthHz);
    return result;
}

TRigResult SetWidth(IRigControl& rig, int widthHz)
{
    if (widthHz <= 0)
        return TRigResult::OutOfRange;
    // The FW command carries tens of hertz.
    const int tens = (widthHz + 5) / 10;
    rig.SetBandwidth(tens);
    // The radio rounds a width to its filter steps (50 Hz, 100 Hz on wide filters): a width
    // within one step is the one asked for.
    constexpr int WidthStepHz = 100;
    return AwaitReadBack(rig, TQuery::ReadBandwidth,
                         [&](const TRadioState& s) { return std::abs(s.bandwidthHz - tens * 10) <= WidthStepHz; });
}

TRigResult SendAndAwait(IRigControl& rig, std::string_view command, TQuery readBack,
                        const std::function<bool(const TRadioState&)>& settled)
{
    rig.SendCommand(command);
    return AwaitReadBack(rig, readBack, settled);
}

bool FreshRead(IRigControl& rig, TQuery query)
{
    // Replies within the last 2000 ms are used as they are. Otherwise any answer to the query
    // counts, and only silence gives false.
    if (SteadyClockMs() - rig.LastReplyMs() <= FreshReplyMs)
        return true;
    return rig.Ask(query, ReplyWaitMs, [](const TRadioState&) { return true; }) != TReplyWait::Silent;
}

void KeyText(IRigControl& rig, std::string_view text)
{
    // The text is cut to the capacity before filtering. Text that is empty or all blanks after
    // filtering sends nothing.
    const std::string keyed = KeyerText(text.substr(0, KeyerTextCapacity));
    if (keyed.find_first_not_of(' ') == std::string::npos)
        return;
    // The driver takes "EOT" alone as the operator's stop: a program's word EOT is keyed.
    for (std::string_view piece : SplitCwText(keyed, IRigControl::CwTextCapacity - 1))
        rig.SendCwText(piece == "EOT" ? "EOT " : std::string(piece));
}

}   // namespace tarnwick::netshare
