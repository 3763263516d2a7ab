/*
 * Sends keyer text to the radio in pieces the driver accepts, and decides when a get must ask the
 * radio first and how long a set waits for the reply.
 */
#include "RigKeying.h"

#include <string>

#include "CwText.h"

namespace tarnwick::netshare {

void KeyText(IRigControl& rig, std::string_view text)
{
    const std::string keyed = KeyerText(text.substr(0, KeyerTextCapacity));
    if (keyed.find_first_not_of(' ') == std::string::npos)
        return;
    // The driver takes "EOT" alone as the operator's stop: a program's word EOT is keyed.
    for (std::string_view piece : SplitCwText(keyed, IRigControl::CwTextCapacity - 1))
        rig.SendCwText(piece == "EOT" ? "EOT " : std::string(piece));
}

bool RefreshState(IRigControl& rig, TQuery query)
{
    // Taken before the query goes out, so the mark passed to AwaitReply cannot come after the
    // reply to it. The predicate accepts any reply, so only a silent radio gives false.
    const int64_t since = SteadyClockMs();
    if (since - rig.LastReplyMs() <= FreshReplyMs)
        return true;
    rig.QueryNoWait(query);
    return rig.AwaitReply(since, ReplyWaitMs, [](const TRadioState&) { return true; }) != TReplyWait::Silent;
}

bool AwaitSet(IRigControl& rig, TQuery query, const std::function<bool(const TRadioState&)>& settled)
{
    const int64_t since = SteadyClockMs();
    rig.QueryNoWait(query);
    return rig.AwaitReply(since, ReplyWaitMs, settled) != TReplyWait::Silent;
}

}   // namespace tarnwick::netshare
