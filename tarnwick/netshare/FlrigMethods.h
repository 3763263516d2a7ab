// The flrig methods served, one row each: name, flrig's signature (result:parameters, "n" for
// none), what it does, and its handler on the rig-control interface. A call's parameters are
// checked against the row before the handler runs; a method not in the table gets a fault
// saying "unknown method name", as flrig's does (Hamlib's FLRig model then stops asking for
// it), and one the radio cannot carry out a fault that says why.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "RigControl.h"
#include "StreamServer.h"
#include "XmlRpc.h"

namespace tarnwick::netshare {

struct TFlrigOptions {
    // rig.cat_string sends any command to the radio: only when the operator allows it.
    bool allowCatString = false;
};

struct TFlrigResult {
    TXmlRpcValue value = TXmlRpcValue::Of(int64_t{0});
    int faultCode = 0;   // nonzero: a fault with faultText
    std::string faultText;
    TPttChange ptt = TPttChange::None;
};

struct TFlrigCall {
    IRigControl* rig;   // nullptr while no radio is connected
    const std::vector<TXmlRpcValue>& params;
    const TFlrigOptions& options;
    std::atomic<bool>* vfoBInUse;   // the port's rig.set_AB; nullptr: VFO A
    bool stateOnly = false;         // answered from the state as it is, the radio not asked
    double Number(size_t index) const;
    bool OnVfoB() const { return vfoBInUse && *vfoBInUse; }
};

struct TFlrigMethod {
    std::string_view name;
    std::string_view signature;
    std::string_view help;
    TFlrigResult (*handler)(TFlrigCall& call);
    bool needsRadio;
    bool readsOnly = false;   // reads the state, sends the radio nothing but a query
};

const std::vector<TFlrigMethod>& FlrigMethods();
const TFlrigMethod* FindFlrigMethod(std::string_view name);

// The whole call: the row looked up, the parameters checked, the handler run.
TFlrigResult CallFlrigMethod(const TMethodCall& call, IRigControl* rig, const TFlrigOptions& options,
                             std::atomic<bool>* vfoBInUse = nullptr);

// A read answered on the spot, on the port's serving thread, while the radio's last replies are
// fresh: false (nothing done) for a call that needs the radio, which goes to the worker.
bool AnswerFromState(const TMethodCall& call, IRigControl* rig, const TFlrigOptions& options,
                     std::atomic<bool>* vfoBInUse, TFlrigResult& result);

// The K3's filter widths as flrig lists them, in hertz: rig.set_bw takes a place in this list.
std::vector<int> FlrigBandwidths();

}   // namespace tarnwick::netshare
