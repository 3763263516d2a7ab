// The line protocol of Hamlib's network rig daemon as its clients speak it: one command a
// line, a short letter or a backslash and a long name, answered in the plain form (values
// one a line, "RPRT n" for a set or an error) or, after a punctuation mark, the extended
// form (the command echoed, "Key: value" records, "RPRT n" last).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::netshare {

// Hamlib's return codes, as the clients print them.
enum THamlibCode : int {
    HamlibOk = 0,
    HamlibInvalid = -1,
    HamlibNotImplemented = -4,
    HamlibTimeout = -5,
    HamlibIoError = -6,
    HamlibRejected = -9,
    HamlibNotAvailable = -11,
};

enum class TRigCommand : uint8_t {
    SetFreq,
    GetFreq,
    SetMode,
    GetMode,
    SetVfo,
    GetVfo,
    SetRit,
    GetRit,
    SetXit,
    GetXit,
    SetPtt,
    GetPtt,
    SetSplitVfo,
    GetSplitVfo,
    SetSplitFreq,
    GetSplitFreq,
    SetSplitMode,
    GetSplitMode,
    SetLevel,
    GetLevel,
    SetFunc,
    GetFunc,
    SendMorse,
    StopMorse,
    GetInfo,
    GetPowerstat,
    SetLockMode,
    GetLockMode,
    ChkVfo,
    DumpState,
    Quit,
    Unknown,
};

struct TRigCommandSpec {
    TRigCommand command;
    unsigned char shortName;   // 0: reached by its long name only
    std::string_view longName;
    int arguments;                          // -1: the rest of the line is the one argument
    std::array<std::string_view, 2> keys;   // extended-form keys of the values; "" prints the value alone
};

inline constexpr TRigCommandSpec RigCommands[] = {
    {TRigCommand::SetFreq, 'F', "set_freq", 1, {}},
    {TRigCommand::GetFreq, 'f', "get_freq", 0, {"Frequency"}},
    {TRigCommand::SetMode, 'M', "set_mode", 2, {}},
    {TRigCommand::GetMode, 'm', "get_mode", 0, {"Mode", "Passband"}},
    {TRigCommand::SetVfo, 'V', "set_vfo", 1, {}},
    {TRigCommand::GetVfo, 'v', "get_vfo", 0, {"VFO"}},
    {TRigCommand::SetRit, 'J', "set_rit", 1, {}},
    {TRigCommand::GetRit, 'j', "get_rit", 0, {"RIT"}},
    {TRigCommand::SetXit, 'Z', "set_xit", 1, {}},
    {TRigCommand::GetXit, 'z', "get_xit", 0, {"XIT"}},
    {TRigCommand::SetPtt, 'T', "set_ptt", 1, {}},
    {TRigCommand::GetPtt, 't', "get_ptt", 0, {"PTT"}},
    {TRigCommand::SetSplitVfo, 'S', "set_split_vfo", 2, {}},
    {TRigCommand::GetSplitVfo, 's', "get_split_vfo", 0, {"Split", "TX VFO"}},
    {TRigCommand::SetSplitFreq, 'I', "set_split_freq", 1, {}},
    {TRigCommand::GetSplitFreq, 'i', "get_split_freq", 0, {"TX Frequency"}},
    {TRigCommand::SetSplitMode, 'X', "set_split_mode", 2, {}},
    {TRigCommand::GetSplitMode, 'x', "get_split_mode", 0, {"TX Mode", "TX Passband"}},
    {TRigCommand::SetLevel, 'L', "set_level", 2, {}},
    {TRigCommand::GetLevel, 'l', "get_level", 1, {""}},
    {TRigCommand::SetFunc, 'U', "set_func", 2, {}},
    {TRigCommand::GetFunc, 'u', "get_func", 1, {""}},
    {TRigCommand::SendMorse, 'b', "send_morse", -1, {}},
    {TRigCommand::StopMorse, 0xbb, "stop_morse", 0, {}},
    {TRigCommand::GetInfo, '_', "get_info", 0, {"Info"}},
    {TRigCommand::GetPowerstat, 0x88, "get_powerstat", 0, {"Power Status"}},
    {TRigCommand::SetLockMode, 0, "set_lock_mode", 1, {}},
    {TRigCommand::GetLockMode, 0, "get_lock_mode", 0, {"Locked"}},
    {TRigCommand::ChkVfo, 0, "chk_vfo", 0, {"ChkVFO"}},
    {TRigCommand::DumpState, 0, "dump_state", 0, {}},
    {TRigCommand::Quit, 'q', "quit", 0, {}},
    {TRigCommand::Quit, 'Q', "quit", 0, {}},
};

// The longest line a client needs: a long command name and a morse text of the radio's
// message length, with room to spare.
inline constexpr size_t MaxLineLength = 256;

struct TRigRequest {
    TRigCommand command = TRigCommand::Unknown;
    const TRigCommandSpec* spec = nullptr;   // nullptr for an unknown command
    std::string name;                        // the command as the client named it
    std::vector<std::string> arguments;
    bool extended = false;
    char separator = '\n';   // between the records of an extended answer
    bool missingArguments = false;
};

struct TRigAnswer {
    int code = HamlibOk;
    std::vector<std::string> values;
    std::string block;   // a multi-line block sent as it is (the state dump)
};

// One line without its end-of-line character; false for an empty line, which gets no answer.
bool ParseRigLine(std::string_view line, TRigRequest& request);
std::string FormatRigAnswer(const TRigRequest& request, const TRigAnswer& answer);

}   // namespace tarnwick::netshare
