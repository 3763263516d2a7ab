// Field splitting and number reading shared by every settings and data file of the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Splits at every separator; with skipEmpty, runs of separators count as one and
// empty pieces are dropped, as the old tokenizer did.
std::vector<std::string> SplitFields(const std::string& text, char separator, bool skipEmpty);
// The usual decimal reading: leading blanks, an optional sign and the leading digits;
// no digits gives 0. Values beyond 32 bits stop at the 32-bit limits.
int32_t DecimalValue(const std::string& text);
// Strict reading: the whole text must be an optional sign and digits within 32 bits.
bool ParseDecimal(const std::string& text, int32_t& value);
// The first capacity characters of text: the program's fixed-capacity fields.
std::string CutText(const std::string& text, size_t capacity);
// A file the program names exists, even when its name on disk differs in letter case.
bool NamedFileExists(const std::string& path);
