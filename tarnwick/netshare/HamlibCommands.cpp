/*
 * Carries out one parsed Hamlib request against the radio. Execute itself answers what needs no
 * radio: the state dump, the VFO choice, the mode lock and the "?" name lists. For everything else
 * it requires an open link; for a get it first waits for a fresh reading of the value asked, then
 * has Get format it from the radio's state. A set goes to Set, which parses the arguments and
 * turns the rig operation's result into a Hamlib code. The session's VFO choice and this object's
 * mode lock and last data-mode query time carry over from one call to the next.
 */
#include "HamlibCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "RigCapabilities.h"
#include "RigOperations.h"

namespace tarnwick::netshare {

namespace {

// The data sub-mode is asked of the radio at most once in this many milliseconds.
constexpr int64_t DataModeRefreshMs = 1000;

// The whole text must be one finite number: "", "12abc", "inf" and "nan" fail. As with strtod,
// leading blanks and hex such as "0x10" are accepted.
bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// Six decimals, as "%f" gives: 0.5 becomes "0.500000".
std::string FloatText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// S-meter bars as Hamlib's strength, dB over S9: six dB an S unit up to S9, five a bar above.
int StrengthDb(int bars)
{
    // Bar 9 (S9) gives 0, bar 5 gives (5 − 9) × 6 = −24, and bar 12 gives (12 − 9) × 5 = 15.
    return bars <= 9 ? (bars - 9) * 6 : (bars - 9) * 5;
}

// "TX" means VFO B only when a radio is given and its state shows split. An unknown token returns
// false and leaves vfoB unchanged.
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

// Silent, and any result not listed, becomes Hamlib's timeout.
int HamlibCode(TRigResult result)
{
    switch (result) {
    case TRigResult::Done: return HamlibOk;
    case TRigResult::OutOfRange: return HamlibInvalid;
    case TRigResult::Kept: return HamlibRejected;
    case TRigResult::Silent: break;
    }
    return HamlibTimeout;
}

// Hamlib's levels as the rig operations' levels; a float level is a fraction of the range's top.
bool RigLevelOf(TLevel level, TRigLevel& rigLevel)
{
    switch (level) {
    case TLevel::KeyerSpeed: rigLevel = TRigLevel::KeyerSpeed; return true;
    case TLevel::RfPower: rigLevel = TRigLevel::Power; return true;
    case TLevel::AfGain: rigLevel = TRigLevel::AfGain; return true;
    case TLevel::RfGain: rigLevel = TRigLevel::RfGain; return true;
    // Strength has no rig level; callers read it from the S-meter instead.
    case TLevel::Strength: break;
    }
    return false;
}

// The poll answer a get waits for before it reads the state. A level name not found, and any other
// get, wait for ReadInfo.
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

// Decides the path in Execute: any command not listed here goes to Set, which answers
// not-implemented for commands it does not handle.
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

TRigAnswer THamlibCommands::Execute(const TRigRequest& request, TRigSession& session)
{
    // An unknown command is answered before its arguments are looked at.
    if (!request.spec)
        return Code(HamlibNotImplemented);
    if (request.missingArguments)
        return Code(HamlibInvalid);
    switch (request.command) {
    case TRigCommand::DumpState: {
        TRigAnswer answer;
        answer.block = StateDump();
        return answer;
    }
    case TRigCommand::ChkVfo: return Values({"0"});
    case TRigCommand::Quit: return Code(HamlibOk);
    case TRigCommand::GetVfo: return Values({session.onVfoB ? "VFOB" : "VFOA"});
    case TRigCommand::GetLockMode: return Values({modeLocked ? "1" : "0"});
    // Any nonzero number locks the mode.
    case TRigCommand::SetLockMode: {
        double locked = 0;
        if (!ParseNumber(request.arguments[0], locked))
            return Code(HamlibInvalid);
        modeLocked = locked != 0;
        return Code(HamlibOk);
    }
    case TRigCommand::SetMode:
    case TRigCommand::SetSplitMode:
        // The list of names is given even while the mode is locked.
        if (request.arguments[0] == "?")
            return Values({HamlibModeNames()});
        // While locked, a mode set reports success without changing the radio.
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
    std::shared_ptr<IRigControl> radio = radioSource ? radioSource() : nullptr;
    // Handled before the link check, so a client can choose its VFO with no radio; the radio is
    // consulted only for "TX".
    if (request.command == TRigCommand::SetVfo) {
        bool vfoB = false;
        if (!VfoToken(request.arguments[0], vfoB, radio.get()))
            return Code(HamlibInvalid);
        session.onVfoB = vfoB;
        return Code(HamlibOk);
    }
    // Every command from here on needs a radio whose link is open.
    if (!radio || !radio->LinkOpen())
        return Code(HamlibIoError);
    if (IsGet(request.command)) {
        // Without fresh replies (no polling, or a silent radio) ask the radio first.
        if (!FreshRead(*radio, RefreshQuery(request, session)))
            return Code(HamlibTimeout);
        return Get(request, *radio, session);
    }
    return Code(Set(request, *radio, session));
}

TRigAnswer THamlibCommands::Get(const TRigRequest& request, IRigControl& radio, const TRigSession& session)
{
    // A snapshot of the state; the mode case reads the state again after asking for the data
    // sub-mode.
    const TRadioState state = radio.State();
    switch (request.command) {
    case TRigCommand::GetFreq:
        return Values({std::to_string(session.onVfoB ? state.vfoBFrequency : state.vfoAFrequency)});
    case TRigCommand::GetSplitFreq: return Values({std::to_string(state.vfoBFrequency)});
    case TRigCommand::GetMode:
    case TRigCommand::GetSplitMode: {
        const int modeIndex = state.modeIndex;
        const bool dataModes = modeIndex == ModeFSK || modeIndex == ModeFSR;
        // In FSK or FSR the data sub-mode is asked for no more than once in DataModeRefreshMs,
        // waiting up to ReplyWaitMs for any reply, so dataMode can reflect it.
        if (dataModes && SteadyClockMs() - lastDataModeQueryMs > DataModeRefreshMs) {
            lastDataModeQueryMs = SteadyClockMs();
            radio.Ask(TQuery::ReadDataMode, ReplyWaitMs, [](const TRadioState&) { return true; });
        }
        const TRadioState now = radio.State();
        // Two values: the Hamlib mode name and the passband in Hz.
        return Values({std::string(HamlibModeOf(modeIndex, now.dataMode).name), std::to_string(now.bandwidthHz)});
    }
    case TRigCommand::GetRit: return Values({std::to_string(state.ritOffset)});
    case TRigCommand::GetXit: return Values({std::to_string(state.xitOffset)});
    case TRigCommand::GetPtt: return Values({state.transmitting ? "1" : "0"});
    // Split on answers "1" with VFO B as the transmit VFO; split off answers "0" with VFO A.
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
        TRigLevel rigLevel{};
        if (!RigLevelOf(level->level, rigLevel))
            return Values({std::to_string(StrengthDb(state.sMeter))});
        const int value = LevelOf(state, rigLevel);
        if (level->isFloat)
            return Values({FloatText(value / static_cast<double>(RangeOf(rigLevel).high))});
        return Values({std::to_string(value)});
    }
    case TRigCommand::GetInfo: return Values({radio.Model() == ModelK2 ? "Elecraft K2" : "Elecraft K3"});
    // Once the link is open and the fresh read succeeded, the power state is reported as on.
    case TRigCommand::GetPowerstat: return Values({"1"});
    default: return Code(HamlibNotImplemented);
    }
}

int THamlibCommands::Set(const TRigRequest& request, IRigControl& radio, TRigSession& session)
{
    const std::vector<std::string>& arguments = request.arguments;
    double number = 0;
    switch (request.command) {
    case TRigCommand::SetFreq:
    case TRigCommand::SetSplitFreq: {
        if (!ParseNumber(arguments[0], number))
            return HamlibInvalid;
        // The split frequency always goes to VFO B; a plain set follows the session's VFO.
        const bool vfoB = request.command == TRigCommand::SetSplitFreq || session.onVfoB;
        return HamlibCode(SetFrequency(radio, vfoB, number));
    }
    case TRigCommand::SetMode:
    case TRigCommand::SetSplitMode: return SetMode(radio, arguments[0], arguments[1]);
    case TRigCommand::SetRit:
    case TRigCommand::SetXit:
        if (!ParseNumber(arguments[0], number))
            return HamlibInvalid;
        return HamlibCode(SetRitXitOffset(radio, number));
    case TRigCommand::SetPtt:
        // Values 0 to 3 are accepted and any nonzero one keys: "2" transmits.
        if (!ParseNumber(arguments[0], number) || number < 0 || number > 3)
            return HamlibInvalid;
        return HamlibCode(SetTransmit(radio, number != 0));
    case TRigCommand::SetSplitVfo: {
        bool txOnB = false;
        // The transmit VFO token must be valid, yet split is set from the first number alone.
        if (!ParseNumber(arguments[0], number) || !VfoToken(arguments[1], txOnB, &radio))
            return HamlibInvalid;
        return HamlibCode(SetSplit(radio, number != 0));
    }
    case TRigCommand::SetLevel: return SetLevel(radio, arguments[0], arguments[1]);
    case TRigCommand::SetFunc: {
        const bool rit = arguments[0] == "RIT";
        if ((!rit && arguments[0] != "XIT") || !ParseNumber(arguments[1], number))
            return HamlibInvalid;
        // The second argument is true for XIT, false for RIT.
        return HamlibCode(SetRitXitOn(radio, !rit, number != 0));
    }
    // Reported as done without waiting for the radio to finish keying.
    case TRigCommand::SendMorse: KeyText(radio, arguments[0]); return HamlibOk;
    case TRigCommand::StopMorse: radio.StopCw(); return HamlibOk;
    default: return HamlibNotImplemented;
    }
}

int THamlibCommands::SetMode(IRigControl& radio, const std::string& name, const std::string& passbandText)
{
    const THamlibMode* mode = FindHamlibMode(name);
    double width = 0;
    if (!mode || !ParseNumber(passbandText, width))
        return HamlibInvalid;
    // 0 keeps the radio's own filter for the mode, -1 leaves it alone.
    return HamlibCode(netshare::SetMode(radio, mode->modeIndex, mode->dataMode, static_cast<int>(std::lround(width))));
}

int THamlibCommands::SetLevel(IRigControl& radio, const std::string& name, const std::string& value)
{
    const TLevelSpec* level = FindLevel(name);
    double number = 0;
    if (!level || !ParseNumber(value, number))
        return HamlibInvalid;
    TRigLevel rigLevel{};
    // A level that cannot be set is not-implemented, checked before its value's range.
    if (!level->settable || !RigLevelOf(level->level, rigLevel))
        return HamlibNotImplemented;
    if (level->isFloat) {
        // A float level must be a fraction from 0 to 1, scaled by the range's top: 0.25 with a top
        // of 100 sets 25.
        if (number < 0 || number > 1)
            return HamlibInvalid;
        number *= RangeOf(rigLevel).high;
    }
    return HamlibCode(netshare::SetLevel(radio, rigLevel, number));
}

}   // namespace tarnwick::netshare
