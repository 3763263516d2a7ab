/*
 * The flrig method table is built once, from this file's own rows followed by the rows of
 * ReadingMethods and SettingMethods, and every lookup scans it by name. Calls arrive in two ways.
 * CallFlrigMethod runs any row after checking the name, fitting the parameters to the signature
 * and, for rows that need the radio, requiring an open link. AnswerFromState runs only readsOnly
 * rows while the radio's last reply is fresh, setting stateOnly so that Get answers without a
 * query. Both put the method name in front of a fault's text, and the helpers here turn driver
 * outcomes and mode indexes into flrig's answers.
 */
#include "FlrigMethods.h"

#include <algorithm>
#include <cmath>

#include "FlrigHandlers.h"
#include "RigOperations.h"

namespace tarnwick::netshare {

namespace flrig {

// flrig's names of the K3's modes, in its order, with the sideband its rig.get_sideband gives.
const std::vector<TFlrigMode>& FlrigModes()
{
    // Never destroyed: a port's threads may still serve a call while a host exits.
    static const auto* modes = new std::vector<TFlrigMode>{
        {"LSB", ModeLSB, 'L'}, {"USB", ModeUSB, 'U'},  {"CW", ModeCW, 'L'},          {"FM", ModeFM, 'U'},
        {"AM", ModeAM, 'U'},   {"DATA", ModeFSK, 'U'}, {"CW-R", ModeCWReverse, 'U'}, {"DATA-R", ModeFSR, 'L'},
    };
    return *modes;
}

const TFlrigMode& FlrigModeOf(int modeIndex)
{
    for (const TFlrigMode& mode : FlrigModes())
        if (mode.modeIndex == modeIndex)
            return mode;
    // A mode index missing from the table is reported as flrig's USB, entry 1.
    return FlrigModes()[1];
}

bool SubReceiverOwnsVfoB(const TRadioState& state)
{
    return state.hasSubReceiver && state.subOn;
}

int ModeOf(const TRadioState& state, bool vfoB)
{
    // VFO B reports the main receiver's mode unless the sub receiver is fitted and on.
    return vfoB && SubReceiverOwnsVfoB(state) ? state.subMode : state.modeIndex;
}

int32_t FrequencyOf(const TRadioState& state, bool vfoB)
{
    // Unlike the mode, each VFO always has a frequency of its own, whatever the sub receiver does.
    return vfoB ? state.vfoBFrequency : state.vfoAFrequency;
}

int VolumePercent(const TRadioState& state)
{
    const int full = RangeOf(TRigLevel::AfGain).high;
    // Adding half of full before dividing rounds to the nearest percent: with a high of 250 and a
    // gain of 125, (12500 + 125) / 250 gives 50.
    return (state.mainAfGain * 100 + full / 2) / full;
}

TFlrigResult Value(TXmlRpcValue value)
{
    TFlrigResult result;
    // faultCode stays 0, which marks the result as an answer rather than a fault.
    result.value = std::move(value);
    return result;
}

TFlrigResult Text(std::string text)
{
    return Value(TXmlRpcValue::Of(std::move(text)));
}

TFlrigResult Whole(int64_t number)
{
    return Value(TXmlRpcValue::Of(number));
}

TFlrigResult Fault(int code, std::string text)
{
    TFlrigResult result;
    result.faultCode = code;
    result.faultText = std::move(text);
    return result;
}

TFlrigResult OutOfRange(const char* what)
{
    return Fault(FaultParams, std::string(what) + " out of the radio's range");
}

TFlrigResult Silent()
{
    return Fault(FaultServer, "the radio did not answer");
}

TFlrigResult Outcome(TRigResult result, const char* what, int64_t reply)
{
    switch (result) {
    case TRigResult::Done: return Whole(reply);
    case TRigResult::OutOfRange: return OutOfRange(what);
    case TRigResult::Kept: return Fault(FaultServer, std::string("the radio kept another ") + what);
    // Silent, and any value the switch does not list, falls through to the shared Silent fault
    // below.
    case TRigResult::Silent: break;
    }
    return Silent();
}

TFlrigResult Get(TFlrigCall& call, TQuery query, const std::function<TFlrigResult(const TRadioState&)>& answer)
{
    // With stateOnly the radio is not asked and the state is answered as it stands; otherwise a
    // failed fresh read gives the Silent fault and answer never runs.
    if (!call.stateOnly && !FreshRead(*call.rig, query))
        return Silent();
    return answer(call.rig->State());
}

}   // namespace flrig

namespace {

using namespace flrig;

// What main.get_version says: clients choose the methods they call by it.
constexpr const char* FlrigVersion = "1.4.7";

// Methods of flrig's list the port does not carry out, and why; "unknown" is kept for those
// it has never heard of, so that a client takes these as refused, not missing.
constexpr std::pair<std::string_view, std::string_view> Refused[] = {
    {"rig.set_notch", "the K3 takes no notch frequency over CAT"},
    {"rig.set_verify_notch", "the K3 takes no notch frequency over CAT"},
    {"rig.tune", "an antenna tune keys the transmitter: the operator starts it at the radio"},
    {"rig.shutdown", "the radio is switched off by the operator"},
    {"rig.fskio_text", "FSK text is keyed by the program that makes it, through its own interface"},
    {"system.multicall", "one call a request"},
};

// Declared ahead so that the listing handlers below can walk the table defined after them.
const std::vector<TFlrigMethod>& Methods();

TFlrigResult GetVersion(TFlrigCall&)
{
    return Text(FlrigVersion);
}
TFlrigResult ListMethods(TFlrigCall&)
{
    std::vector<std::string> names;
    for (const TFlrigMethod& method : Methods())
        names.emplace_back(method.name);
    // Names come in table order: this file's rows first, then the reading rows, then the setting
    // rows.
    return Value(TXmlRpcValue::Texts(names));
}
// flrig's own listing: a struct of name, signature and help a method.
TFlrigResult ListMethodsWithHelp(TFlrigCall&)
{
    std::vector<TXmlRpcValue> rows;
    for (const TFlrigMethod& method : Methods()) {
        TXmlRpcValue row;
        row.type = TXmlRpcValue::Struct;
        row.names = {"name", "signature", "help"};
        // Texts builds an array and only its items are kept, so the row's values line up by
        // position with its three names.
        row.items =
            TXmlRpcValue::Texts({std::string(method.name), std::string(method.signature), std::string(method.help)})
                .items;
        rows.push_back(std::move(row));
    }
    return Value(TXmlRpcValue::Of(std::move(rows)));
}
TFlrigResult MethodHelp(TFlrigCall& c)
{
    // params[0] is a string here because ParamsFit has already checked the "s:s" signature.
    const TFlrigMethod* method = FindFlrigMethod(c.params[0].text);
    if (!method)
        return Fault(FaultParams, c.params[0].text + ": unknown method name");
    return Text(std::string(method->help));
}
TFlrigResult CwioText(TFlrigCall& c)
{
    // The method answers 0 whatever KeyText does with the text.
    KeyText(*c.rig, c.params[0].text);
    return Whole(0);
}
// 1 starts sending what was given (it is already on its way), 0 stops at once.
TFlrigResult CwioSend(TFlrigCall& c)
{
    // Any number other than 0 does nothing, because cwio_text starts keying as soon as the text is
    // given.
    if (c.Number(0) == 0)
        c.rig->StopCw();
    return Whole(0);
}
// Any command to the radio, for the operator who allowed it; the radio's answer is not waited for.
TFlrigResult SendCat(TFlrigCall& c, std::string reply)
{
    if (!c.options.allowCatString)
        return Fault(FaultServer,
                     "raw CAT commands are not allowed (FLRIG_XMLRPC_CAT_STRING=YES in the INI allows them)");
    const std::string& command = c.params[0].text;
    bool printable = std::all_of(command.begin(), command.end(), [](char ch) { return ch >= ' ' && ch <= '~'; });
    // Rejects empty text, bytes outside printable ASCII (space to tilde), a last character other
    // than ';', and anything over 64 characters.
    if (command.empty() || !printable || command.back() != ';' || command.size() > 64)
        return Fault(FaultParams, "not one CAT command ending in ';'");
    // The radio's answer is not read: the text returned is fixed by the caller, empty for
    // rig.cat_string and "OK" for rig.cat_priority.
    c.rig->SendCommand(command);
    return Text(std::move(reply));
}
TFlrigResult CatString(TFlrigCall& c)
{
    return SendCat(c, "");
}
TFlrigResult CatPriority(TFlrigCall& c)
{
    return SendCat(c, "OK");
}

const std::vector<TFlrigMethod>& Methods()
{
    // Never destroyed: a port's threads may still serve a call while a host exits.
    static const auto* methods = new std::vector<TFlrigMethod>([] {
        std::vector<TFlrigMethod> rows = {
            {"main.get_version", "s:n", "returns the version of flrig whose methods are served", GetVersion, false},
            {"system.listMethods", "A:n", "returns the methods served", ListMethods, false},
            {"system.methodHelp", "s:s", "returns what a method does", MethodHelp, false},
            {"rig.list_methods", "A:n", "returns the methods served with their signatures", ListMethodsWithHelp, false},
            {"rig.cwio_text", "i:s", "keys the text", CwioText, true},
            {"rig.cwio_send", "i:i", "0 stops keying at once", CwioSend, true},
            {"rig.cat_string", "s:s", "sends a CAT command, when the INI allows it", CatString, true},
            {"rig.cat_priority", "s:s", "sends a CAT command, when the INI allows it", CatPriority, true},
        };
        // Of this file's rows, only those needing no radio (version, listing, help) may be
        // answered on the spot.
        for (TFlrigMethod& row : rows)
            row.readsOnly = !row.needsRadio;
        // Reading rows arrive already marked readsOnly; setting rows keep whatever SettingMethods
        // gives them.
        for (auto part : {ReadingMethods(), SettingMethods()})
            rows.insert(rows.end(), part.begin(), part.end());
        return rows;
    }());
    return *methods;
}

// The parameters a signature asks for: "n" none, "i" and "d" numbers, "s" text.
bool ParamsFit(std::string_view signature, const std::vector<TXmlRpcValue>& params)
{
    // The text after ':' lists one letter per parameter; with no ':' find gives npos, npos + 1
    // wraps to 0 and the whole signature is taken.
    std::string_view wanted = signature.substr(signature.find(':') + 1);
    if (wanted == "n")
        return true;
    // Parameters beyond those the signature asks for are accepted and ignored.
    if (params.size() < wanted.size())
        return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        double number = 0;
        // Every letter other than 's' accepts any value Number can read as a number.
        bool fits = wanted[i] == 's' ? params[i].type == TXmlRpcValue::String : params[i].Number(number);
        if (!fits)
            return false;
    }
    return true;
}

}   // namespace

double TFlrigCall::Number(size_t index) const
{
    double value = 0;
    // A missing parameter or one that is not a number reads as 0.
    return index < params.size() && params[index].Number(value) ? value : 0;
}

const std::vector<TFlrigMethod>& FlrigMethods()
{
    return Methods();
}

const TFlrigMethod* FindFlrigMethod(std::string_view name)
{
    // The first row with the name wins; the scan is linear over the whole table.
    for (const TFlrigMethod& method : Methods())
        if (method.name == name)
            return &method;
    return nullptr;
}

bool AnswerFromState(const TMethodCall& call, IRigControl* rig, const TFlrigOptions& options,
                     std::atomic<bool>* vfoBInUse, TFlrigResult& result)
{
    const TFlrigMethod* method = FindFlrigMethod(call.methodName);
    // Unknown names, rows that may change the radio and misfitting parameters return false, so
    // they reach CallFlrigMethod and get its faults.
    if (!method || !method->readsOnly || !ParamsFit(method->signature, call.params))
        return false;
    // A row that needs the radio is answered here only while the link is open and the last reply
    // is no older than FreshReplyMs; rows that need none are answered even with no radio.
    if (method->needsRadio && (!rig || !rig->LinkOpen() || SteadyClockMs() - rig->LastReplyMs() > FreshReplyMs))
        return false;
    TFlrigCall context{rig, call.params, options, vfoBInUse, true};
    result = method->handler(context);
    if (result.faultCode != 0)
        result.faultText = call.methodName + ": " + result.faultText;
    return true;
}

TFlrigResult CallFlrigMethod(const TMethodCall& call, IRigControl* rig, const TFlrigOptions& options,
                             std::atomic<bool>* vfoBInUse)
{
    const TFlrigMethod* method = FindFlrigMethod(call.methodName);
    if (!method) {
        // A refused name gets a server fault giving its reason, so a client sees it as refused
        // rather than missing.
        for (const auto& [name, reason] : Refused)
            if (name == call.methodName)
                return Fault(FaultServer, call.methodName + ": not carried out: " + std::string(reason));
        return Fault(FaultNoMethod, call.methodName + ": unknown method name");
    }
    if (!ParamsFit(method->signature, call.params))
        return Fault(FaultParams, call.methodName + ": parameters do not fit " + std::string(method->signature));
    // Only an open link is needed here; freshness is left to the handler's own query through Get.
    if (method->needsRadio && (!rig || !rig->LinkOpen()))
        return Fault(FaultServer, call.methodName + ": no radio is connected");
    TFlrigCall context{rig, call.params, options, vfoBInUse};
    TFlrigResult result = method->handler(context);
    if (result.faultCode != 0)
        result.faultText = call.methodName + ": " + result.faultText;
    return result;
}

std::vector<int> FlrigBandwidths()
{
    // 50 Hz steps to 1 kHz, 100 Hz to 2 kHz, 200 Hz to 4 kHz: the K3's filter settings.
    std::vector<int> widths;
    // The step is 50 below 1000, 100 below 2000 and 200 above: 950, 1000, 1100, ... 1900, 2000,
    // 2200, ... 4000, forty widths in all.
    for (int hz = 50; hz <= 4000; hz += hz < 1000 ? 50 : hz < 2000 ? 100 : 200)
        widths.push_back(hz);
    return widths;
}

}   // namespace tarnwick::netshare
