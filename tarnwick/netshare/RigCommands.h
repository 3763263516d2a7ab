// A client's commands carried out on the radio: answers come from the driver's picture of
// the radio, which the polling keeps fresh; a set goes through the engine's operations
// and is answered once a reply the radio sent after taking it has been read, so that the
// client reading back sees the new value. No radio, or one that stays silent, gets
// Hamlib's error within the engine's time for an answer.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "RigControl.h"
#include "HamlibProtocol.h"

namespace tarnwick::netshare {

// What one connection has chosen.
struct TRigSession {
    bool onVfoB = false;   // "V VFOB": frequency commands act on VFO B
};

using TRadioSource = std::function<std::shared_ptr<IRigControl>()>;

class TRigCommands {
public:
    // Replies older than this make a get ask the radio first.
    static constexpr int FreshReplyMs = 2000;
    // The longest wait for the radio's reply, a band change included.
    static constexpr int ReplyWaitMs = 1500;

    explicit TRigCommands(TRadioSource radioSource) : radioSource(std::move(radioSource)) { }

    // One request at a time reaches the radio (the port's worker thread).
    TRigAnswer Execute(const TRigRequest& request, TRigSession& session);

private:
    TRigAnswer Get(const TRigRequest& request, IRigControl& radio, const TRigSession& session);
    int Set(const TRigRequest& request, IRigControl& radio, TRigSession& session);
    int SetMode(IRigControl& radio, const std::string& name, const std::string& passbandText);
    int SetLevel(IRigControl& radio, const std::string& name, const std::string& value);
    TRadioSource radioSource;
    // "set_lock_mode 1": no client changes the mode (a skimmer keeps its mode) until unlocked.
    std::atomic<bool> modeLocked{false};
    // The poll cycle does not read the data sub-mode: it is asked for at most this often.
    int64_t lastDataModeQueryMs = 0;
};

}   // namespace tarnwick::netshare
