#pragma once
// The radio's CW transmit buffer: KY text waits here and leaves at the keyer speed.
// Time is virtual: each character starts where the previous one ended (or when it
// arrived at an idle keyer), so the logged times are exact whatever the host's load.

#include "SimTime.h"

#include <deque>
#include <functional>
#include <string>

namespace k3sim {

class TKeyer {
 public:
  explicit TKeyer(int capacity = 80) : capacity_(capacity) { }

  void SetCapacity(int capacity) { capacity_ = capacity; }
  int Capacity() const { return capacity_; }

  // Queues text; returns how many characters did not fit.
  int Add(const std::string& text, TMicros now);

  // Empties the buffer and cuts the character on the air; returns how many were dropped.
  int Clear(TMicros now);

  // Starts every character whose turn has come; onKey gets its start time.
  void Advance(TMicros now, int wpm, const std::function<void(TMicros, char)>& onKey);

  // When Advance has work next, or kNever.
  TMicros NextEventTime() const;

  // Characters not yet fully sent, the one on the air included.
  int Pending(TMicros now) const;
  int Queued() const { return int(queue_.size()); }
  bool Busy(TMicros now) const { return Pending(now) > 0; }
  // When the character on the air (with its trailing gap) ends.
  TMicros LineFreeAt() const { return lineFreeAt_; }

 private:
  struct TEntry {
    char c;
    TMicros queuedAt;
  };
  int capacity_;
  std::deque<TEntry> queue_;
  TMicros lineFreeAt_ = 0;
};

}  // namespace k3sim
