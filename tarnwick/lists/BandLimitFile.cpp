/*
 * Clears the output first, then collects, in file order, the values of lines that start with the
 * exact upper-case key and that SplitKeyValue accepts; an unreadable file leaves no values.
 */
#include "BandLimitFile.h"

#include <velmora/Files.h>

#include "KeyValueLines.h"

bool ReadBandLimitValues(const std::string& path, std::vector<std::string>& values)
{
    values.clear();
    std::vector<std::string> lines;
    if (!platform::ReadAllLines(platform::FindFileIgnoringCase(path), lines))
        return false;
    static const std::string key = "BANDLIMIT=";
    std::string name, value;
    for (const std::string& line : lines)
        if (line.compare(0, key.size(), key) == 0 && SplitKeyValue(line, name, value))
            values.push_back(value);
    return true;
}
