#include "TextFields.h"

#include <cctype>
#include <limits>

#include <velmora/Files.h>

std::vector<std::string> SplitFields(const std::string& text, char separator, bool skipEmpty)
{
    std::vector<std::string> fields;
    size_t start = 0;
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

namespace {

// Reads sign and digits from position; stops at the first other character.
int64_t ReadDigits(const std::string& text, size_t& position, bool& anyDigit)
{
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    int64_t value = 0;
    anyDigit = false;
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
        anyDigit = true;
        if (value <= limit)
            value = value * 10 + (text[position] - '0');
        ++position;
    }
    if (value > limit)
        value = limit;
    return negative ? -value : value;
}

int32_t Clamp32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace

int32_t DecimalValue(const std::string& text)
{
    size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    bool anyDigit = false;
    const int64_t value = ReadDigits(text, position, anyDigit);
    return anyDigit ? Clamp32(value) : 0;
}

bool ParseDecimal(const std::string& text, int32_t& value)
{
    size_t position = 0;
    bool anyDigit = false;
    const int64_t read = ReadDigits(text, position, anyDigit);
    if (!anyDigit || position != text.size() || read != Clamp32(read))
        return false;
    value = static_cast<int32_t>(read);
    return true;
}

std::string CutText(const std::string& text, size_t capacity)
{
    return text.size() > capacity ? text.substr(0, capacity) : text;
}

bool NamedFileExists(const std::string& path)
{
    return !path.empty() && platform::FileExists(platform::FindFileIgnoringCase(path));
}
