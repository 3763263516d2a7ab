// What the handlers of flrig's methods share: the answers they give, the K3's modes as flrig
// names them, and the rows each file of handlers adds to the method table.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FlrigMethods.h"
#include "RigOperations.h"

namespace tarnwick::netshare::flrig {

TFlrigResult Value(TXmlRpcValue value);
TFlrigResult Text(std::string text);
TFlrigResult Whole(int64_t number);
TFlrigResult Fault(int code, std::string text);
TFlrigResult OutOfRange(const char* what);
// The fault of a radio that stayed silent.
TFlrigResult Silent();
// A set carried out: flrig's reply where it gives one (1 for a mode or a frequency), else 0;
// a fault naming `what` when the radio could not take it, kept another value or stayed silent.
TFlrigResult Outcome(TRigResult result, const char* what, int64_t reply = 0);
// A get answered from the state, after asking the radio when the last replies are stale.
TFlrigResult Get(TFlrigCall& call, TQuery query, const std::function<TFlrigResult(const TRadioState&)>& answer);

struct TFlrigMode {
    std::string_view name;
    int modeIndex;
    char sideband;   // what flrig's rig.get_sideband says of the mode on a K3
};
const std::vector<TFlrigMode>& FlrigModes();
const TFlrigMode& FlrigModeOf(int modeIndex);

// VFO B has a mode and a filter of its own only while the sub receiver is on; otherwise it
// goes through the main receiver's.
bool SubReceiverOwnsVfoB(const TRadioState& state);
int ModeOf(const TRadioState& state, bool vfoB);
int32_t FrequencyOf(const TRadioState& state, bool vfoB);
// flrig's volume is a percentage of the AF gain.
int VolumePercent(const TRadioState& state);

// Which VFO a method acts on: the one rig.set_AB chose, A or B.
enum class TVfoOf { InUse, A, B };
template <TFlrigResult (*Handler)(TFlrigCall&, bool vfoB), TVfoOf Vfo> TFlrigResult OnVfo(TFlrigCall& call)
{
    return Handler(call, Vfo == TVfoOf::InUse ? call.OnVfoB() : Vfo == TVfoOf::B);
}

std::vector<TFlrigMethod> ReadingMethods();
std::vector<TFlrigMethod> SettingMethods();

}   // namespace tarnwick::netshare::flrig
