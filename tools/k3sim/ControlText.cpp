/*
 * Cuts control command lines into blank-separated words and turns single words into numbers or
 * on/off switches, working on string_view slices of the caller's line without copying.
 */
#include "ControlText.h"

#include <charconv>

namespace k3sim {

std::string_view Trim(std::string_view s)
{
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

std::string_view Word(std::string_view& rest)
{
  rest = Trim(rest);
  const std::size_t end = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, end);
  // When no blank follows, the whole remainder was the word and rest becomes empty; "  band 14 "
  // yields "band" with rest "14".
  rest = end == std::string_view::npos ? std::string_view() : Trim(rest.substr(end));
  return word;
}

bool ParseSigned(std::string_view s, long long& out)
{
  if (!s.empty() && s.front() == '+')
    s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars takes a leading '-' but not '+', hence the strip above; an empty string or trailing
  // text such as "12x" fails.
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool ParseOnOff(std::string_view s, bool& on)
{
  // on is written even for invalid text (it ends up false), so callers must check the return value
  // before using it.
  on = s == "on" || s == "1";
  return on || s == "off" || s == "0";
}

}  // namespace k3sim
