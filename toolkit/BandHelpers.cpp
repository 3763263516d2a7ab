/*
 * Maps frequencies in hertz to the bands of BandTable, steps through a fixed band cycle, and
 * converts between frequencies and the texts of the display and dialogs. BandOf is the shared
 * lookup: it scans BandTable in order and returns the first entry whose edges hold the frequency,
 * and BandOfFrequency and OffsetInBand reduce that entry to a band number or an offset. The
 * remaining helpers are independent conversions with no shared state.
 */
#include "BandHelpers.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "TextHelpers.h"

namespace {

// The band keys step through these, downward from 2 m to 160 m and round again; the
// WARC bands 30, 17 and 12 are not in the cycle.
constexpr int BandCycle[] = {2, 6, 10, 15, 20, 40, 80, 160};
// Used as the modulus in NextBand, so the cycle wraps at either end.
constexpr int BandCycleLength = static_cast<int>(std::size(BandCycle));

// What the K3's display shows for each character it sends, as a PC screen can show it.
struct TDisplayCharacter {
    // The character as the radio sends it, after the decimal-point bit is masked off.
    char radio;
    char screen;
};
constexpr TDisplayCharacter DisplayCharacters[] = {
    {'<', 'l'}, {'>', '-'}, {'@', ' '}, {'K', 'H'}, {'M', 'N'}, {'Q', 'O'}, {'V', 'U'}, {'W', 'I'}, {'Z', 'c'},
};
constexpr unsigned char DecimalPointBit = 0x80;

// Both edges count as inside the band; a frequency between bands, such as 5000000, gives nullptr.
const TBandEdge* BandOf(int32_t frequencyHz)
{
    for (const TBandEdge& edge : BandTable) {
        if (frequencyHz >= edge.lower && frequencyHz <= edge.upper)
            return &edge;
    }
    return nullptr;
}

}   // namespace

int BandOfFrequency(int32_t frequencyHz)
{
    const TBandEdge* edge = BandOf(frequencyHz);
    // 0 stands for "no band", so callers cannot tell it from a real band number.
    return edge ? edge->band : 0;
}

int32_t BandLowerEdge(int band)
{
    for (const TBandEdge& edge : BandTable) {
        if (edge.band == band)
            return edge.lower;
    }
    // A band missing from BandTable, such as 60, gives 0.
    return 0;
}

int32_t OffsetInBand(int32_t frequencyHz)
{
    const TBandEdge* edge = BandOf(frequencyHz);
    // Outside every band the frequency comes back unchanged: 14025000 gives 25000, but 5000000
    // gives 5000000.
    return edge ? frequencyHz - edge->lower : frequencyHz;
}

int NextBand(int band, bool upward)
{
    for (int i = 0; i < BandCycleLength; ++i) {
        if (BandCycle[i] == band) {
            // Going upward adds length minus one, which is one step back in the list: upward from
            // 2 gives index 7, 160; downward from 160 gives index 8 % 8, back to 2. A band outside
            // the cycle, such as 30, returns 0.
            int step = upward ? BandCycleLength - 1 : 1;
            return BandCycle[(i + step) % BandCycleLength];
        }
    }
    return 0;
}

void KhzText(int32_t frequencyHz, char* destination, int capacity)
{
    // Integer division truncates, so 14025999 gives "14025"; capacity is passed straight to
    // CopyText.
    CopyText(destination, std::to_string(frequencyHz / 1000).c_str(), capacity);
}

void DottedFrequencyText(int32_t frequencyHz, char* destination)
{
    // Frequencies of a gigahertz and more would need a twelfth character: cut at eleven.
    constexpr int Capacity = 11;
    char text[32];
    // Widening before negating keeps INT32_MIN from overflowing; 14025500 becomes "14.025.500".
    int64_t hz = frequencyHz < 0 ? -int64_t{frequencyHz} : frequencyHz;
    std::snprintf(text, sizeof text, "%s%lld.%03lld.%03lld", frequencyHz < 0 ? "-" : "",
                  static_cast<long long>(hz / 1000000), static_cast<long long>(hz / 1000 % 1000),
                  static_cast<long long>(hz % 1000));
    CopyText(destination, text, Capacity);
}

int32_t ParseDottedFrequency(const char* text)
{
    int64_t value = 0;
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '.')
            continue;
        if (*c < '0' || *c > '9')
            break;
        // Dots are skipped, so "14.025.500" reads as 14025500; reading ends at the first other
        // character, a null text reads as empty and gives 0, and once the value passes INT32_MAX
        // the result saturates there.
        value = value * 10 + (*c - '0');
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

void SplitTens(int number, int& tens, int& units)
{
    tens = number / 10;
    // C++ division truncates toward zero, so -23 gives tens -2 and units -3.
    units = number % 10;
}

char DigitCharacter(int value)
{
    return value >= 0 && value <= 9 ? static_cast<char>('0' + value) : '\0';
}

void DecodeDisplayCharacter(unsigned char byte, char* destination)
{
    // The low seven bits are the character and the high bit asks for a '.' before it: 0xBC gives
    // '<', mapped to 'l', so the result is ".l".
    char shown = static_cast<char>(byte & 0x7F);
    for (const TDisplayCharacter& entry : DisplayCharacters) {
        if (entry.radio == shown)
            shown = entry.screen;
    }
    if (byte & DecimalPointBit)
        *destination++ = '.';
    destination[0] = shown;
    destination[1] = '\0';
}
