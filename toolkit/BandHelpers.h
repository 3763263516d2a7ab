// Amateur bands, frequency texts and the K3 display characters.
#pragma once
#include <cstdint>

// One band: its number and its lower and upper edges in hertz, both inclusive as BandOf compares
// them.
struct TBandEdge {
    int band;
    int32_t lower;
    int32_t upper;
};
// Ordered by frequency with no overlaps, so the first match in a scan is the only one; 30, 17 and
// 12 are listed here though NextBand's cycle skips them.
inline constexpr TBandEdge BandTable[] = {
    {160, 1800000, 2000000},  {80, 3500000, 4000000},   {40, 7000000, 7300000},    {30, 10100000, 10150000},
    {20, 14000000, 14350000}, {17, 18068000, 18168000}, {15, 21000000, 21450000},  {12, 24890000, 24990000},
    {10, 28000000, 29700000}, {6, 50000000, 54000000},  {2, 144000000, 148000000},
};

int BandOfFrequency(int32_t frequencyHz);
int32_t BandLowerEdge(int band);
int32_t OffsetInBand(int32_t frequencyHz);
// Returns 0 for a band outside the cycle.
int NextBand(int band, bool upward);
void KhzText(int32_t frequencyHz, char* destination, int capacity);
// destination holds at least 12 characters.
void DottedFrequencyText(int32_t frequencyHz, char* destination);
// Dots are ignored and reading stops at the first other character.
int32_t ParseDottedFrequency(const char* text);
void SplitTens(int number, int& tens, int& units);
char DigitCharacter(int value);
// destination holds at least 3 characters.
void DecodeDisplayCharacter(unsigned char byte, char* destination);
