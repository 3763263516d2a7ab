/*
 * Runs parsed rigctld requests against the radio of the slot. Execute answers, without the radio,
 * anything that does not need it: unknown commands, missing arguments, dump_state, chk_vfo, quit,
 * VFO choice, lock mode and the "?" lists. Everything else needs an open link. Gets first refresh
 * state that is not fresh, then Get reads the radio's state. Sets go to Set, SetMode or SetLevel,
 * which send the change, queue a read-back and wait until a reply received after the send shows
 * the value. Silence becomes HamlibTimeout. The chosen VFO lives in the client's session, while
 * lock mode and the data-mode query time belong to this object.
 */
#include "RigCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <velmora/Thread.h>

#include "PanelControls.h"
#include "RigCapabilities.h"

namespace tarnwick::netshare {

namespace {

// Offsets beyond ±9999 Hz are refused by set_rit and set_xit.
constexpr int MaxRitOffsetHz = 9999;
// Keyer speed limits are the panel's own for its KeySpeed control.
constexpr int LowestKeyerSpeed = ControlRow(TPanelControl::KeySpeed).low;
constexpr int HighestKeyerSpeed = ControlRow(TPanelControl::KeySpeed).high;
// Hamlib's full scale of RFPOWER is the K3's rated 100 W, not the power box's reach.
constexpr double FullPowerWatts = 100.0;
// Hamlib's 1.0 maps to the control's high end, 0.5 to half of it.
constexpr double FullAfGain = ControlRow(TPanelControl::AfGain).high;
constexpr double FullRfGain = ControlRow(TPanelControl::RfGain).high;
// get_mode asks for the data sub-mode at most once a second.
constexpr int64_t DataModeRefreshMs = 1000;

// The whole text must parse, so "", "12abc", "inf" and "nan" are refused.
bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// Six decimals, e.g. 0.5 gives "0.500000".
std::string FloatText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// S-meter bars as Hamlib's strength, dB over S9: six dB an S unit up to S9, five a bar above.
int StrengthDb(int bars)
{
    // Examples: 9 bars give 0, 5 give -24, 0 give -54, 12 give 15.
    return bars <= 9 ? (bars - 9) * 6 : (bars - 9) * 5;
}

// Characters the radio's keyer sends; ';' would end the KY command and '@', '<', '>' act
// on the keyer, so texts with anything else are refused.
bool IsMorseText(const std::string& text)
{
    static constexpr char Allowed[] = " .,/?=+-()':\"!";
    for (char c : text) {
        bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // The '\0' test matters because strchr finds the terminator, which would let an embedded
        // NUL through.
        if (!letterOrDigit && (c == '\0' || !std::strchr(Allowed, c)))
            return false;
    }
    return true;
}

// An unknown token returns false and leaves vfoB as it was; "TX" means B only while the radio is
// split, and A when there is no radio.
bool VfoToken(const std::string& token, bool& vfoB, const IRigControl* radio)
{
    if (token == "VFOA" || token == "Main" || token == "MainA" || token == "currVFO" || token == "VFO" || token == "RX")
        vfoB = false;
    else if (token == "VFOB" || token == "Sub" || token == "MainB" || token == "SubA")
        vfoB = true;
    else if (token == "TX")
        vfoB = radio && radio->State().split;
    else
        return false;
    return true;
}

// Waits until a reply read after `since` and the state shows `settled`; a radio that
// answered but shows something else (it kept the value within its range) is fine too.
int AwaitReply(const IRigControl& radio, int64_t since, const std::function<bool(const TRadioState&)>& settled)
{
    // Only Silent is a failure; a reply that shows another value still counts as success.
    return radio.AwaitReply(since, TRigCommands::ReplyWaitMs, settled) == TReplyWait::Silent ? HamlibTimeout : HamlibOk;
}

// Picks the one query that refreshes what the get will read. An unknown level name falls back to
// ReadInfo, and Get then refuses that name.
TQuery RefreshQuery(const TRigRequest& request, const TRigSession& session)
{
    switch (request.command) {
    case TRigCommand::GetFreq: return session.onVfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA;
    case TRigCommand::GetMode:
    case TRigCommand::GetSplitMode: return TQuery::ReadMode;
    case TRigCommand::GetPtt: return TQuery::ReadTransmitState;
    case TRigCommand::GetSplitFreq: return TQuery::ReadVfoB;
    case TRigCommand::GetPowerstat: return TQuery::ReadPowerState;
    case TRigCommand::GetLevel:
        if (const TLevelSpec* level = FindLevel(request.arguments[0])) {
            switch (level->level) {
            case TLevel::KeyerSpeed: return TQuery::ReadKeyerSpeed;
            case TLevel::RfPower: return TQuery::ReadPower;
            case TLevel::AfGain: return TQuery::ReadAfGain;
            case TLevel::RfGain: return TQuery::ReadRfGain;
            case TLevel::Strength: return TQuery::ReadSMeter;
            }
        }
        return TQuery::ReadInfo;
    default: return TQuery::ReadInfo;
    }
}

// Commands not listed here and not answered earlier in Execute all go to Set.
bool IsGet(TRigCommand command)
{
    switch (command) {
    case TRigCommand::GetFreq:
    case TRigCommand::GetMode:
    case TRigCommand::GetRit:
    case TRigCommand::GetXit:
    case TRigCommand::GetPtt:
    case TRigCommand::GetSplitVfo:
    case TRigCommand::GetSplitFreq:
    case TRigCommand::GetSplitMode:
    case TRigCommand::GetLevel:
    case TRigCommand::GetFunc:
    case TRigCommand::GetInfo:
    case TRigCommand::GetPowerstat: return true;
    default: return false;
    }
}

TRigAnswer Code(int code)
{
    TRigAnswer answer;
    answer.code = code;
    return answer;
}

TRigAnswer Values(std::vector<std::string> values)
{
    TRigAnswer answer;
    answer.values = std::move(values);
    return answer;
}

}   // namespace

TRigAnswer TRigCommands::Execute(const TRigRequest& request, TRigSession& session)
{
    // No spec means the parser did not know the command, so the answer is -4 before anything else.
    if (!request.spec)
        return Code(HamlibNotImplemented);
    // Every arguments[i] read below relies on this check.
    if (request.missingArguments)
        return Code(HamlibInvalid);
    switch (request.command) {
    // Answered without the radio, so a client can open while the slot is empty.
    case TRigCommand::DumpState: {
        TRigAnswer answer;
        answer.block = StateDump();
        return answer;
    }
    case TRigCommand::ChkVfo: return Values({"0"});
    case TRigCommand::Quit: return Code(HamlibOk);
    case TRigCommand::GetVfo: return Values({session.onVfoB ? "VFOB" : "VFOA"});
    case TRigCommand::GetLockMode: return Values({modeLocked ? "1" : "0"});
    case TRigCommand::SetLockMode: {
        double locked = 0;
        if (!ParseNumber(request.arguments[0], locked))
            return Code(HamlibInvalid);
        modeLocked = locked != 0;
        return Code(HamlibOk);
    }
    case TRigCommand::SetMode:
    case TRigCommand::SetSplitMode:
        if (request.arguments[0] == "?")
            return Values({HamlibModeNames()});
        // With the lock on, a mode change is acknowledged but not sent.
        if (modeLocked)
            return Code(HamlibOk);
        break;
    case TRigCommand::SetLevel:
    case TRigCommand::GetLevel:
        if (request.arguments[0] == "?")
            return Values({LevelNames(request.command == TRigCommand::SetLevel)});
        break;
    default: break;
    }
    // Holding the shared_ptr keeps the radio alive for the whole request.
    std::shared_ptr<IRigControl> radio = radioSource ? radioSource() : nullptr;
    // Only the session's VFO changes here, so this works with no radio.
    if (request.command == TRigCommand::SetVfo) {
        bool vfoB = false;
        if (!VfoToken(request.arguments[0], vfoB, radio.get()))
            return Code(HamlibInvalid);
        session.onVfoB = vfoB;
        return Code(HamlibOk);
    }
    // An empty slot or a closed link gives -6.
    if (!radio || !radio->LinkOpen())
        return Code(HamlibIoError);
    if (IsGet(request.command)) {
        // Without fresh replies (no polling, or a silent radio) ask the radio first.
        if (SteadyClockMs() - radio->LastReplyMs() > FreshReplyMs) {
            int64_t since = SteadyClockMs();
            radio->QueryNoWait(RefreshQuery(request, session));
            if (int code = AwaitReply(*radio, since, [](const TRadioState&) { return true; }))
                return Code(code);
        }
        return Get(request, *radio, session);
    }
    return Code(Set(request, *radio, session));
}

TRigAnswer TRigCommands::Get(const TRigRequest& request, IRigControl& radio, const TRigSession& session)
{
    // A copy, read once; GetMode reads the state again after its own query.
    const TRadioState state = radio.State();
    switch (request.command) {
    case TRigCommand::GetFreq:
        return Values({std::to_string(session.onVfoB ? state.vfoBFrequency : state.vfoAFrequency)});
    case TRigCommand::GetSplitFreq: return Values({std::to_string(state.vfoBFrequency)});
    case TRigCommand::GetMode:
    case TRigCommand::GetSplitMode: {
        int modeIndex = state.modeIndex;
        // Only the FSK and FSR indices carry a data sub-mode to tell RTTY from packet.
        bool dataModes = modeIndex == ModeFSK || modeIndex == ModeFSR;
        if (dataModes && SteadyClockMs() - lastDataModeQueryMs > DataModeRefreshMs) {
            lastDataModeQueryMs = SteadyClockMs();
            int64_t since = SteadyClockMs();
            radio.QueryNoWait(TQuery::ReadDataMode);
            // It waits only while the sub-mode is still unread; otherwise the known value is
            // answered and the reply updates the state later.
            if (state.dataMode < 0)
                AwaitReply(radio, since, [](const TRadioState& now) { return now.dataMode >= 0; });
        }
        const TRadioState now = radio.State();
        // The mode index comes from the first snapshot, the data sub-mode and bandwidth from the
        // fresh one.
        return Values({std::string(HamlibModeOf(modeIndex, now.dataMode).name), std::to_string(now.bandwidthHz)});
    }
    case TRigCommand::GetRit: return Values({std::to_string(state.ritOffset)});
    case TRigCommand::GetXit: return Values({std::to_string(state.xitOffset)});
    case TRigCommand::GetPtt: return Values({state.transmitting ? "1" : "0"});
    // The TX VFO is reported as B whenever split is on.
    case TRigCommand::GetSplitVfo: return Values({state.split ? "1" : "0", state.split ? "VFOB" : "VFOA"});
    case TRigCommand::GetFunc:
        if (request.arguments[0] == "RIT")
            return Values({state.ritOn ? "1" : "0"});
        if (request.arguments[0] == "XIT")
            return Values({state.xitOn ? "1" : "0"});
        return Code(HamlibInvalid);
    case TRigCommand::GetLevel: {
        const TLevelSpec* level = FindLevel(request.arguments[0]);
        if (!level)
            return Code(HamlibInvalid);
        switch (level->level) {
        case TLevel::KeyerSpeed: return Values({std::to_string(state.keyerSpeed)});
        // For example, 50 W gives "0.500000".
        case TLevel::RfPower: return Values({FloatText(state.powerWatts / FullPowerWatts)});
        case TLevel::AfGain: return Values({FloatText(state.mainAfGain / FullAfGain)});
        case TLevel::RfGain: return Values({FloatText(state.rfGain / FullRfGain)});
        case TLevel::Strength: return Values({std::to_string(StrengthDb(state.sMeter))});
        }
        return Code(HamlibInvalid);
    }
    case TRigCommand::GetInfo: return Values({radio.Model() == ModelK2 ? "Elecraft K2" : "Elecraft K3"});
    // Always "1": a link that answers is taken as powered.
    case TRigCommand::GetPowerstat: return Values({"1"});
    default: return Code(HamlibNotImplemented);
    }
}

int TRigCommands::Set(const TRigRequest& request, IRigControl& radio, TRigSession& session)
{
    const std::vector<std::string>& arguments = request.arguments;
    double number = 0;
    switch (request.command) {
    case TRigCommand::SetFreq:
    case TRigCommand::SetSplitFreq: {
        // Values that are negative or above INT32_MAX are refused before the cast; "14074000.4"
        // rounds to 14074000.
        if (!ParseNumber(arguments[0], number) || number < 0 || number > INT32_MAX)
            return HamlibInvalid;
        auto hz = static_cast<int32_t>(std::lround(number));
        // set_split_freq always targets VFO B; set_freq targets the session's VFO.
        bool vfoB = request.command == TRigCommand::SetSplitFreq || session.onVfoB;
        // A setter that refuses the value gives -1 without waiting.
        if (!(vfoB ? radio.SetVfoB(hz) : radio.SetVfoA(hz)))
            return HamlibInvalid;
        int64_t since = SteadyClockMs();
        radio.QueryNoWait(vfoB ? TQuery::ReadVfoB : TQuery::ReadVfoA);
        // Any reading within the tolerance counts as settled, since the radio may round.
        return AwaitReply(radio, since, [&](const TRadioState& state) {
            return std::abs((vfoB ? state.vfoBFrequency : state.vfoAFrequency) - hz) <
                   IRigControl::FrequencyToleranceHz;
        });
    }
    case TRigCommand::SetMode:
    case TRigCommand::SetSplitMode: return SetMode(radio, arguments[0], arguments[1]);
    case TRigCommand::SetRit:
    case TRigCommand::SetXit: {
        // The K3 has one offset for RIT and XIT.
        if (!ParseNumber(arguments[0], number) || std::fabs(number) > MaxRitOffsetHz)
            return HamlibInvalid;
        int offset = static_cast<int>(std::lround(number));
        // The sign goes as its own flag together with the offset.
        radio.SetRitOffset(offset < 0, offset);
        int64_t since = SteadyClockMs();
        radio.QueryNoWait(TQuery::ReadInfo);
        return AwaitReply(radio, since, [&](const TRadioState& state) { return state.ritOffset == offset; });
    }
    case TRigCommand::SetPtt: {
        // Values 0 to 3 are accepted; any nonzero one transmits.
        if (!ParseNumber(arguments[0], number) || number < 0 || number > 3)
            return HamlibInvalid;
        bool on = number != 0;
        radio.SetTransmit(on);
        int64_t since = SteadyClockMs();
        radio.QueryNoWait(TQuery::ReadTransmitState);
        return AwaitReply(radio, since, [&](const TRadioState& state) { return state.transmitting == on; });
    }
    case TRigCommand::SetSplitVfo: {
        bool txOnB = false;
        // The second argument must be a known VFO token even though only on/off is sent.
        if (!ParseNumber(arguments[0], number) || !VfoToken(arguments[1], txOnB, &radio))
            return HamlibInvalid;
        bool on = number != 0;
        radio.SetSplit(on);
        int64_t since = SteadyClockMs();
        radio.QueryNoWait(TQuery::ReadInfo);
        return AwaitReply(radio, since, [&](const TRadioState& state) { return state.split == on; });
    }
    case TRigCommand::SetLevel: return SetLevel(radio, arguments[0], arguments[1]);
    case TRigCommand::SetFunc: {
        bool rit = arguments[0] == "RIT";
        if ((!rit && arguments[0] != "XIT") || !ParseNumber(arguments[1], number))
            return HamlibInvalid;
        bool on = number != 0;
        rit ? radio.SetRit(on) : radio.SetXit(on);
        int64_t since = SteadyClockMs();
        radio.QueryNoWait(rit ? TQuery::ReadRit : TQuery::ReadXit);
        return AwaitReply(radio, since,
                          [&](const TRadioState& state) { return (rit ? state.ritOn : state.xitOn) == on; });
    }
    case TRigCommand::SendMorse: {
        std::string text = arguments[0];
        // Trailing spaces are trimmed; all-space text becomes empty, since npos + 1 is 0, and an
        // empty text passes the checks.
        text.erase(text.find_last_not_of(' ') + 1);
        // The length is checked after trimming, against the radio's CW buffer.
        if (text.size() > static_cast<size_t>(IRigControl::CwTextCapacity) || !IsMorseText(text))
            return HamlibInvalid;
        // Lowercase letters are sent as uppercase.
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        radio.SendCwText(text);
        // There is no read-back, so this answers Ok at once.
        return HamlibOk;
    }
    case TRigCommand::StopMorse: radio.StopCw(); return HamlibOk;
    default: return HamlibNotImplemented;
    }
}

int TRigCommands::SetMode(IRigControl& radio, const std::string& name, const std::string& passbandText)
{
    const THamlibMode* mode = FindHamlibMode(name);
    double width = 0;
    // The passband must be numeric even when it ends up unused.
    if (!mode || !ParseNumber(passbandText, width))
        return HamlibInvalid;
    int64_t since = SteadyClockMs();
    // Sent even when the state shows the mode already: a band change may bring another.
    radio.SetMode(mode->modeIndex);
    // Only the RTTY and packet rows carry a data sub-mode to set.
    if (mode->dataMode >= 0)
        radio.SetDataMode(mode->dataMode);
    // 0 keeps the radio's own filter for the mode, -1 leaves it alone.
    if (width > 0) {
        // The radio takes tens of Hz: 2400 gives 240, and 2405 rounds to 241.
        radio.SetBandwidth(static_cast<int>(std::lround(width / 10)));
        radio.QueryNoWait(TQuery::ReadBandwidth);
    }
    radio.QueryNoWait(TQuery::ReadMode);
    // The expected width rounds the same way, so 2405 waits for 2410; -1 skips the width check.
    int passband = width > 0 ? static_cast<int>(std::lround(width / 10)) * 10 : -1;
    return AwaitReply(radio, since, [&](const TRadioState& state) {
        return state.modeIndex == mode->modeIndex && (mode->dataMode < 0 || state.dataMode == mode->dataMode) &&
               (passband < 0 || state.bandwidthHz == passband);
    });
}

int TRigCommands::SetLevel(IRigControl& radio, const std::string& name, const std::string& value)
{
    const TLevelSpec* level = FindLevel(name);
    double number = 0;
    if (!level || !ParseNumber(value, number))
        return HamlibInvalid;
    if (!level->settable)
        return HamlibNotImplemented;
    if (level->isFloat && (number < 0 || number > 1))
        return HamlibInvalid;
    // KeyerSpeed keeps this default; the other levels set their own read-back.
    TQuery readBack = TQuery::ReadKeyerSpeed;
    std::function<bool(const TRadioState&)> settled;
    switch (level->level) {
    case TLevel::KeyerSpeed: {
        int speed = static_cast<int>(std::lround(number));
        if (speed < LowestKeyerSpeed || speed > HighestKeyerSpeed)
            return HamlibInvalid;
        radio.SetKeyerSpeed(speed);
        settled = [speed](const TRadioState& state) { return state.keyerSpeed == speed; };
        break;
    }
    case TLevel::RfPower: {
        // For example, 0.25 gives 25 W.
        int watts = static_cast<int>(std::lround(number * FullPowerWatts));
        radio.SetPower(watts);
        readBack = TQuery::ReadPower;
        settled = [watts](const TRadioState& state) { return state.powerWatts == watts; };
        break;
    }
    case TLevel::AfGain: {
        int gain = static_cast<int>(std::lround(number * FullAfGain));
        radio.SetAfGain(gain);
        readBack = TQuery::ReadAfGain;
        settled = [gain](const TRadioState& state) { return state.mainAfGain == gain; };
        break;
    }
    case TLevel::RfGain: {
        int gain = static_cast<int>(std::lround(number * FullRfGain));
        radio.SetRfGain(gain);
        readBack = TQuery::ReadRfGain;
        settled = [gain](const TRadioState& state) { return state.rfGain == gain; };
        break;
    }
    case TLevel::Strength: return HamlibNotImplemented;
    }
    // Here the start time is taken after the change is sent, unlike SetMode, which takes it
    // before.
    int64_t since = SteadyClockMs();
    radio.QueryNoWait(readBack);
    return AwaitReply(radio, since, settled);
}

}   // namespace tarnwick::netshare
