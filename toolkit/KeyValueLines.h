// The key=value lines of every settings file of the suite.
#pragma once
#include <string>
#include <vector>

// Splits "KEY=VALUE": leading '=' are skipped, the key is the text before the next '=',
// the value the text after it up to a further '='. False when key or value is empty.
bool SplitKeyValue(const std::string& line, std::string& key, std::string& value);
// Splits at every '=' skipping empty fields: the key is the first field, the value the
// second ("KEY==VALUE" gives VALUE). False when there is no second field.
bool SplitKeyValueSkippingEmpty(const std::string& line, std::string& key, std::string& value);
// The value of the last (or first) line whose key equals key ignoring case; false when none.
bool FindKeyValue(const std::vector<std::string>& lines, const std::string& key, std::string& value,
                  bool lastWins = true);
// "YES" in any case is true; anything else false.
bool YesValue(const std::string& value);
inline const char* YesNo(bool flag)
{
    return flag ? "YES" : "NO";
}
