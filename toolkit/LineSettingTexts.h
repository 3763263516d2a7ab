// The serial line settings as the setup dialogs and settings files write them.
#pragma once
#include <cstdint>
#include <string>

// "1.5" one and a half, "2" two, anything else one.
uint8_t StopBitsCodeOf(const std::string& text);
// "MARK", "NONE", "ODD", "SPACE" in any case; anything else (the lists' "Even") is even.
uint8_t ParityCodeOf(const std::string& text);
