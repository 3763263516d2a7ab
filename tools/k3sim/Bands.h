#pragma once
// The radio's band segments: which frequencies belong to which band memory, and where
// BAND up/down lands the first time. Segments tile the tuning range, so every frequency
// the radio accepts has a band.

namespace k3sim {

struct TBandSegment {
  int metres;
  long long lowHz;   // inclusive
  long long highHz;  // inclusive
  long long homeHz;  // first visit
  char homeMode;     // MD digit on the first visit
  bool onK2;
};

constexpr TBandSegment kBandSegments[] = {
    {160, 490000, 2499999, 1830000, '3', true},    {80, 2500000, 4499999, 3750000, '1', true},
    {60, 4500000, 5999999, 5357000, '2', false},   {40, 6000000, 8499999, 7200000, '1', true},
    {30, 8500000, 11999999, 10120000, '3', true},  {20, 12000000, 15999999, 14060000, '3', true},
    {17, 16000000, 19499999, 18130000, '2', true}, {15, 19500000, 22999999, 21300000, '2', true},
    {12, 23000000, 25999999, 24950000, '2', true}, {10, 26000000, 30000000, 28400000, '2', true},
    {6, 48000000, 54000000, 50125000, '2', false},
};
constexpr int kBandCount = int(sizeof kBandSegments / sizeof kBandSegments[0]);

// Index into kBandSegments; -1 for a frequency outside every segment.
int BandIndexOf(long long hz);

// The frequency the radio actually tunes when asked for hz: out-of-range values snap
// to the nearest segment edge; the K2 stops at 30 MHz.
long long SnapToRange(long long hz, bool k2);

// The next band index up (+1) or down (-1) that the model has, wrapping around.
int StepBand(int index, int direction, bool k2);

}  // namespace k3sim
