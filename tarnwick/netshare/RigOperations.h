// What the network ports carry out on the radio, one function an operation: each owns its
// range, its command, the question that reads it back and what the answer must show. The
// Hamlib, flrig and cwdaemon files only parse requests and format answers.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "RigControl.h"

namespace tarnwick::netshare {

// Replies older than this make a get ask the radio first.
inline constexpr int FreshReplyMs = 2000;
// The longest wait for the radio's reply, a band change included.
inline constexpr int ReplyWaitMs = 1500;
// The most text one keyer request takes: a few lines of a contest exchange or a rag chew.
inline constexpr size_t KeyerTextCapacity = 1024;
// How near a frequency read back must be to the one set: the radio drops the hertz digit
// unless FINE is on.
inline constexpr int32_t FrequencyToleranceHz = 10;

// How a port reaches the radio: none while no radio is connected.
using TRadioSource = std::function<std::shared_ptr<IRigControl>()>;

enum class TRigResult {
    Done,         // the radio reports what was asked
    OutOfRange,   // nothing sent: the radio cannot take it
    Kept,         // the radio answered with another value: it ignored or limited the setting
    Silent,       // the radio did not answer in time
};

// The levels a client sets, in the radio's own units; their ranges are the panel's control rows.
enum class TRigLevel { AfGain, RfGain, MicGain, Power, KeyerSpeed };

struct TLevelRange {
    int low, high;
};
TLevelRange RangeOf(TRigLevel level);
int LevelOf(const TRadioState& state, TRigLevel level);
TQuery ReadBackOf(TRigLevel level);

TRigResult SetFrequency(IRigControl& rig, bool vfoB, double hz);
TRigResult SetTransmit(IRigControl& rig, bool on);
TRigResult SetSplit(IRigControl& rig, bool on);
// The K3 has one offset for RIT and XIT.
TRigResult SetRitXitOffset(IRigControl& rig, double hz);
TRigResult SetRitXitOn(IRigControl& rig, bool xit, bool on);
TRigResult SetLevel(IRigControl& rig, TRigLevel level, double value);
// The data sub-mode only for DATA and DATA-REV (DataModeUnread leaves it); a width of 0 or
// less leaves the radio's filter for the mode.
TRigResult SetMode(IRigControl& rig, int modeIndex, TDataMode dataMode = DataModeUnread, int widthHz = 0);
TRigResult SetWidth(IRigControl& rig, int widthHz);
// A command of the caller's (a front-panel key), then the question whose answer shows it done.
TRigResult SendAndAwait(IRigControl& rig, std::string_view command, TQuery readBack,
                        const std::function<bool(const TRadioState&)>& settled);
// The state is fresh for a get: asked again when the last replies are stale. False when the
// radio stays silent.
bool FreshRead(IRigControl& rig, TQuery query);
// Queues the text for the keyer, filtered to what it sends, in pieces the driver takes whole.
void KeyText(IRigControl& rig, std::string_view text);

}   // namespace tarnwick::netshare
