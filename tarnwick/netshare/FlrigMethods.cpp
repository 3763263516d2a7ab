#include "FlrigMethods.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "PanelControls.h"
#include "ReplyTable.h"
#include "RigKeying.h"

namespace tarnwick::netshare {

namespace {

// What flrig answers to main.get_version: clients choose the methods they call by it.
constexpr const char* FlrigVersion = "1.4.7";
constexpr int LowestKeyerSpeed = ControlRow(TPanelControl::KeySpeed).low;
constexpr int HighestKeyerSpeed = ControlRow(TPanelControl::KeySpeed).high;
constexpr int HighestPowerWatts = 110;

struct TFlrigMode {
    std::string_view name;
    int modeIndex;
};
// flrig's names of the K3's modes, in its order.
constexpr TFlrigMode FlrigModes[] = {
    {"LSB", ModeLSB}, {"USB", ModeUSB},  {"CW", ModeCW},          {"FM", ModeFM},
    {"AM", ModeAM},   {"DATA", ModeFSK}, {"CW-R", ModeCWReverse}, {"DATA-R", ModeFSR},
};

std::string ModeName(int modeIndex)
{
    for (const TFlrigMode& mode : FlrigModes)
        if (mode.modeIndex == modeIndex)
            return std::string(mode.name);
    return "USB";
}

TFlrigResult Value(TXmlRpcValue value)
{
    TFlrigResult result;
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

TFlrigResult Silent()
{
    return Fault(FaultServer, "the radio did not answer");
}

TFlrigResult OutOfRange(const char* what)
{
    return Fault(FaultParams, std::string(what) + " out of the radio's range");
}

// A get answered from the state, after asking the radio when the last replies are stale.
TFlrigResult Get(TFlrigCall& call, TQuery query, TFlrigResult (*answer)(const TRadioState& state))
{
    if (!RefreshState(*call.rig, query))
        return Silent();
    return answer(call.rig->State());
}

TFlrigResult SetFrequency(TFlrigCall& call, bool vfoB)
{
    double hz = call.Number(0);
    if (hz < 0 || hz > INT32_MAX)
        return OutOfRange("frequency");
    const auto target = static_cast<int32_t>(std::lround(hz));
    if (!(vfoB ? call.rig->SetVfoB(target) : call.rig->SetVfoA(target)))
        return OutOfRange("frequency");
    bool heard = AwaitSet(*call.rig, vfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA, [&](const TRadioState& s) {
        return std::abs((vfoB ? s.vfoBFrequency : s.vfoAFrequency) - target) < IRigControl::FrequencyToleranceHz;
    });
    return heard ? Whole(0) : Silent();
}

TFlrigResult SetWidth(TFlrigCall& call, int hz)
{
    call.rig->SetBandwidth(hz / 10);
    return AwaitSet(*call.rig, TQuery::ReadBandwidth, [&](const TRadioState& s) { return s.bandwidthHz == hz; })
               ? Whole(0)
               : Silent();
}

int NearestWidth(double hz)
{
    const std::vector<int> widths = FlrigBandwidths();
    return *std::min_element(widths.begin(), widths.end(),
                             [&](int a, int b) { return std::fabs(a - hz) < std::fabs(b - hz); });
}

// flrig's meter scale: S9 at 50, S9+60 dB (the top bar) at 100.
int64_t MeterScale(int bars)
{
    constexpr int S9 = 9, TopBar = 21;
    bars = std::clamp(bars, 0, TopBar);
    return bars <= S9 ? bars * 50 / S9 : 50 + (bars - S9) * 50 / (TopBar - S9);
}

std::string InfoText(const IRigControl& rig, const TRadioState& s)
{
    return "R:" + std::string(rig.Model() == ModelK2 ? "K2" : "K3") + "\nT:" + (s.transmitting ? "X" : "R") +
           "\nFA:" + std::to_string(s.vfoAFrequency) + "\nM:" + ModeName(s.modeIndex) +
           "\nL:" + std::to_string(s.bandwidthHz) + "\nU:\n";
}

// The handlers, in the order of the table below.
TFlrigResult GetVersion(TFlrigCall&)
{
    return Text(FlrigVersion);
}
TFlrigResult ListMethods(TFlrigCall&)
{
    std::vector<std::string> names;
    for (const TFlrigMethod& method : FlrigMethods())
        names.emplace_back(method.name);
    return Value(TXmlRpcValue::Texts(names));
}
TFlrigResult GetXcvr(TFlrigCall& c)
{
    return Text(!c.rig || !c.rig->LinkOpen() ? "" : c.rig->Model() == ModelK2 ? "K2" : "K3");
}
TFlrigResult GetInfo(TFlrigCall& c)
{
    if (!RefreshState(*c.rig, TQuery::ReadInfo))
        return Silent();
    return Text(InfoText(*c.rig, c.rig->State()));
}
TFlrigResult GetVfoA(TFlrigCall& c)
{
    return Get(c, TQuery::ReadVfoA, [](const TRadioState& s) { return Text(std::to_string(s.vfoAFrequency)); });
}
TFlrigResult GetVfoB(TFlrigCall& c)
{
    return Get(c, TQuery::ReadVfoB, [](const TRadioState& s) { return Text(std::to_string(s.vfoBFrequency)); });
}
TFlrigResult SetVfoA(TFlrigCall& c)
{
    return SetFrequency(c, false);
}
TFlrigResult SetVfoB(TFlrigCall& c)
{
    return SetFrequency(c, true);
}
TFlrigResult GetAB(TFlrigCall&)
{
    return Text("A");
}
TFlrigResult GetMode(TFlrigCall& c)
{
    return Get(c, TQuery::ReadMode, [](const TRadioState& s) { return Text(ModeName(s.modeIndex)); });
}
TFlrigResult GetModeB(TFlrigCall& c)
{
    return Get(c, TQuery::ReadMode, [](const TRadioState& s) {
        return Text(ModeName(s.hasSubReceiver && s.subOn ? s.subMode : s.modeIndex));
    });
}
TFlrigResult GetModes(TFlrigCall&)
{
    std::vector<std::string> names;
    for (const TFlrigMode& mode : FlrigModes)
        names.emplace_back(mode.name);
    return Value(TXmlRpcValue::Texts(names));
}
TFlrigResult SetMode(TFlrigCall& c)
{
    const std::string& name = c.params[0].text;
    auto mode =
        std::find_if(std::begin(FlrigModes), std::end(FlrigModes), [&](const TFlrigMode& m) { return m.name == name; });
    if (mode == std::end(FlrigModes))
        return Fault(FaultParams, "no mode " + name + " on this radio");
    const int index = mode->modeIndex;
    c.rig->SetMode(index);
    return AwaitSet(*c.rig, TQuery::ReadMode, [&](const TRadioState& s) { return s.modeIndex == index; }) ? Whole(0)
                                                                                                          : Silent();
}
TFlrigResult GetBw(TFlrigCall& c)
{
    return Get(c, TQuery::ReadBandwidth, [](const TRadioState& s) {
        return Value(TXmlRpcValue::Texts({std::to_string(s.bandwidthHz), ""}));
    });
}
TFlrigResult GetBws(TFlrigCall&)
{
    std::vector<std::string> widths{"Bandwidth"};
    for (int hz : FlrigBandwidths())
        widths.push_back(std::to_string(hz));
    return Value(TXmlRpcValue::Of({TXmlRpcValue::Texts(widths)}));
}
// flrig takes a place in its table; Hamlib's FLRig model sends hertz. The table is shorter
// than the narrowest width, so the two never meet.
TFlrigResult SetBw(TFlrigCall& c)
{
    const std::vector<int> widths = FlrigBandwidths();
    const double value = c.Number(0);
    if (value >= 0 && value < static_cast<double>(widths.size()))
        return SetWidth(c, widths[static_cast<size_t>(value)]);
    if (value < widths.front() || value > widths.back())
        return OutOfRange("width");
    return SetWidth(c, NearestWidth(value));
}
TFlrigResult SetBandwidth(TFlrigCall& c)
{
    const double value = c.Number(0);
    if (value <= 0)
        return OutOfRange("width");
    return SetWidth(c, NearestWidth(value));
}
TFlrigResult GetPtt(TFlrigCall& c)
{
    return Get(c, TQuery::ReadTransmitState, [](const TRadioState& s) { return Whole(s.transmitting ? 1 : 0); });
}
TFlrigResult SetPtt(TFlrigCall& c)
{
    const bool on = c.Number(0) != 0;
    c.rig->SetTransmit(on);
    TFlrigResult result =
        AwaitSet(*c.rig, TQuery::ReadTransmitState, [&](const TRadioState& s) { return s.transmitting == on; })
            ? Whole(0)
            : Silent();
    // Sent is what counts: a client that keyed and drops is unkeyed even when the radio was slow.
    result.ptt = on ? TPttChange::Keyed : TPttChange::Released;
    return result;
}
TFlrigResult GetSplit(TFlrigCall& c)
{
    return Get(c, TQuery::ReadInfo, [](const TRadioState& s) { return Whole(s.split ? 1 : 0); });
}
TFlrigResult SetSplit(TFlrigCall& c)
{
    const bool on = c.Number(0) != 0;
    c.rig->SetSplit(on);
    return AwaitSet(*c.rig, TQuery::ReadInfo, [&](const TRadioState& s) { return s.split == on; }) ? Whole(0)
                                                                                                   : Silent();
}
TFlrigResult GetPower(TFlrigCall& c)
{
    return Get(c, TQuery::ReadPower, [](const TRadioState& s) { return Whole(s.powerWatts); });
}
TFlrigResult SetPower(TFlrigCall& c)
{
    const double value = c.Number(0);
    if (value < 0 || value > HighestPowerWatts)
        return OutOfRange("power");
    const int watts = static_cast<int>(std::lround(value));
    c.rig->SetPower(watts);
    return AwaitSet(*c.rig, TQuery::ReadPower, [&](const TRadioState& s) { return s.powerWatts == watts; }) ? Whole(0)
                                                                                                            : Silent();
}
TFlrigResult GetSmeter(TFlrigCall& c)
{
    return Get(c, TQuery::ReadSMeter, [](const TRadioState& s) { return Whole(MeterScale(s.sMeter)); });
}
// The driver does not read the SWR while transmitting; receiving, there is none.
TFlrigResult GetSwrmeter(TFlrigCall& c)
{
    if (c.rig->State().transmitting)
        return Fault(FaultServer, "the SWR is not read while transmitting");
    return Whole(0);
}
TFlrigResult CwioText(TFlrigCall& c)
{
    KeyText(*c.rig, c.params[0].text);
    return Whole(0);
}
// 1 starts sending what was given (it is already on its way), 0 stops at once.
TFlrigResult CwioSend(TFlrigCall& c)
{
    if (c.Number(0) == 0)
        c.rig->StopCw();
    return Whole(0);
}
TFlrigResult CwioSetWpm(TFlrigCall& c)
{
    const double value = c.Number(0);
    if (value < LowestKeyerSpeed || value > HighestKeyerSpeed)
        return OutOfRange("keyer speed");
    const int wpm = static_cast<int>(std::lround(value));
    c.rig->SetKeyerSpeed(wpm);
    return AwaitSet(*c.rig, TQuery::ReadKeyerSpeed, [&](const TRadioState& s) { return s.keyerSpeed == wpm; })
               ? Whole(0)
               : Silent();
}
TFlrigResult CwioGetWpm(TFlrigCall& c)
{
    return Get(c, TQuery::ReadKeyerSpeed, [](const TRadioState& s) { return Whole(s.keyerSpeed); });
}
// Any command to the radio, for the operator who allowed it; the radio's answer is not waited for.
TFlrigResult CatString(TFlrigCall& c)
{
    if (!c.options.allowCatString)
        return Fault(FaultServer,
                     "raw CAT commands are not allowed (FLRIG_XMLRPC_CAT_STRING=YES in the INI allows them)");
    const std::string& command = c.params[0].text;
    bool printable = std::all_of(command.begin(), command.end(), [](char ch) { return ch >= ' ' && ch <= '~'; });
    if (command.empty() || !printable || command.back() != ';' || command.size() > 64)
        return Fault(FaultParams, "not one CAT command ending in ';'");
    c.rig->SendCommand(command);
    return Text("");
}

const std::vector<TFlrigMethod> Methods = {
    {"main.get_version", "s:n", "returns the version of flrig whose methods are served", GetVersion, false},
    {"system.listMethods", "A:n", "returns the methods served", ListMethods, false},
    {"rig.get_xcvr", "s:n", "returns the name of the transceiver", GetXcvr, false},
    {"rig.get_info", "s:n", "returns radio, PTT, frequency, mode and width in one text", GetInfo, true},
    {"rig.get_vfo", "s:n", "returns the frequency of VFO A in Hz", GetVfoA, true},
    {"rig.get_vfoA", "s:n", "returns the frequency of VFO A in Hz", GetVfoA, true},
    {"rig.get_vfoB", "s:n", "returns the frequency of VFO B in Hz", GetVfoB, true},
    {"rig.set_vfo", "d:d", "sets VFO A in Hz", SetVfoA, true},
    {"rig.set_frequency", "d:d", "sets VFO A in Hz", SetVfoA, true},
    {"main.set_frequency", "d:d", "sets VFO A in Hz", SetVfoA, true},
    {"rig.set_vfoA", "d:d", "sets VFO A in Hz", SetVfoA, true},
    {"rig.set_vfoB", "d:d", "sets VFO B in Hz", SetVfoB, true},
    {"rig.get_AB", "s:n", "returns the VFO in use, A", GetAB, true},
    {"rig.get_mode", "s:n", "returns the mode", GetMode, true},
    {"rig.get_modeA", "s:n", "returns the mode of VFO A", GetMode, true},
    {"rig.get_modeB", "s:n", "returns the mode of VFO B (the sub receiver's while it is on)", GetModeB, true},
    {"rig.get_modes", "A:n", "returns the modes", GetModes, false},
    {"rig.set_mode", "i:s", "sets the mode by its name", SetMode, true},
    {"rig.get_bw", "A:n", "returns the filter width in Hz", GetBw, true},
    {"rig.get_bws", "A:n", "returns the filter widths", GetBws, false},
    {"rig.set_bw", "i:i", "sets the width by its place in the list, or in Hz", SetBw, true},
    {"rig.set_bandwidth", "i:i", "sets the width nearest the one given in Hz", SetBandwidth, true},
    {"rig.get_ptt", "i:n", "returns 1 while transmitting", GetPtt, true},
    {"rig.set_ptt", "i:i", "1 transmits, 0 receives", SetPtt, true},
    {"rig.get_split", "i:n", "returns 1 in split", GetSplit, true},
    {"rig.set_split", "i:i", "1 split on, 0 off", SetSplit, true},
    {"rig.get_power", "i:n", "returns the power setting in watts", GetPower, true},
    {"rig.set_power", "i:i", "sets the power in watts", SetPower, true},
    {"rig.get_smeter", "i:n", "returns the S-meter, S9 at 50, S9+60 dB at 100", GetSmeter, true},
    {"rig.get_swrmeter", "i:n", "returns the SWR meter", GetSwrmeter, true},
    {"rig.cwio_text", "i:s", "keys the text", CwioText, true},
    {"rig.cwio_send", "i:i", "0 stops keying at once", CwioSend, true},
    {"rig.cwio_set_wpm", "i:i", "sets the keyer speed", CwioSetWpm, true},
    {"rig.cwio_get_wpm", "i:n", "returns the keyer speed", CwioGetWpm, true},
    {"rig.cat_string", "s:s", "sends a CAT command, when the INI allows it", CatString, true},
};

// The parameters a signature asks for: "n" none, "i" and "d" numbers, "s" text.
bool ParamsFit(std::string_view signature, const std::vector<TXmlRpcValue>& params)
{
    std::string_view wanted = signature.substr(signature.find(':') + 1);
    if (wanted == "n")
        return true;
    if (params.size() < wanted.size())
        return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        double number = 0;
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
    return index < params.size() && params[index].Number(value) ? value : 0;
}

const std::vector<TFlrigMethod>& FlrigMethods()
{
    return Methods;
}

const TFlrigMethod* FindFlrigMethod(std::string_view name)
{
    for (const TFlrigMethod& method : Methods)
        if (method.name == name)
            return &method;
    return nullptr;
}

TFlrigResult CallFlrigMethod(const TMethodCall& call, IRigControl* rig, const TFlrigOptions& options)
{
    const TFlrigMethod* method = FindFlrigMethod(call.methodName);
    if (!method)
        return Fault(FaultNoMethod, call.methodName + ": no such method");
    if (!ParamsFit(method->signature, call.params))
        return Fault(FaultParams, call.methodName + ": parameters do not fit " + std::string(method->signature));
    if (method->needsRadio && (!rig || !rig->LinkOpen()))
        return Fault(FaultServer, call.methodName + ": no radio is connected");
    TFlrigCall context{rig, call.params, options};
    TFlrigResult result = method->handler(context);
    if (result.faultCode != 0)
        result.faultText = call.methodName + ": " + result.faultText;
    return result;
}

std::vector<int> FlrigBandwidths()
{
    // 50 Hz steps to 1 kHz, 100 Hz to 2 kHz, 200 Hz to 4 kHz: the K3's filter settings.
    std::vector<int> widths;
    for (int hz = 50; hz <= 4000; hz += hz < 1000 ? 50 : hz < 2000 ? 100 : 200)
        widths.push_back(hz);
    return widths;
}

}   // namespace tarnwick::netshare
