// What the radio offers a Hamlib client: the K3's modes under Hamlib's names, the levels
// and functions served, and the state dump a NET rigctl client reads when it opens.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ReplyTable.h"

namespace tarnwick::netshare {

struct THamlibMode {
    std::string_view name;
    uint64_t bit;   // Hamlib's mode bit
    TModeIndex modeIndex;
    TDataMode dataMode;   // the data sub-mode it needs; DataModeUnread for none
};

// FSK D (and AFSK A) is RTTY; DATA A and PSK D are the sound-card packet modes.
inline constexpr THamlibMode HamlibModes[] = {
    {"USB", 0x4, ModeUSB, DataModeUnread}, {"LSB", 0x8, ModeLSB, DataModeUnread},
    {"CW", 0x2, ModeCW, DataModeUnread},   {"CWR", 0x80, ModeCWReverse, DataModeUnread},
    {"AM", 0x1, ModeAM, DataModeUnread},   {"FM", 0x20, ModeFM, DataModeUnread},
    {"RTTY", 0x10, ModeFSK, FskD},         {"RTTYR", 0x100, ModeFSR, FskD},
    {"PKTUSB", 0x800, ModeFSK, DataA},     {"PKTLSB", 0x400, ModeFSR, DataA},
};

const THamlibMode* FindHamlibMode(std::string_view name);
// The Hamlib mode the radio is in, from its mode and data sub-mode.
const THamlibMode& HamlibModeOf(int modeIndex, TDataMode dataMode);
// "USB LSB CW ..." for "M ?".
std::string HamlibModeNames();

enum class TLevel : uint8_t { KeyerSpeed, RfPower, AfGain, RfGain, Strength };

struct TLevelSpec {
    TLevel level;
    std::string_view name;
    uint64_t bit;   // Hamlib's level bit
    bool isFloat;   // 0.0 to 1.0 of the control's range, else a whole number
    bool settable;
};

inline constexpr TLevelSpec Levels[] = {
    {TLevel::KeyerSpeed, "KEYSPD", 1ull << 14, false, true},
    {TLevel::RfPower, "RFPOWER", 1ull << 12, true, true},
    {TLevel::AfGain, "AF", 1ull << 3, true, true},
    {TLevel::RfGain, "RF", 1ull << 4, true, true},
    {TLevel::Strength, "STRENGTH", 1ull << 30, false, false},
};

const TLevelSpec* FindLevel(std::string_view name);
std::string LevelNames(bool settableOnly);

// Hamlib's function bits of RIT and XIT, the two functions served.
inline constexpr uint64_t FuncRit = 1ull << 24;
inline constexpr uint64_t FuncXit = 1ull << 31;

// The answer to "\dump_state", ending in "done".
std::string StateDump();

}   // namespace tarnwick::netshare
