/*
 * Writes the command log. Each Write stamps its text with the time since start_, escapes it, and
 * sends the line to the file and to the listener, either of which may be absent.
 */
#include "CommandLog.h"

#include <cerrno>
#include <cstring>

namespace k3sim {

std::string EscapeBytes(std::string_view bytes)
{
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // Control bytes, bytes from 0x7F up, and the backslash itself become \xNN. A carriage return
    // is therefore written \x0D, and a logged line never spans two lines.
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}

TCommandLog::~TCommandLog()
{
  if (file_)
    std::fclose(file_);
}

bool TCommandLog::OpenFile(const std::string& path, std::string& error)
{
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot open log " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void TCommandLog::Write(TMicros at, std::string_view kind, std::string_view text)
{
  char stamp[32];
  // Times before start_ are logged as 0; 1500000 microseconds print as 1.500000.
  const TMicros t = at > start_ ? at - start_ : 0;
  std::snprintf(stamp, sizeof stamp, "%lld.%06lld", static_cast<long long>(t / 1000000),
                static_cast<long long>(t % 1000000));
  std::string line = std::string(stamp) + " " + std::string(kind) + " " + EscapeBytes(text);
  if (file_) {
    std::fprintf(file_, "%s\n", line.c_str());
    // Flushing after every line lets the file be followed while the simulator runs.
    std::fflush(file_);
  }
  if (listener_)
    listener_(line);
}

}  // namespace k3sim
