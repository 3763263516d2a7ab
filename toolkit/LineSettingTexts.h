// The serial line settings as the setup dialogs and settings files write them.
#pragma once
#include <cstdint>
#include <string>

// "1.5" one and a half, "2" two, anything else one.
uint8_t StopBitsCodeOf(const std::string& text);
// "MARK", "NONE", "ODD", "SPACE" in any case; anything else (the lists' "Even") is even.
uint8_t ParityCodeOf(const std::string& text);

// The choices the serial setup dialogs of both programs offer.
inline constexpr const char* BaudRateChoices[] = {"1200",  "2400",  "4800",  "9600",  "14400", "19200",
                                                  "28800", "38400", "56000", "57600", "115200"};
inline constexpr const char* DataBitsChoices[] = {"8", "7", "6", "5"};
inline constexpr const char* StopBitsChoices[] = {"1", "1.5", "2"};
inline constexpr const char* ParityChoices[] = {"None", "Even", "Odd"};
