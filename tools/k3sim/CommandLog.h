#pragma once
// The command log: one line per event, "<seconds> <kind> <text>", seconds since start
// with microseconds. Kinds: cmd (a command received, exact bytes), rsp (a reply queued,
// at the time its first byte goes out), key (a character the keyer starts sending),
// key-stop / key-overflow (characters dropped), ctl (a control command), note.
// Bytes outside printable ASCII and "\" are written as \xNN.

#include "SimTime.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace k3sim {

std::string EscapeBytes(std::string_view bytes);

class TCommandLog {
 public:
  explicit TCommandLog(TMicros start) : start_(start) { }
  ~TCommandLog();
  TCommandLog(const TCommandLog&) = delete;
  TCommandLog& operator=(const TCommandLog&) = delete;

  bool OpenFile(const std::string& path, std::string& error);
  // Every line also goes to this listener (the control clients that asked for it).
  void SetListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

  void Write(TMicros at, std::string_view kind, std::string_view text);

 private:
  TMicros start_;
  std::FILE* file_ = nullptr;
  std::function<void(const std::string&)> listener_;
};

}  // namespace k3sim
