// A Hamlib client's commands carried out on the radio: answers come from the driver's picture
// of the radio, which the polling keeps fresh; a set goes through the rig operations and is
// answered once the radio's read-back shows it, so that the client reading back sees the new
// value. A radio that keeps another value gets Hamlib's "rejected"; no radio, or one that
// stays silent, Hamlib's error within the time for an answer.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "RigOperations.h"
#include "HamlibProtocol.h"

namespace tarnwick::netshare {

// What one connection has chosen.
struct TRigSession {
    bool onVfoB = false;   // "V VFOB": frequency commands act on VFO B
};

class THamlibCommands {
public:
    explicit THamlibCommands(TRadioSource radioSource) : radioSource(std::move(radioSource)) { }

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
