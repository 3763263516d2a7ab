// Field splitting and number reading shared by every settings and data file of the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "DecimalText.h"

// Splits at every separator; with skipEmpty, runs of separators count as one and
// empty pieces are dropped, as the old tokenizer did.
std::vector<std::string> SplitFields(const std::string& text, char separator, bool skipEmpty);
// The first capacity characters of text: the program's fixed-capacity fields.
std::string CutText(const std::string& text, size_t capacity);
// A file the program names exists, even when its name on disk differs in letter case.
bool NamedFileExists(const std::string& path);
