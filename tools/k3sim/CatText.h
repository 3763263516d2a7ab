#pragma once
// Number fields of CAT commands and replies.

#include <string>
#include <string_view>

namespace k3sim {

// v in decimal with leading zeros; a value too wide keeps its lowest digits.
std::string Digits(long long v, int width);

// True when s is exactly width decimal digits (any width when width is 0).
bool ParseDigits(std::string_view s, int width, long long& value);

}  // namespace k3sim
