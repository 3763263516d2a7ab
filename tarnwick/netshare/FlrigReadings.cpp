// flrig's gets, answered from the driver's picture of the radio with flrig's reply types:
// frequencies and meters as text, settings as integers, widths as a pair of texts.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FlrigHandlers.h"
#include "RigOperations.h"

namespace tarnwick::netshare::flrig {

namespace {

std::string XcvrName(const IRigControl& rig)
{
    // Every model other than ModelK2 is named K3.
    return rig.Model() == ModelK2 ? "K2" : "K3";
}

// flrig's meter scale: S9 at 50, S9+60 dB (the top bar) at 100.
int MeterScale(int bars)
{
    constexpr int S9 = 9, TopBar = 21;
    bars = std::clamp(bars, 0, TopBar);
    // Bars are clamped to 0..21, then S9 maps to 50 and the top bar to 100: 4 bars give 200 / 9 =
    // 22, 15 bars give 50 + 6 * 50 / 12 = 75.
    return bars <= S9 ? bars * 50 / S9 : 50 + (bars - S9) * 50 / (TopBar - S9);
}

// The width is the main receiver's filter: the K3 reads no other over CAT.
TFlrigResult Width(const TRadioState& s)
{
    // An array of two texts: the width in hertz, then an empty second entry.
    return Value(TXmlRpcValue::Texts({std::to_string(s.bandwidthHz), ""}));
}

// flrig's info lines: radio, PTT, frequency and mode of the VFO in use, width, notch, gains.
std::string InfoLines(const IRigControl& rig, const TRadioState& s, bool vfoB)
{
    // FA or FB follows the VFO chosen; U is left empty and N always reads 0, as no notch is
    // reported.
    return "R:" + XcvrName(rig) + "\nT:" + (s.transmitting ? "X" : "R") + (vfoB ? "\nFB:" : "\nFA:") +
           std::to_string(FrequencyOf(s, vfoB)) + "\nM:" + std::string(FlrigModeOf(ModeOf(s, vfoB)).name) +
           "\nL:" + std::to_string(s.bandwidthHz) + "\nU:\nN:0\nVol:" + std::to_string(VolumePercent(s)) +
           "\nMic:" + std::to_string(s.micGain) + "\nRfg:" + std::to_string(s.rfGain) + "\n";
}

TFlrigResult GetXcvr(TFlrigCall& c)
{
    // Needs no query: the name comes from the model, and the text is empty while no radio is
    // linked.
    return Text(!c.rig || !c.rig->LinkOpen() ? "" : XcvrName(*c.rig));
}
TFlrigResult GetInfo(TFlrigCall& c)
{
    // The VFO is chosen once, before Get, so that the lambda uses it whether or not the radio is
    // asked.
    const bool vfoB = c.OnVfoB();
    return Get(c, TQuery::ReadInfo, [&](const TRadioState& s) { return Text(InfoLines(*c.rig, s, vfoB)); });
}
// flrig sends only what changed since the last call; all of it is as good to a client, which
// takes each line as it comes. The S-meter leads while receiving.
TFlrigResult GetUpdate(TFlrigCall& c)
{
    const bool vfoB = c.OnVfoB();
    return Get(c, TQuery::ReadSMeter, [&](const TRadioState& s) {
        char meter[16] = "";
        // While transmitting the meter stays empty and the text starts with the info lines; the 16
        // bytes hold "S:", five digits, a newline and the terminator.
        if (!s.transmitting)
            std::snprintf(meter, sizeof meter, "S:%5d\n", MeterScale(s.sMeter));
        return Text(meter + InfoLines(*c.rig, s, vfoB));
    });
}
TFlrigResult GetFrequency(TFlrigCall& c, bool vfoB)
{
    // Only the chosen VFO's frequency is queried for freshness.
    return Get(c, vfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA,
               [&](const TRadioState& s) { return Text(std::to_string(FrequencyOf(s, vfoB))); });
}
TFlrigResult GetAB(TFlrigCall& c)
{
    // Answered from the port's rig.set_AB choice, without asking the radio.
    return Text(c.OnVfoB() ? "B" : "A");
}
TFlrigResult GetModeOf(TFlrigCall& c, bool vfoB)
{
    // Both VFOs use the same mode query; ModeOf then picks the sub receiver's mode or the main
    // one.
    return Get(c, TQuery::ReadMode,
               [&](const TRadioState& s) { return Text(std::string(FlrigModeOf(ModeOf(s, vfoB)).name)); });
}
TFlrigResult GetModes(TFlrigCall&)
{
    std::vector<std::string> names;
    for (const TFlrigMode& mode : FlrigModes())
        names.emplace_back(mode.name);
    return Value(TXmlRpcValue::Texts(names));
}
TFlrigResult GetSideband(TFlrigCall& c)
{
    const bool vfoB = c.OnVfoB();
    return Get(c, TQuery::ReadMode,
               [&](const TRadioState& s) { return Text(std::string(1, FlrigModeOf(ModeOf(s, vfoB)).sideband)); });
}
TFlrigResult GetBw(TFlrigCall& c)
{
    // The same handler serves rig.get_bw, rig.get_bwA and rig.get_bwB, since all report the main
    // filter.
    return Get(c, TQuery::ReadBandwidth, Width);
}
TFlrigResult GetBws(TFlrigCall&)
{
    std::vector<std::string> widths{"Bandwidth"};
    for (int hz : FlrigBandwidths())
        widths.push_back(std::to_string(hz));
    // An array holding one text array: the label "Bandwidth" followed by each width in hertz.
    return Value(TXmlRpcValue::Of({TXmlRpcValue::Texts(widths)}));
}
// The K3 reports no notch frequency over CAT; flrig answers 0 for it too.
TFlrigResult GetNotch(TFlrigCall&)
{
    return Whole(0);
}
TFlrigResult GetPtt(TFlrigCall& c)
{
    return Get(c, TQuery::ReadTransmitState, [](const TRadioState& s) { return Whole(s.transmitting ? 1 : 0); });
}
TFlrigResult GetPower(TFlrigCall& c)
{
    return Get(c, TQuery::ReadPower, [](const TRadioState& s) { return Whole(s.powerWatts); });
}
// The driver reads neither the output power nor the SWR while transmitting; receiving, there is none.
TFlrigResult TransmitMeter(TFlrigCall& c, const char* what)
{
    // Reads the state directly, never querying, so a transmitting radio gives a fault and a
    // receiving one "0".
    if (c.rig->State().transmitting)
        return Fault(FaultServer, std::string("the ") + what + " is not read while transmitting");
    return Text("0");
}
TFlrigResult GetPwrmeter(TFlrigCall& c)
{
    return TransmitMeter(c, "output power");
}
TFlrigResult GetSwrmeter(TFlrigCall& c)
{
    return TransmitMeter(c, "SWR");
}
// The power meter reads in watts.
TFlrigResult GetPwrmeterScale(TFlrigCall&)
{
    return Whole(1);
}
TFlrigResult GetMaxpwr(TFlrigCall&)
{
    // The same highest power setting as rig.get_pwrmax, but as an integer where that one answers
    // text.
    return Whole(RangeOf(TRigLevel::Power).high);
}
TFlrigResult GetPwrmax(TFlrigCall&)
{
    return Text(std::to_string(RangeOf(TRigLevel::Power).high));
}
TFlrigResult GetSmeter(TFlrigCall& c)
{
    return Get(c, TQuery::ReadSMeter, [](const TRadioState& s) { return Text(std::to_string(MeterScale(s.sMeter))); });
}
// flrig's conversions of its meter scale: S9 is -73 dBm, 6 dB an S unit.
TFlrigResult GetDbm(TFlrigCall& c)
{
    return Get(c, TQuery::ReadSMeter, [](const TRadioState& s) {
        const double scale = MeterScale(s.sMeter);
        // Above 50, 6 dB for every 5 points from -73 (scale 75 gives -43); below, -127 at 0 rising
        // 54 dB to 50 (scale 22 gives -103.24, rounded to -103).
        const double dbm = scale > 50 ? -73.0 + (scale - 50.0) * 6.0 / 5.0 : -127.0 + scale * 54.0 / 50.0;
        return Text(std::to_string(std::lround(dbm)));
    });
}
TFlrigResult GetSunits(TFlrigCall& c)
{
    return Get(c, TQuery::ReadSMeter, [](const TRadioState& s) {
        const double scale = MeterScale(s.sMeter);
        if (scale > 50)
            return Text("S9 + " + std::to_string(std::lround((scale - 50.0) * 6.0 / 5.0)) + "dB");
        return Text("S " + std::to_string(std::lround(scale * 9.0 / 50.0)));
    });
}
TFlrigResult GetSplit(TFlrigCall& c)
{
    // Split is refreshed by the same info read that rig.get_info uses.
    return Get(c, TQuery::ReadInfo, [](const TRadioState& s) { return Whole(s.split ? 1 : 0); });
}
TFlrigResult GetVolume(TFlrigCall& c)
{
    return Get(c, TQuery::ReadAfGain, [](const TRadioState& s) { return Whole(VolumePercent(s)); });
}
TFlrigResult GetRfgain(TFlrigCall& c)
{
    return Get(c, TQuery::ReadRfGain, [](const TRadioState& s) { return Whole(s.rfGain); });
}
TFlrigResult GetMicgain(TFlrigCall& c)
{
    return Get(c, TQuery::ReadMicGain, [](const TRadioState& s) { return Whole(s.micGain); });
}
TFlrigResult CwioGetWpm(TFlrigCall& c)
{
    return Get(c, TQuery::ReadKeyerSpeed, [](const TRadioState& s) { return Whole(s.keyerSpeed); });
}

}   // namespace

std::vector<TFlrigMethod> ReadingMethods()
{
    std::vector<TFlrigMethod> rows = {
        {"rig.get_xcvr", "s:n", "returns the name of the transceiver", GetXcvr, false},
        {"rig.get_info", "s:n", "returns radio, PTT, frequency, mode, width and gains in one text", GetInfo, true},
        {"rig.get_update", "s:n", "returns the S-meter and the info lines", GetUpdate, true},
        {"rig.get_vfo", "s:n", "returns the frequency of the VFO in use in Hz", OnVfo<GetFrequency, TVfoOf::InUse>,
         true},
        {"rig.get_vfoA", "s:n", "returns the frequency of VFO A in Hz", OnVfo<GetFrequency, TVfoOf::A>, true},
        {"rig.get_vfoB", "s:n", "returns the frequency of VFO B in Hz", OnVfo<GetFrequency, TVfoOf::B>, true},
        {"rig.get_AB", "s:n", "returns the VFO in use, A or B", GetAB, true},
        {"rig.get_mode", "s:n", "returns the mode of the VFO in use", OnVfo<GetModeOf, TVfoOf::InUse>, true},
        {"rig.get_modeA", "s:n", "returns the mode of VFO A", OnVfo<GetModeOf, TVfoOf::A>, true},
        {"rig.get_modeB", "s:n", "returns the mode of VFO B (the sub receiver's while it is on)",
         OnVfo<GetModeOf, TVfoOf::B>, true},
        {"rig.get_modes", "A:n", "returns the modes", GetModes, false},
        {"rig.get_sideband", "s:n", "returns the sideband of the mode in use, U or L", GetSideband, true},
        {"rig.get_bw", "A:n", "returns the filter width in Hz", GetBw, true},
        {"rig.get_bwA", "A:n", "returns the filter width of VFO A in Hz", GetBw, true},
        {"rig.get_bwB", "A:n", "returns the filter width VFO B goes through in Hz", GetBw, true},
        {"rig.get_bws", "A:n", "returns the filter widths", GetBws, false},
        {"rig.get_notch", "i:n", "returns the notch frequency, 0: none reported", GetNotch, true},
        {"rig.get_ptt", "i:n", "returns 1 while transmitting", GetPtt, true},
        {"rig.get_power", "i:n", "returns the power setting in watts", GetPower, true},
        {"rig.get_pwrmeter", "s:n", "returns the output power in watts", GetPwrmeter, true},
        {"rig.get_pwrmeter_scale", "s:n", "returns the power meter's scale, 1: watts", GetPwrmeterScale, true},
        {"rig.get_pwrmax", "s:n", "returns the highest power setting in watts", GetPwrmax, true},
        {"rig.get_maxpwr", "i:n", "returns the highest power setting in watts", GetMaxpwr, true},
        {"rig.get_swrmeter", "s:n", "returns the SWR meter", GetSwrmeter, true},
        {"rig.get_smeter", "s:n", "returns the S-meter, S9 at 50, S9+60 dB at 100", GetSmeter, true},
        {"rig.get_DBM", "s:n", "returns the S-meter in dBm", GetDbm, true},
        {"rig.get_Sunits", "s:n", "returns the S-meter in S units", GetSunits, true},
        {"rig.get_split", "i:n", "returns 1 in split", GetSplit, true},
        {"rig.get_volume", "i:n", "returns the AF gain in percent", GetVolume, true},
        {"rig.get_rfgain", "i:n", "returns the RF gain", GetRfgain, true},
        {"rig.get_micgain", "i:n", "returns the mic gain", GetMicgain, true},
        {"rig.cwio_get_wpm", "i:n", "returns the keyer speed", CwioGetWpm, true},
    };
    // Every reading row is readsOnly, so AnswerFromState may answer any of them from the state
    // while the radio's replies are fresh.
    for (TFlrigMethod& row : rows)
        row.readsOnly = true;
    return rows;
}

}   // namespace tarnwick::netshare::flrig
