// flrig's sets, carried out through the driver and answered once the radio's reply shows them,
// so that a client reading back sees the new value. flrig's "verify" and "fast" twins of a set
// are the set itself: every set here waits for the radio.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FlrigHandlers.h"
#include "RigOperations.h"

namespace tarnwick::netshare::flrig {

namespace {

// A level as flrig sets it: the volume in percent of the AF gain, the others in the radio's units.
struct TFlrigLevel {
    // The driver level that is set and read back.
    TRigLevel level;
    // Name used in out-of-range and outcome texts.
    const char* what;
    // When true, the client's value is 0 to 100 percent, scaled onto the radio's range before it
    // is set.
    bool percent;
};

constexpr TFlrigLevel Volume{TRigLevel::AfGain, "volume", true};
constexpr TFlrigLevel RfGain{TRigLevel::RfGain, "RF gain", false};
constexpr TFlrigLevel MicGain{TRigLevel::MicGain, "mic gain", false};
constexpr TFlrigLevel Power{TRigLevel::Power, "power", false};
constexpr TFlrigLevel KeyerSpeed{TRigLevel::KeyerSpeed, "keyer speed", false};

// The range a client's value is checked against: 0 to 100 for a percent level, otherwise the
// radio's own range.
TLevelRange FlrigRange(const TFlrigLevel& level)
{
    return level.percent ? TLevelRange{0, 100} : RangeOf(level.level);
}

TFlrigResult SetLevel(TFlrigCall& c, const TFlrigLevel& level, double value)
{
    const TLevelRange range = FlrigRange(level);
    // Written as a negated test so that NaN is refused too, since every comparison with NaN is
    // false.
    if (!(value >= range.low && value <= range.high))
        return OutOfRange(level.what);
    // A percent is rounded, then scaled with rounding: 50 percent of a range whose top is 255
    // gives (50 × 255 + 50) / 100 = 128.
    const double radioValue = level.percent ? (std::lround(value) * RangeOf(level.level).high + 50) / 100 : value;
    return Outcome(netshare::SetLevel(*c.rig, level.level, radioValue), level.what);
}

// flrig's mod_ methods: the level moved by the amount given, held at its ends.
TFlrigResult ModLevel(TFlrigCall& c, const TFlrigLevel& level)
{
    // The step is added to a fresh reading; without one the call ends as Silent rather than moving
    // from a stale value.
    if (!FreshRead(*c.rig, ReadBackOf(level.level)))
        return Silent();
    const TRadioState s = c.rig->State();
    // Volume is read back as a percent, so the step given is in percent like the set.
    const int now = level.percent ? VolumePercent(s) : LevelOf(s, level.level);
    const TLevelRange range = FlrigRange(level);
    // Clamped, not refused: power at 95 moved by +10 with a range top of 100 is set to 100.
    return SetLevel(c, level, std::clamp<double>(now + c.Number(0), range.low, range.high));
}

// reply is handed to Outcome along with the result; rig.set_frequency passes 1, every other caller
// here the default 0.
TFlrigResult SetFrequencyHz(TFlrigCall& c, bool vfoB, double hz, int64_t reply = 0)
{
    return Outcome(SetFrequency(*c.rig, vfoB, hz), "frequency", reply);
}

TFlrigResult SetVfo(TFlrigCall& c, bool vfoB)
{
    return SetFrequencyHz(c, vfoB, c.Number(0));
}

TFlrigResult ModFrequency(TFlrigCall& c, bool vfoB)
{
    // The VFO being moved is read fresh, so the step adds to its current frequency.
    if (!FreshRead(*c.rig, vfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA))
        return Silent();
    // VFO A at 14070000 moved by 500 is set to 14070500.
    return SetFrequencyHz(c, vfoB, FrequencyOf(c.rig->State(), vfoB) + c.Number(0));
}

TFlrigResult SetModeNamed(TFlrigCall& c, bool vfoB, const std::string& name)
{
    const auto& modes = FlrigModes();
    // Names are compared exactly, so the case must match the table.
    auto mode = std::find_if(modes.begin(), modes.end(), [&](const TFlrigMode& m) { return m.name == name; });
    if (mode == modes.end())
        return Fault(FaultParams, "no mode " + name + " on this radio");
    // When the sub receiver owns VFO B, a mode meant for VFO B is refused with a fault.
    if (vfoB && SubReceiverOwnsVfoB(c.rig->State()))
        return Fault(FaultServer, "the sub receiver's mode is set at the radio");
    // The K3 brings back the filter the operator last used in the mode; flrig's default width is not forced.
    return Outcome(netshare::SetMode(*c.rig, mode->modeIndex), "mode", 1);
}

TFlrigResult SetModeOf(TFlrigCall& c, bool vfoB)
{
    // The first parameter's text is the mode name.
    return SetModeNamed(c, vfoB, c.params[0].text);
}

// The first of the K3's widths at or above the one asked for, as flrig picks; the widest above them all.
int WidthAtLeast(double hz)
{
    // A copy of the table is taken on each call.
    const std::vector<int> widths = FlrigBandwidths();
    auto width = std::find_if(widths.begin(), widths.end(), [&](int w) { return w >= hz; });
    // Assumes widths run narrowest first. With widths 200, 400 and 600, a request for 450 gives
    // 600, 900 gives 600, and 100 gives 200.
    return width == widths.end() ? widths.back() : *width;
}

TFlrigResult SetWidthOf(TFlrigCall& c, bool vfoB, int hz)
{
    if (vfoB && SubReceiverOwnsVfoB(c.rig->State()))
        return Fault(FaultServer, "the sub receiver's filter is set at the radio");
    return Outcome(SetWidth(*c.rig, hz), "width");
}

TFlrigResult SetWidthHz(TFlrigCall& c, bool vfoB)
{
    const double value = c.Number(0);
    // Zero and negative widths are refused; any positive width is rounded up to a table entry.
    if (value <= 0)
        return OutOfRange("width");
    return SetWidthOf(c, vfoB, WidthAtLeast(value));
}

TFlrigResult SetFrequencyInUse(TFlrigCall& c)
{
    // The VFO chosen by set_AB is set, with 1 as the success reply.
    return SetFrequencyHz(c, c.OnVfoB(), c.Number(0), 1);
}
TFlrigResult FreqA2B(TFlrigCall& c)
{
    // Only VFO A's frequency is copied, through an ordinary set of VFO B after reading VFO A
    // fresh.
    if (!FreshRead(*c.rig, TQuery::ReadVfoA))
        return Silent();
    return SetFrequencyHz(c, true, c.rig->State().vfoAFrequency);
}
// A front-panel key that gives one VFO the other's frequency: done once the radio reads it back.
TFlrigResult PressVfoKey(TFlrigCall& c, std::string_view command, bool toVfoB)
{
    // The source VFO is read fresh: VFO A for A>B, VFO B for the swap.
    if (!FreshRead(*c.rig, toVfoB ? TQuery::ReadVfoA : TQuery::ReadVfoB))
        return Silent();
    // The source VFO's frequency, which the target VFO should show once the key has acted.
    const int32_t target = FrequencyOf(c.rig->State(), !toVfoB);
    // Done when the target VFO's read-back lies within FrequencyToleranceHz of the source's old
    // frequency: for the swap, VFO A must show what VFO B showed before.
    return Outcome(SendAndAwait(*c.rig, command, toVfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA,
                                [&](const TRadioState& s) {
                                    return std::abs(FrequencyOf(s, toVfoB) - target) < FrequencyToleranceHz;
                                }),
                   "frequency");
}
// The radio's A>B key: VFO B takes VFO A's frequency and mode.
TFlrigResult VfoA2B(TFlrigCall& c)
{
    return PressVfoKey(c, "SWT13;", true);
}
// The radio's A/B key: the VFOs change places.
TFlrigResult Swap(TFlrigCall& c)
{
    return PressVfoKey(c, "SWT11;", false);
}
TFlrigResult SetAB(TFlrigCall& c)
{
    const std::string& vfo = c.params[0].text;
    if (vfo != "A" && vfo != "B")
        return Fault(FaultParams, "no VFO " + vfo + ", A or B");
    // The flag belongs to the port, so every connection's next in-use call follows this choice.
    if (c.vfoBInUse)
        *c.vfoBInUse = vfo == "B";
    // Answers 0 without any exchange with the radio.
    return Whole(0);
}
TFlrigResult ModeA2B(TFlrigCall& c)
{
    if (!FreshRead(*c.rig, TQuery::ReadMode))
        return Silent();
    // VFO A's mode is read fresh and turned into its flrig name, then set through SetModeNamed, so
    // the sub-receiver check applies to VFO B.
    return SetModeNamed(c, true, std::string(FlrigModeOf(ModeOf(c.rig->State(), false)).name));
}
// flrig takes a place in its table; Hamlib's FLRig model before 4.5 sent hertz. The table is
// shorter than the narrowest width, so the two never meet.
TFlrigResult SetBw(TFlrigCall& c)
{
    const std::vector<int> widths = FlrigBandwidths();
    const double value = c.Number(0);
    // A value from 0 up to the table's length is a place in the table: 2 picks widths[2], and 2.7
    // also picks widths[2] because the cast truncates.
    if (value >= 0 && value < static_cast<double>(widths.size()))
        return SetWidthOf(c, c.OnVfoB(), widths[static_cast<size_t>(value)]);
    // Any other value is hertz. Outside the table's narrowest and widest it is refused; inside it
    // is rounded up to a table width.
    if (value < widths.front() || value > widths.back())
        return OutOfRange("width");
    return SetWidthOf(c, c.OnVfoB(), WidthAtLeast(value));
}
TFlrigResult ModBw(TFlrigCall& c)
{
    if (!FreshRead(*c.rig, TQuery::ReadBandwidth))
        return Silent();
    // The step is added to a fresh width: 2400 narrowed by 300 asks for 2100, then rounds up to
    // the next table width.
    const double hz = c.rig->State().bandwidthHz + c.Number(0);
    // Above the widest width the call is refused rather than held at the end, unlike the level
    // mods.
    if (hz <= 0 || hz > FlrigBandwidths().back())
        return OutOfRange("width");
    return SetWidthOf(c, c.OnVfoB(), WidthAtLeast(hz));
}
TFlrigResult SetPtt(TFlrigCall& c)
{
    // Any nonzero number keys the transmitter.
    const bool on = c.Number(0) != 0;
    TFlrigResult result = Outcome(SetTransmit(*c.rig, on), "transmit state");
    // Sent is what counts: the port unkeys as it stops even when the radio was slow to say so.
    result.ptt = on ? TPttChange::Keyed : TPttChange::Released;
    return result;
}
TFlrigResult SetSplitOn(TFlrigCall& c)
{
    return Outcome(SetSplit(*c.rig, c.Number(0) != 0), "split");
}
// The level is a reference template parameter to a constexpr object, so each table entry below is
// a plain function with the level built in.
template <const TFlrigLevel& Level> TFlrigResult SetLevelTo(TFlrigCall& c)
{
    return SetLevel(c, Level, c.Number(0));
}
template <const TFlrigLevel& Level> TFlrigResult ModLevelBy(TFlrigCall& c)
{
    return ModLevel(c, Level);
}

}   // namespace

// Several method names share one handler, so a change to a handler changes every name listed with
// it. OnVfo with TVfoOf chooses the VFO a handler receives.
std::vector<TFlrigMethod> SettingMethods()
{
    return {
        {"main.set_frequency", "d:d", "sets the VFO in use in Hz", OnVfo<SetVfo, TVfoOf::InUse>, true},
        {"rig.set_frequency", "d:d", "sets the VFO in use in Hz, 1 when done", SetFrequencyInUse, true},
        {"rig.set_verify_frequency", "d:d", "sets the VFO in use in Hz, 1 when done", SetFrequencyInUse, true},
        {"rig.set_vfo", "d:d", "sets the VFO in use in Hz", OnVfo<SetVfo, TVfoOf::InUse>, true},
        {"rig.set_verify_vfo", "d:d", "sets the VFO in use in Hz", OnVfo<SetVfo, TVfoOf::InUse>, true},
        {"rig.set_vfoA", "d:d", "sets VFO A in Hz", OnVfo<SetVfo, TVfoOf::A>, true},
        {"rig.set_verify_vfoA", "d:d", "sets VFO A in Hz", OnVfo<SetVfo, TVfoOf::A>, true},
        {"rig.set_vfoA_fast", "d:d", "sets VFO A in Hz", OnVfo<SetVfo, TVfoOf::A>, true},
        {"rig.set_vfoB", "d:d", "sets VFO B in Hz", OnVfo<SetVfo, TVfoOf::B>, true},
        {"rig.set_verify_vfoB", "d:d", "sets VFO B in Hz", OnVfo<SetVfo, TVfoOf::B>, true},
        {"rig.set_vfoB_fast", "d:d", "sets VFO B in Hz", OnVfo<SetVfo, TVfoOf::B>, true},
        {"rig.mod_vfoA", "d:d", "moves VFO A by the Hz given", OnVfo<ModFrequency, TVfoOf::A>, true},
        {"rig.mod_vfoB", "d:d", "moves VFO B by the Hz given", OnVfo<ModFrequency, TVfoOf::B>, true},
        {"rig.freqA2B", "n:n", "sets VFO B to VFO A's frequency", FreqA2B, true},
        {"rig.vfoA2B", "n:n", "sets VFO B to VFO A's frequency and mode (A>B)", VfoA2B, true},
        {"rig.swap", "n:n", "exchanges VFO A and B (A/B)", Swap, true},
        {"rig.set_swap", "n:n", "exchanges VFO A and B (A/B)", Swap, true},
        {"rig.set_verify_swap", "n:n", "exchanges VFO A and B (A/B)", Swap, true},
        {"rig.set_AB", "n:s", "chooses the VFO in use, A or B", SetAB, true},
        {"rig.set_verify_AB", "n:s", "chooses the VFO in use, A or B", SetAB, true},
        {"rig.set_mode", "i:s", "sets the mode of the VFO in use by its name, 1 when done",
         OnVfo<SetModeOf, TVfoOf::InUse>, true},
        {"rig.set_verify_mode", "i:s", "sets the mode of the VFO in use by its name, 1 when done",
         OnVfo<SetModeOf, TVfoOf::InUse>, true},
        {"rig.set_modeA", "i:s", "sets the mode of VFO A by its name, 1 when done", OnVfo<SetModeOf, TVfoOf::A>, true},
        {"rig.set_verify_modeA", "i:s", "sets the mode of VFO A by its name, 1 when done", OnVfo<SetModeOf, TVfoOf::A>,
         true},
        {"rig.set_modeB", "i:s", "sets the mode of VFO B by its name, 1 when done", OnVfo<SetModeOf, TVfoOf::B>, true},
        {"rig.set_verify_modeB", "i:s", "sets the mode of VFO B by its name, 1 when done", OnVfo<SetModeOf, TVfoOf::B>,
         true},
        {"rig.modeA2B", "n:n", "sets VFO B's mode to VFO A's", ModeA2B, true},
        {"rig.set_bw", "i:i", "sets the width by its place in the list, or in Hz", SetBw, true},
        {"rig.set_verify_bw", "i:i", "sets the width by its place in the list, or in Hz", SetBw, true},
        {"rig.set_BW", "i:i", "sets the width by its place in the list", SetBw, true},
        {"rig.set_verify_BW", "i:i", "sets the width by its place in the list", SetBw, true},
        {"rig.set_bandwidth", "i:i", "sets the narrowest width at or above the Hz given",
         OnVfo<SetWidthHz, TVfoOf::InUse>, true},
        {"rig.set_verify_bandwidth", "i:i", "sets the narrowest width at or above the Hz given",
         OnVfo<SetWidthHz, TVfoOf::InUse>, true},
        {"rig.set_bwA", "i:i", "sets VFO A's width, the narrowest at or above the Hz given",
         OnVfo<SetWidthHz, TVfoOf::A>, true},
        {"rig.set_bwB", "i:i", "sets VFO B's width, the narrowest at or above the Hz given",
         OnVfo<SetWidthHz, TVfoOf::B>, true},
        {"rig.mod_bw", "i:i", "widens or narrows the filter by the Hz given", ModBw, true},
        {"rig.set_ptt", "n:i", "1 transmits, 0 receives", SetPtt, true},
        {"rig.set_verify_ptt", "n:i", "1 transmits, 0 receives", SetPtt, true},
        {"rig.set_ptt_fast", "n:i", "1 transmits, 0 receives", SetPtt, true},
        {"rig.set_split", "n:i", "1 split on, 0 off", SetSplitOn, true},
        {"rig.set_verify_split", "n:i", "1 split on, 0 off", SetSplitOn, true},
        {"rig.set_power", "n:i", "sets the power in watts", SetLevelTo<Power>, true},
        {"rig.set_verify_power", "n:i", "sets the power in watts", SetLevelTo<Power>, true},
        {"rig.mod_pwr", "n:i", "moves the power by the watts given", ModLevelBy<Power>, true},
        {"rig.set_volume", "n:i", "sets the AF gain in percent", SetLevelTo<Volume>, true},
        {"rig.set_verify_volume", "n:i", "sets the AF gain in percent", SetLevelTo<Volume>, true},
        {"rig.mod_vol", "n:i", "moves the AF gain by the percent given", ModLevelBy<Volume>, true},
        {"rig.set_rfgain", "n:i", "sets the RF gain", SetLevelTo<RfGain>, true},
        {"rig.set_verify_rfgain", "n:i", "sets the RF gain", SetLevelTo<RfGain>, true},
        {"rig.mod_rfg", "n:i", "moves the RF gain by the amount given", ModLevelBy<RfGain>, true},
        {"rig.set_micgain", "n:i", "sets the mic gain", SetLevelTo<MicGain>, true},
        {"rig.set_verify_micgain", "n:i", "sets the mic gain", SetLevelTo<MicGain>, true},
        {"rig.cwio_set_wpm", "n:i", "sets the keyer speed", SetLevelTo<KeyerSpeed>, true},
        {"rig.mod_cwio_wpm", "n:i", "moves the keyer speed by the WPM given", ModLevelBy<KeyerSpeed>, true},
    };
}

}   // namespace tarnwick::netshare::flrig
