#include "TextFields.h"

#include <velmora/Files.h>

std::vector<std::string> SplitFields(const std::string& text, char separator, bool skipEmpty)
{
    std::vector<std::string> fields;
    size_t start = 0;
    // Using <= yields a final piece after a trailing separator. Without skipEmpty, "a,,b," gives
    // "a", "", "b", "" and empty text gives one empty field; with skipEmpty they give "a", "b" and
    // nothing.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (!skipEmpty || end > start)
            fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string CutText(const std::string& text, size_t capacity)
{
    return text.size() > capacity ? text.substr(0, capacity) : text;
}

bool NamedFileExists(const std::string& path)
{
    // The name is first resolved to the on-disk file whose name matches ignoring case, and that
    // file is tested.
    return !path.empty() && platform::FileExists(platform::FindFileIgnoringCase(path));
}
