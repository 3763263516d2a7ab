#pragma once
// Words and values of control command lines.

#include <string_view>

namespace k3sim {

std::string_view Trim(std::string_view s);

// Splits off the first blank-separated word; rest keeps what follows, trimmed.
std::string_view Word(std::string_view& rest);

// A decimal integer with an optional sign, nothing else.
bool ParseSigned(std::string_view s, long long& out);

// "on"/"1" or "off"/"0".
bool ParseOnOff(std::string_view s, bool& on);

}  // namespace k3sim
