/*
 * Splits settings lines of the form key=value in two ways and looks keys up across a list of
 * lines. SplitKeyValue treats an empty field as a failure, while SplitKeyValueSkippingEmpty steps
 * over runs of '='. FindKeyValue applies SplitKeyValue to each line and compares keys ignoring
 * case.
 */
#include "KeyValueLines.h"

#include "TextHelpers.h"

bool SplitKeyValue(const std::string& line, std::string& key, std::string& value)
{
    const size_t start = line.find_first_not_of('=');
    if (start == std::string::npos)
        return false;
    const size_t equals = line.find('=', start);
    if (equals == std::string::npos)
        return false;
    // "A=B=C" gives key A and value B; "==A=B" gives A and B; "A=" fails because the value is
    // empty.
    const size_t end = line.find('=', equals + 1);
    key = line.substr(start, equals - start);
    value = line.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
    return !key.empty() && !value.empty();
}

bool SplitKeyValueSkippingEmpty(const std::string& line, std::string& key, std::string& value)
{
    const size_t keyStart = line.find_first_not_of('=');
    // On an empty or all-'=' line keyStart is npos, every later search stays npos, and the check
    // below returns false.
    const size_t keyEnd = line.find('=', keyStart);
    const size_t valueStart = line.find_first_not_of('=', keyEnd);
    if (valueStart == std::string::npos)
        return false;
    const size_t valueEnd = line.find('=', valueStart);
    key = line.substr(keyStart, keyEnd - keyStart);
    value = line.substr(valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart);
    return true;
}

bool FindKeyValue(const std::vector<std::string>& lines, const std::string& key, std::string& value, bool lastWins)
{
    bool found = false;
    std::string k, v;
    for (const std::string& line : lines) {
        // Lines that do not split are skipped; with lastWins a later line overrides an earlier
        // one.
        if (!SplitKeyValue(line, k, v) || !SameText(k, key))
            continue;
        value = v;
        found = true;
        if (!lastWins)
            break;
    }
    return found;
}

bool YesValue(const std::string& value)
{
    return SameText(value, "YES");
}
