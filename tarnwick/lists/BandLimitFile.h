// UPDATEBANDLIMITS: the engine reads the host's file once and hands each value to the
// UpdateBandLimits of every connected radio's lists.
#pragma once
#include <string>
#include <vector>

// The values of the lines that begin with "BANDLIMIT=" (the key in upper case, as the host
// writes and reads it): the text after the first "=" up to a further "=".
// False, with no values, when the file cannot be read.
bool ReadBandLimitValues(const std::string& path, std::vector<std::string>& values);
