// Splitting of the settings and band-limit lines, and the records' bounded text fields;
// used inside this library only.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "TextHelpers.h"

// Pieces between any of the separators, empty pieces kept: "QMEM=03,,1" gives
// "QMEM", "03", "", "1".
std::vector<std::string> SplitFields(const std::string& text, const char* separators);

// A record's bounded text field takes the text, cut to the field's capacity.
template <size_t N> void SetField(char (&field)[N], const std::string& text)
{
    CopyText(field, text.c_str(), int(N) - 1);
}
