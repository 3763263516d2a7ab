/*
 * Converts text to a number and kHz to Hz, clamping to the 32-bit range instead of overflowing.
 */
#include "DecimalText.h"

#include <limits>

int32_t DecimalValue(const std::string& text)
{
    // Only spaces are skipped; a sign with no digits after it reads 0.
    size_t position = text.find_first_not_of(' ');
    if (position == std::string::npos)
        return 0;
    bool negative = false;
    if (text[position] == '+' || text[position] == '-') {
        negative = text[position] == '-';
        ++position;
    }
    // The magnitude is capped at one past INT32_MAX, so "-2147483648" reads exactly. A run such as
    // "99999999999" stops at 2147483648 and then saturates to 2147483647.
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        magnitude = magnitude * 10 + (text[position] - '0');
        if (magnitude > limit)
            magnitude = limit;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

int32_t KhzToHz(int32_t khz)
{
    const int64_t hz = int64_t(khz) * 1000;
    if (hz > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (hz < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(hz);
}
