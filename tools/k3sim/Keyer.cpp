/*
 * Releases queued CW characters in virtual time. Each character starts at the later of its arrival
 * and lineFreeAt_, and Advance moves lineFreeAt_ forward by its Morse length.
 */
#include "Keyer.h"

#include "Morse.h"

#include <algorithm>

namespace k3sim {

int TKeyer::Add(const std::string& text, TMicros now)
{
  int dropped = 0;
  for (char c : text) {
    // Characters past the capacity are counted, not queued; earlier characters of the same text
    // still go in.
    if (int(queue_.size()) >= capacity_) {
      ++dropped;
      continue;
    }
    queue_.push_back({c, now});
  }
  return dropped;
}

int TKeyer::Clear(TMicros now)
{
  const int dropped = Pending(now);
  queue_.clear();
  // Pulling lineFreeAt_ back to now cuts the character on the air, so Pending drops to zero.
  lineFreeAt_ = std::min(lineFreeAt_, now);
  return dropped;
}

void TKeyer::Advance(TMicros now, int wpm, const std::function<void(TMicros, char)>& onKey)
{
  while (!queue_.empty()) {
    const TMicros start = std::max(lineFreeAt_, queue_.front().queuedAt);
    if (start > now)
      return;
    const char c = queue_.front().c;
    queue_.pop_front();
    lineFreeAt_ = start + MorseUnits(c) * DotMicros(wpm);
    onKey(start, c);
  }
}

TMicros TKeyer::NextEventTime() const
{
  if (queue_.empty())
    return kNever;
  return std::max(lineFreeAt_, queue_.front().queuedAt);
}

int TKeyer::Pending(TMicros now) const
{
  return int(queue_.size()) + (now < lineFreeAt_ ? 1 : 0);
}

}  // namespace k3sim
