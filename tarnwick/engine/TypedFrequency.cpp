/*
 * Parses a typed frequency into hertz. The text is trimmed and split at every dot: three parts are
 * the dotted MHz.kHz.Hz form, and one or two parts are a plain number with an optional fraction.
 * ReadHz works in 64-bit arithmetic, and ReadTypedFrequency applies the radio's range before
 * narrowing.
 */
#include "TypedFrequency.h"

#include <vector>

#include "TextHelpers.h"

namespace tarnwick {

namespace {

bool Digits(const std::string& text, size_t lowest, size_t highest)
{
    return text.size() >= lowest && text.size() <= highest && IsAllDigits(text.c_str());
}

int64_t Value(const std::string& digits)
{
    int64_t value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The fraction's digits scaled to the unit's millionths or thousandths.
int64_t Fraction(const std::string& digits, size_t places)
{
    // Pads the fraction on the right, so "5" at 3 places reads 500 and "030" at 6 places reads
    // 30000. Digits has already kept the fraction no longer than places, so the pad count cannot
    // go negative.
    return Value(digits + std::string(places - digits.size(), '0'));
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool ReadHz(const std::string& text, int64_t& hz)
{
    const std::vector<std::string> parts = Split(text);
    if (parts.size() == 3) {
        // The dotted form: MHz, then three digits of kHz and three of Hz.
        if (!Digits(parts[0], 1, 2) || !Digits(parts[1], 3, 3) || !Digits(parts[2], 3, 3))
            return false;
        hz = Value(parts[0]) * 1000000 + Value(parts[1]) * 1000 + Value(parts[2]);
        return true;
    }
    const std::string& whole = parts[0];
    const bool point = parts.size() == 2;
    if (parts.size() > 2 || !Digits(whole, 1, 9))
        return false;
    const int64_t number = Value(whole);
    // Six or more whole digits are plain hertz and take no fraction: "14030000" gives 14030000,
    // and "14030000.5" is refused.
    if (number >= 100000) {
        hz = number;
        return !point;
    }
    // Below 100 the number is MHz with up to six fraction digits, otherwise kHz with up to three:
    // "0.5" gives 500000 and "14030.5" gives 14030500.
    const bool megahertz = number < 100;
    const size_t places = megahertz ? 6 : 3;
    if (point && !Digits(parts[1], 1, places))
        return false;
    hz = number * (megahertz ? 1000000 : 1000) + (point ? Fraction(parts[1], places) : 0);
    return true;
}

}   // namespace

bool ReadTypedFrequency(const std::string& text, int32_t& frequencyHz)
{
    int64_t hz = 0;
    // The range check comes before the narrowing cast, so the int32 always holds the exact value.
    if (!ReadHz(Trim(text), hz) || hz < LowestTypedFrequencyHz || hz > HighestTypedFrequencyHz)
        return false;
    frequencyHz = static_cast<int32_t>(hz);
    return true;
}

std::string TypedFrequencyRefusal(const std::string& text)
{
    return "\"" + Trim(text) +
           "\" is not a frequency the radio tunes (0.5 to 54 MHz). Type it in kHz (14030 or 14030.5), in MHz "
           "(14.030) or as 14.030.000.";
}

}   // namespace tarnwick
