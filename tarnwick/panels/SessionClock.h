// The clock of the compact panels: UTC, or the time left in a contest session, coloured
// so the operator sees the end coming.
#pragma once
#include <string>

#include <velmora/DateTime.h>

namespace tarnwick {

enum class TClockColour { Normal, Yellow, Red };

struct TClockReading {
    std::string text;   // "hh:nn:ss"
    TClockColour colour;
};

std::string UtcClockText(platform::TDateTime nowUtc);

// The nearer of the two session ends still ahead; before the session starts, the whole
// period up to that end. Yellow inside the last 10 minutes, red inside the last minute
// and once both ends have passed.
TClockReading SessionCountdown(platform::TDateTime nowUtc, platform::TDateTime start, platform::TDateTime endA,
                               platform::TDateTime endB);

}   // namespace tarnwick
