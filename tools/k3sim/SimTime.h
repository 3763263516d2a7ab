#pragma once
// Monotonic microseconds: every time stamp the simulator logs or schedules.

#include <cstdint>
#include <ctime>
#include <limits>

namespace k3sim {

using TMicros = std::int64_t;

constexpr TMicros kNever = std::numeric_limits<TMicros>::max();

inline TMicros NowMicros()
{
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return TMicros(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

inline TMicros Millis(TMicros ms)
{
  return ms * 1000;
}

}  // namespace k3sim
