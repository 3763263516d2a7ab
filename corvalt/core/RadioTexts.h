// The log line's FREQ, POWER and MODE texts made from what the driver reports.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Whole kHz, rounded down; "Too large" above 999999999 Hz.
std::string FrequencyText(int32_t frequencyHz, size_t capacity);
// Watts; "Too large" from 1000 up.
std::string PowerText(int32_t power);
// The log's mode class of the driver's mode name at modeIndex ("None" when there is none).
std::string ModeText(const std::vector<std::string>& modeNames, int32_t modeIndex);

struct TModeClass {
    const char* ModeName;
    const char* LogMode;
};
// Modes the log groups together: phone, CW in every form, and the teletype modes.
inline constexpr TModeClass ModeClasses[] = {
    {"USB", "PH"},  {"LSB", "PH"}, {"CW", "CW"},  {"UCW", "CW"}, {"LCW", "CW"}, {"CW-R", "CW"},
    {"CW-N", "CW"}, {"CWR", "CW"}, {"CWN", "CW"}, {"FSK", "RY"}, {"FSR", "RY"}, {"RTTY", "RY"},
};
inline constexpr size_t ModeNameCapacity = 4;
