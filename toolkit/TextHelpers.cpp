/*
 * Plain helpers over zero-terminated buffers and std::string. CopyText is the bounded copy that
 * StripLeadingZeros and SubstituteMacro both end with, so each writes at most capacity characters
 * plus a zero. The rest test or reshape text: digit and call-sign checks, macro replacement, COM
 * port ordering, case-blind comparison, upper-casing and trimming.
 */
#include "TextHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr int HighestComPort = 254;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}   // namespace

void CopyText(char* destination, const char* source, int capacity)
{
    capacity = std::max(capacity, 0);
    int length = 0;
    if (source) {
        while (length < capacity && source[length] != '\0')
            ++length;
        std::memcpy(destination, source, static_cast<size_t>(length));
    }
    // Zeros fill from the copied length through index capacity, so the destination needs capacity
    // + 1 bytes; a null source gives an all-zero buffer.
    std::memset(destination + length, 0, static_cast<size_t>(capacity - length) + 1);
}

bool IsAllDigits(const char* text)
{
    if (!text || !*text)
        return false;
    for (; *text; ++text) {
        if (!IsDigit(*text))
            return false;
    }
    return true;
}

void StripLeadingZeros(const char* text, char* destination, int capacity)
{
    const char* rest = text ? text : "";
    while (*rest == '0')
        ++rest;
    // "0070" gives "70"; an all-zero, empty or null text leaves nothing, so it becomes "0".
    CopyText(destination, *rest ? rest : "0", capacity);
}

void ReplaceCharWithBlank(const char* source, char c, char* destination)
{
    do
        *destination++ = (*source == c && c != '\0') ? ' ' : *source;
    while (*source++ != '\0');
}

bool IsCallSign(const char* text)
{
    if (!text)
        return false;
    const size_t length = std::strlen(text);
    if (length < 3 || length > 10)
        return false;
    // Without a '/', a text ending in a digit is refused; otherwise some letter must be followed
    // by a digit. "K1ABC" passes at "K1", while "ABC12" fails on its last digit.
    if (!std::strchr(text, '/') && IsDigit(text[length - 1]))
        return false;
    for (size_t i = 0; i + 1 < length; ++i) {
        if (IsLetter(text[i]) && IsDigit(text[i + 1]))
            return true;
    }
    return false;
}

void SubstituteMacro(const char* text, char macro, const char* replacement, char* destination, int capacity)
{
    const std::string source = text ? text : "";
    if (macro == '\0' || source.find(macro) == std::string::npos) {
        CopyText(destination, source.c_str(), capacity);
        return;
    }
    // The replacement must not bring new macro characters into the message.
    std::string safe = replacement ? replacement : "";
    std::replace(safe.begin(), safe.end(), macro, ' ');

    std::string result;
    bool first = true;
    // Each non-empty run between macro characters is appended, and the replacement goes only
    // between runs, so adjacent macros collapse into one replacement. The ends are handled below:
    // with '#' and "X", "A##B#" gives "AXBX".
    for (size_t start = 0; start < source.size();) {
        size_t end = source.find(macro, start);
        if (end == std::string::npos)
            end = source.size();
        if (end > start) {
            if (!first)
                result += safe;
            result.append(source, start, end - start);
            first = false;
        }
        start = end + 1;
    }
    if (result.empty()) {
        result = safe;   // nothing but macro characters
    } else {
        if (source.front() == macro)
            result.insert(0, safe);
        if (source.back() == macro)
            result += safe;
    }
    CopyText(destination, result.c_str(), capacity);
}

void OrderComPorts(std::vector<std::string>& list)
{
    std::vector<std::string> ordered;
    // Only COM0 to COM254 are kept, in upper case, in numeric order and once each, so "com3",
    // "COM10", "COM2" becomes "COM2", "COM3", "COM10".
    for (int number = 0; number <= HighestComPort; ++number) {
        const std::string name = "COM" + std::to_string(number);
        if (std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return SameText(entry, name); }))
            ordered.push_back(name);
    }
    list = std::move(ordered);
}

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Trim(const std::string& text)
{
    // Spaces and control characters count as blank.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}
