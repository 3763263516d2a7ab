// What the flrig and cwdaemon ports share in reaching the radio: text for its keyer of any
// length, a fresh picture of the radio before a get, and the wait for a set to show.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "RigCommands.h"
#include "RigControl.h"

namespace tarnwick::netshare {

// Replies older than this make a get ask the radio first.
inline constexpr int FreshReplyMs = 2000;
// The longest wait for the radio's reply, a band change included.
inline constexpr int ReplyWaitMs = 1500;
// The most text one keyer request takes: a few lines of a contest exchange or a rag chew.
inline constexpr size_t KeyerTextCapacity = 1024;

// Queues the text behind what is waiting, in pieces the driver takes whole, cut at blanks.
void KeyText(IRigControl& rig, std::string_view text);

// False when the radio stays silent: the state is what the last replies said.
bool RefreshState(IRigControl& rig, TQuery query);

// Asks `query` after a set and waits until the state shows `settled`; false when the radio
// stays silent. A radio that answered but kept another value counts as done.
bool AwaitSet(IRigControl& rig, TQuery query, const std::function<bool(const TRadioState&)>& settled);

}   // namespace tarnwick::netshare
