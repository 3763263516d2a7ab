/*
 * Formats and parses the fixed-width decimal fields of CAT text.
 */
#include "CatText.h"

namespace k3sim {

std::string Digits(long long v, int width)
{
  std::string s(std::size_t(width), '0');
  if (v < 0)
    v = -v;
  // The loop stops when the width runs out, so 1234 at width 3 gives "234". The sign was already
  // dropped above.
  for (int i = width - 1; i >= 0 && v > 0; --i, v /= 10)
    s[std::size_t(i)] = char('0' + v % 10);
  return s;
}

bool ParseDigits(std::string_view s, int width, long long& value)
{
  // Input is capped at 18 digits, which always fit in a long long.
  if (s.empty() || (width > 0 && int(s.size()) != width) || s.size() > 18)
    return false;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

}  // namespace k3sim
