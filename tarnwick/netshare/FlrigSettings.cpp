// flrig's sets, carried out through the driver and answered once the radio's reply shows them,
// so that a client reading back sees the new value. flrig's "verify" and "fast" twins of a set
// are the set itself: every set here waits for the radio.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FlrigHandlers.h"
#include "PanelControls.h"
#include "RigKeying.h"

namespace tarnwick::netshare::flrig {

namespace {

// A level flrig sets in its own units, with its range and how the radio shows it.
struct TLevel {
    const char* what;
    TQuery query;
    int low, high;
    int (*read)(const TRadioState& state);
    void (*write)(IRigControl& rig, int value);
};

constexpr TLevel Volume{"volume",
                        TQuery::ReadAfGain,
                        0,
                        100,
                        [](const TRadioState& s) { return (s.mainAfGain * 100 + 127) / 255; },
                        [](IRigControl& rig, int percent) { rig.SetAfGain((percent * 255 + 50) / 100); }};
constexpr TLevel RfGain{"RF gain",
                        TQuery::ReadRfGain,
                        ControlRow(TPanelControl::RfGain).low,
                        ControlRow(TPanelControl::RfGain).high,
                        [](const TRadioState& s) { return int{s.rfGain}; },
                        [](IRigControl& rig, int value) { rig.SetRfGain(value); }};
// The driver offers no mic gain set of its own: the radio's command, whole and in range.
constexpr TLevel MicGain{"mic gain",
                         TQuery::ReadMicGain,
                         ControlRow(TPanelControl::MicGain).low,
                         ControlRow(TPanelControl::MicGain).high,
                         [](const TRadioState& s) { return int{s.micGain}; },
                         [](IRigControl& rig, int value) {
                             char command[8];
                             std::snprintf(command, sizeof command, "MG%03d;", value);
                             rig.SendCommand(command);
                         }};
constexpr TLevel Power{"power",
                       TQuery::ReadPower,
                       0,
                       HighestPowerWatts,
                       [](const TRadioState& s) { return int{s.powerWatts}; },
                       [](IRigControl& rig, int watts) { rig.SetPower(watts); }};
constexpr TLevel KeyerSpeed{"keyer speed",
                            TQuery::ReadKeyerSpeed,
                            ControlRow(TPanelControl::KeySpeed).low,
                            ControlRow(TPanelControl::KeySpeed).high,
                            [](const TRadioState& s) { return int{s.keyerSpeed}; },
                            [](IRigControl& rig, int wpm) { rig.SetKeyerSpeed(wpm); }};

TFlrigResult SetLevel(TFlrigCall& c, const TLevel& level, double value)
{
    if (value < level.low || value > level.high)
        return OutOfRange(level.what);
    const int target = static_cast<int>(std::lround(value));
    level.write(*c.rig, target);
    return Done(AwaitSet(*c.rig, level.query, [&](const TRadioState& s) { return level.read(s) == target; }));
}

// flrig's mod_ methods: the level moved by the amount given, held at its ends.
TFlrigResult ModLevel(TFlrigCall& c, const TLevel& level)
{
    if (!RefreshState(*c.rig, level.query))
        return Done(false);
    const double moved = level.read(c.rig->State()) + c.Number(0);
    return SetLevel(c, level, std::clamp<double>(moved, level.low, level.high));
}

TFlrigResult SetFrequency(TFlrigCall& c, bool vfoB, double hz, int64_t reply = 0)
{
    if (hz < 0 || hz > INT32_MAX)
        return OutOfRange("frequency");
    const auto target = static_cast<int32_t>(std::lround(hz));
    if (!(vfoB ? c.rig->SetVfoB(target) : c.rig->SetVfoA(target)))
        return OutOfRange("frequency");
    return Done(AwaitSet(*c.rig, vfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA,
                         [&](const TRadioState& s) {
                             return std::abs((vfoB ? s.vfoBFrequency : s.vfoAFrequency) - target) <
                                    IRigControl::FrequencyToleranceHz;
                         }),
                reply);
}

TFlrigResult ModFrequency(TFlrigCall& c, bool vfoB)
{
    if (!RefreshState(*c.rig, vfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA))
        return Done(false);
    const TRadioState s = c.rig->State();
    return SetFrequency(c, vfoB, (vfoB ? s.vfoBFrequency : s.vfoAFrequency) + c.Number(0));
}

TFlrigResult SetModeNamed(TFlrigCall& c, bool vfoB, const std::string& name)
{
    const auto& modes = FlrigModes();
    auto mode = std::find_if(modes.begin(), modes.end(), [&](const TFlrigMode& m) { return m.name == name; });
    if (mode == modes.end())
        return Fault(FaultParams, "no mode " + name + " on this radio");
    if (vfoB && SubReceiverOwnsVfoB(c.rig->State()))
        return Fault(FaultServer, "the sub receiver's mode is set at the radio");
    const int index = mode->modeIndex;
    c.rig->SetMode(index);
    // The K3 brings back the filter the operator last used in the mode; flrig's default width is not forced.
    return Done(AwaitSet(*c.rig, TQuery::ReadMode, [&](const TRadioState& s) { return s.modeIndex == index; }), 1);
}

// The first of the K3's widths at or above the one asked for, as flrig picks; the widest above them all.
int WidthAtLeast(double hz)
{
    const std::vector<int> widths = FlrigBandwidths();
    auto width = std::find_if(widths.begin(), widths.end(), [&](int w) { return w >= hz; });
    return width == widths.end() ? widths.back() : *width;
}

TFlrigResult SetWidth(TFlrigCall& c, bool vfoB, int hz)
{
    if (vfoB && SubReceiverOwnsVfoB(c.rig->State()))
        return Fault(FaultServer, "the sub receiver's filter is set at the radio");
    c.rig->SetBandwidth(hz / 10);
    return Done(AwaitSet(*c.rig, TQuery::ReadBandwidth, [&](const TRadioState& s) { return s.bandwidthHz == hz; }));
}

TFlrigResult SetWidthHz(TFlrigCall& c, bool vfoB)
{
    const double value = c.Number(0);
    if (value <= 0)
        return OutOfRange("width");
    return SetWidth(c, vfoB, WidthAtLeast(value));
}

TFlrigResult SetVfo(TFlrigCall& c)
{
    return SetFrequency(c, c.OnVfoB(), c.Number(0));
}
TFlrigResult SetFrequencyInUse(TFlrigCall& c)
{
    return SetFrequency(c, c.OnVfoB(), c.Number(0), 1);
}
TFlrigResult SetVfoA(TFlrigCall& c)
{
    return SetFrequency(c, false, c.Number(0));
}
TFlrigResult SetVfoB(TFlrigCall& c)
{
    return SetFrequency(c, true, c.Number(0));
}
TFlrigResult ModVfoA(TFlrigCall& c)
{
    return ModFrequency(c, false);
}
TFlrigResult ModVfoB(TFlrigCall& c)
{
    return ModFrequency(c, true);
}
TFlrigResult FreqA2B(TFlrigCall& c)
{
    if (!RefreshState(*c.rig, TQuery::ReadVfoA))
        return Done(false);
    return SetFrequency(c, true, c.rig->State().vfoAFrequency);
}
// The radio's A>B key: VFO B takes VFO A's frequency and mode.
TFlrigResult VfoA2B(TFlrigCall& c)
{
    if (!RefreshState(*c.rig, TQuery::ReadVfoA))
        return Done(false);
    const int32_t a = c.rig->State().vfoAFrequency;
    c.rig->SendCommand("SWT13;");
    return Done(AwaitSet(*c.rig, TQuery::ReadVfoB, [&](const TRadioState& s) {
        return std::abs(s.vfoBFrequency - a) < IRigControl::FrequencyToleranceHz;
    }));
}
// The radio's A/B key: the VFOs change places.
TFlrigResult Swap(TFlrigCall& c)
{
    if (!RefreshState(*c.rig, TQuery::ReadVfoB))
        return Done(false);
    const int32_t b = c.rig->State().vfoBFrequency;
    c.rig->SendCommand("SWT11;");
    return Done(AwaitSet(*c.rig, TQuery::ReadVfoA, [&](const TRadioState& s) {
        return std::abs(s.vfoAFrequency - b) < IRigControl::FrequencyToleranceHz;
    }));
}
TFlrigResult SetAB(TFlrigCall& c)
{
    const std::string& vfo = c.params[0].text;
    if (vfo != "A" && vfo != "B")
        return Fault(FaultParams, "no VFO " + vfo + ", A or B");
    if (c.vfoBInUse)
        *c.vfoBInUse = vfo == "B";
    return Whole(0);
}
TFlrigResult SetMode(TFlrigCall& c)
{
    return SetModeNamed(c, c.OnVfoB(), c.params[0].text);
}
TFlrigResult SetModeA(TFlrigCall& c)
{
    return SetModeNamed(c, false, c.params[0].text);
}
TFlrigResult SetModeB(TFlrigCall& c)
{
    return SetModeNamed(c, true, c.params[0].text);
}
TFlrigResult ModeA2B(TFlrigCall& c)
{
    if (!RefreshState(*c.rig, TQuery::ReadMode))
        return Done(false);
    return SetModeNamed(c, true, std::string(FlrigModeOf(ModeOf(c.rig->State(), false)).name));
}
// flrig takes a place in its table; Hamlib's FLRig model before 4.5 sent hertz. The table is
// shorter than the narrowest width, so the two never meet.
TFlrigResult SetBw(TFlrigCall& c)
{
    const std::vector<int> widths = FlrigBandwidths();
    const double value = c.Number(0);
    if (value >= 0 && value < static_cast<double>(widths.size()))
        return SetWidth(c, c.OnVfoB(), widths[static_cast<size_t>(value)]);
    if (value < widths.front() || value > widths.back())
        return OutOfRange("width");
    return SetWidth(c, c.OnVfoB(), WidthAtLeast(value));
}
TFlrigResult SetBandwidth(TFlrigCall& c)
{
    return SetWidthHz(c, c.OnVfoB());
}
TFlrigResult SetBwA(TFlrigCall& c)
{
    return SetWidthHz(c, false);
}
TFlrigResult SetBwB(TFlrigCall& c)
{
    return SetWidthHz(c, true);
}
TFlrigResult ModBw(TFlrigCall& c)
{
    if (!RefreshState(*c.rig, TQuery::ReadBandwidth))
        return Done(false);
    const double hz = c.rig->State().bandwidthHz + c.Number(0);
    if (hz <= 0 || hz > FlrigBandwidths().back())
        return OutOfRange("width");
    return SetWidth(c, c.OnVfoB(), WidthAtLeast(hz));
}
TFlrigResult SetPtt(TFlrigCall& c)
{
    const bool on = c.Number(0) != 0;
    c.rig->SetTransmit(on);
    TFlrigResult result =
        Done(AwaitSet(*c.rig, TQuery::ReadTransmitState, [&](const TRadioState& s) { return s.transmitting == on; }));
    // Sent is what counts: the port unkeys as it stops even when the radio was slow to say so.
    result.ptt = on ? TPttChange::Keyed : TPttChange::Released;
    return result;
}
TFlrigResult SetSplit(TFlrigCall& c)
{
    const bool on = c.Number(0) != 0;
    c.rig->SetSplit(on);
    return Done(AwaitSet(*c.rig, TQuery::ReadInfo, [&](const TRadioState& s) { return s.split == on; }));
}
TFlrigResult SetPower(TFlrigCall& c)
{
    return SetLevel(c, Power, c.Number(0));
}
TFlrigResult ModPower(TFlrigCall& c)
{
    return ModLevel(c, Power);
}
TFlrigResult SetVolume(TFlrigCall& c)
{
    return SetLevel(c, Volume, c.Number(0));
}
TFlrigResult ModVolume(TFlrigCall& c)
{
    return ModLevel(c, Volume);
}
TFlrigResult SetRfgain(TFlrigCall& c)
{
    return SetLevel(c, RfGain, c.Number(0));
}
TFlrigResult ModRfgain(TFlrigCall& c)
{
    return ModLevel(c, RfGain);
}
TFlrigResult SetMicgain(TFlrigCall& c)
{
    return SetLevel(c, MicGain, c.Number(0));
}
TFlrigResult CwioSetWpm(TFlrigCall& c)
{
    return SetLevel(c, KeyerSpeed, c.Number(0));
}
TFlrigResult ModCwioWpm(TFlrigCall& c)
{
    return ModLevel(c, KeyerSpeed);
}

}   // namespace

std::vector<TFlrigMethod> SettingMethods()
{
    return {
        {"main.set_frequency", "d:d", "sets the VFO in use in Hz", SetVfo, true},
        {"rig.set_frequency", "d:d", "sets the VFO in use in Hz, 1 when done", SetFrequencyInUse, true},
        {"rig.set_verify_frequency", "d:d", "sets the VFO in use in Hz, 1 when done", SetFrequencyInUse, true},
        {"rig.set_vfo", "d:d", "sets the VFO in use in Hz", SetVfo, true},
        {"rig.set_verify_vfo", "d:d", "sets the VFO in use in Hz", SetVfo, true},
        {"rig.set_vfoA", "d:d", "sets VFO A in Hz", SetVfoA, true},
        {"rig.set_verify_vfoA", "d:d", "sets VFO A in Hz", SetVfoA, true},
        {"rig.set_vfoA_fast", "d:d", "sets VFO A in Hz", SetVfoA, true},
        {"rig.set_vfoB", "d:d", "sets VFO B in Hz", SetVfoB, true},
        {"rig.set_verify_vfoB", "d:d", "sets VFO B in Hz", SetVfoB, true},
        {"rig.set_vfoB_fast", "d:d", "sets VFO B in Hz", SetVfoB, true},
        {"rig.mod_vfoA", "d:d", "moves VFO A by the Hz given", ModVfoA, true},
        {"rig.mod_vfoB", "d:d", "moves VFO B by the Hz given", ModVfoB, true},
        {"rig.freqA2B", "n:n", "sets VFO B to VFO A's frequency", FreqA2B, true},
        {"rig.vfoA2B", "n:n", "sets VFO B to VFO A's frequency and mode (A>B)", VfoA2B, true},
        {"rig.swap", "n:n", "exchanges VFO A and B (A/B)", Swap, true},
        {"rig.set_swap", "n:n", "exchanges VFO A and B (A/B)", Swap, true},
        {"rig.set_verify_swap", "n:n", "exchanges VFO A and B (A/B)", Swap, true},
        {"rig.set_AB", "n:s", "chooses the VFO in use, A or B", SetAB, true},
        {"rig.set_verify_AB", "n:s", "chooses the VFO in use, A or B", SetAB, true},
        {"rig.set_mode", "i:s", "sets the mode of the VFO in use by its name, 1 when done", SetMode, true},
        {"rig.set_verify_mode", "i:s", "sets the mode of the VFO in use by its name, 1 when done", SetMode, true},
        {"rig.set_modeA", "i:s", "sets the mode of VFO A by its name, 1 when done", SetModeA, true},
        {"rig.set_verify_modeA", "i:s", "sets the mode of VFO A by its name, 1 when done", SetModeA, true},
        {"rig.set_modeB", "i:s", "sets the mode of VFO B by its name, 1 when done", SetModeB, true},
        {"rig.set_verify_modeB", "i:s", "sets the mode of VFO B by its name, 1 when done", SetModeB, true},
        {"rig.modeA2B", "n:n", "sets VFO B's mode to VFO A's", ModeA2B, true},
        {"rig.set_bw", "i:i", "sets the width by its place in the list, or in Hz", SetBw, true},
        {"rig.set_verify_bw", "i:i", "sets the width by its place in the list, or in Hz", SetBw, true},
        {"rig.set_BW", "i:i", "sets the width by its place in the list", SetBw, true},
        {"rig.set_verify_BW", "i:i", "sets the width by its place in the list", SetBw, true},
        {"rig.set_bandwidth", "i:i", "sets the narrowest width at or above the Hz given", SetBandwidth, true},
        {"rig.set_verify_bandwidth", "i:i", "sets the narrowest width at or above the Hz given", SetBandwidth, true},
        {"rig.set_bwA", "i:i", "sets VFO A's width, the narrowest at or above the Hz given", SetBwA, true},
        {"rig.set_bwB", "i:i", "sets VFO B's width, the narrowest at or above the Hz given", SetBwB, true},
        {"rig.mod_bw", "i:i", "widens or narrows the filter by the Hz given", ModBw, true},
        {"rig.set_ptt", "n:i", "1 transmits, 0 receives", SetPtt, true},
        {"rig.set_verify_ptt", "n:i", "1 transmits, 0 receives", SetPtt, true},
        {"rig.set_ptt_fast", "n:i", "1 transmits, 0 receives", SetPtt, true},
        {"rig.set_split", "n:i", "1 split on, 0 off", SetSplit, true},
        {"rig.set_verify_split", "n:i", "1 split on, 0 off", SetSplit, true},
        {"rig.set_power", "n:i", "sets the power in watts", SetPower, true},
        {"rig.set_verify_power", "n:i", "sets the power in watts", SetPower, true},
        {"rig.mod_pwr", "n:i", "moves the power by the watts given", ModPower, true},
        {"rig.set_volume", "n:i", "sets the AF gain in percent", SetVolume, true},
        {"rig.set_verify_volume", "n:i", "sets the AF gain in percent", SetVolume, true},
        {"rig.mod_vol", "n:i", "moves the AF gain by the percent given", ModVolume, true},
        {"rig.set_rfgain", "n:i", "sets the RF gain", SetRfgain, true},
        {"rig.set_verify_rfgain", "n:i", "sets the RF gain", SetRfgain, true},
        {"rig.mod_rfg", "n:i", "moves the RF gain by the amount given", ModRfgain, true},
        {"rig.set_micgain", "n:i", "sets the mic gain", SetMicgain, true},
        {"rig.set_verify_micgain", "n:i", "sets the mic gain", SetMicgain, true},
        {"rig.cwio_set_wpm", "n:i", "sets the keyer speed", CwioSetWpm, true},
        {"rig.mod_cwio_wpm", "n:i", "moves the keyer speed by the WPM given", ModCwioWpm, true},
    };
}

}   // namespace tarnwick::netshare::flrig
