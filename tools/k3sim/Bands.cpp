/*
 * Maps frequencies onto the segment table: which band a frequency is in, where an out-of-range
 * request lands, and which band BAND up/down reaches.
 */
#include "Bands.h"

namespace k3sim {

int BandIndexOf(long long hz)
{
  for (int i = 0; i < kBandCount; ++i)
    if (hz >= kBandSegments[i].lowHz && hz <= kBandSegments[i].highHz)
      return i;
  return -1;
}

long long SnapToRange(long long hz, bool k2)
{
  const long long lowest = kBandSegments[0].lowHz;
  const long long gapLow = kBandSegments[kBandCount - 2].highHz;  // 30 MHz
  const long long gapHigh = kBandSegments[kBandCount - 1].lowHz;  // 48 MHz
  const long long highest = k2 ? gapLow : kBandSegments[kBandCount - 1].highHz;
  if (hz < lowest)
    return lowest;
  if (hz > highest)
    return highest;
  if (hz > gapLow && hz < gapHigh)
    return (hz - gapLow <= gapHigh - hz) ? gapLow : gapHigh;
  return hz;
}

int StepBand(int index, int direction, bool k2)
{
  int i = index < 0 ? 0 : index;
  for (int n = 0; n < kBandCount; ++n) {
    // Adding kBandCount keeps the modulo non-negative when stepping down from index 0.
    i = (i + direction + kBandCount) % kBandCount;
    if (!k2 || kBandSegments[i].onK2)
      return i;
  }
  return i;
}

}  // namespace k3sim
