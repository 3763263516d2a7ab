/*
 * Reads decimal numbers for settings and data lines in two ways that share one digit reader.
 * ReadDigits takes an optional sign and digits, accumulating in 64 bits under a cap, and Clamp32
 * then saturates the result to 32 bits. DecimalValue skips leading white space and yields 0 when
 * there are no digits; ParseDecimal accepts only a text that is entirely sign and digits within
 * range.
 */
#include "DecimalText.h"

#include <algorithm>
#include <limits>

namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads sign and digits from position; stops at the first other character.
int64_t ReadDigits(const std::string& text, size_t& position, bool& anyDigit)
{
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    anyDigit = false;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        anyDigit = true;
        // Capping at limit + 1 stops value * 10 from overflowing and keeps the result past both
        // limits: "-2147483648" reaches exactly limit and fits, while "99999999999" stops at
        // 2147483649 and clamps to INT32_MAX.
        value = std::min(value * 10 + (text[position] - '0'), limit + 1);
    }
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

}   // namespace

int32_t DecimalValue(const std::string& text)
{
    size_t position = 0;
    while (position < text.size() && IsWhiteSpace(text[position]))
        ++position;
    bool anyDigit = false;
    const int64_t value = ReadDigits(text, position, anyDigit);
    // A lone "+" or "-" has no digits and gives 0.
    return anyDigit ? Clamp32(value) : 0;
}

bool ParseDecimal(const std::string& text, int32_t& value)
{
    size_t position = 0;
    bool anyDigit = false;
    const int64_t read = ReadDigits(text, position, anyDigit);
    // No white space is skipped here: " 12" and "12 " both fail, and "2147483648" fails because
    // clamping changes it.
    if (!anyDigit || position != text.size() || read != Clamp32(read))
        return false;
    value = static_cast<int32_t>(read);
    return true;
}

int32_t KhzToHz(int32_t khz)
{
    // 3000000 kHz would be 3000000000 Hz and becomes INT32_MAX.
    return Clamp32(int64_t(khz) * 1000);
}
