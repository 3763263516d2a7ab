// Reading ADIF text that another program sent: "<NAME:length[:type]>data" fields, an
// optional header closed by <EOH>, records closed by <EOR>. Names come back in upper case.
#pragma once
#include <map>
#include <string>
#include <vector>

using TAdifFields = std::map<std::string, std::string>;

struct TAdifText {
    TAdifFields Header;
    std::vector<TAdifFields> Records;
};

// False when a field is broken (no closing '>', no length, a length running past the text);
// records read before the break are kept. Text after the last <EOR> is no record.
bool ReadAdifText(const std::string& text, TAdifText& adif);
