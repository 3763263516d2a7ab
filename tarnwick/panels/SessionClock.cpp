/*
 * Computes the compact panels' clock text. UTC shows as hours, minutes and seconds. A session
 * countdown shows the time to the nearer session end still ahead, with a colour from how near that
 * end is.
 */
#include "SessionClock.h"

#include <cmath>

namespace tarnwick {

namespace {

constexpr double SecondsPerDay = 24 * 60 * 60;

// Whole seconds, so that "one minute left" is one minute and not a hair more.
int64_t Seconds(double days)
{
    // The argument is a span in days, so 0.5 gives 43200. Rounding to the nearest second means
    // 599.6 seconds counts as 600, which is still yellow.
    return std::llround(days * SecondsPerDay);
}

}   // namespace

std::string UtcClockText(platform::TDateTime nowUtc)
{
    return platform::FormatDateTime("hh:nn:ss", nowUtc);
}

TClockReading SessionCountdown(platform::TDateTime now, platform::TDateTime start, platform::TDateTime endA,
                               platform::TDateTime endB)
{
    const int64_t a = Seconds(endA - now);
    const int64_t b = Seconds(endB - now);
    if (a <= 0 && b <= 0)
        return {"00:00:00", TClockColour::Red};
    // Picks the nearer end that is still ahead. With endA 5 minutes ahead and endB 1 hour ahead, a
    // = 300 and b = 3600, so A is used. With A passed, a ≤ 0 and B is used.
    const bool useA = a > 0 && (b <= 0 || a <= b);
    int64_t left = useA ? a : b;
    // Before the start, now is ignored and the whole span from start to the chosen end is shown.
    if (start > now)
        left = Seconds((useA ? endA : endB) - start);
    // The tests are strict: exactly 600 seconds is yellow and exactly 60 is red.
    const TClockColour colour = left > 10 * 60 ? TClockColour::Normal
                                : left > 60    ? TClockColour::Yellow
                                               : TClockColour::Red;
    // Converted back to days because FormatDateTime takes a date-time value.
    return {platform::FormatDateTime("hh:nn:ss", double(left) / SecondsPerDay), colour};
}

}   // namespace tarnwick
