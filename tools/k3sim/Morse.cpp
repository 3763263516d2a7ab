/*
 * Works out a character's keyed length in dot units from kMorseTable.
 */
#include "Morse.h"

#include <cctype>

namespace k3sim {

int MorseUnits(char c)
{
  if (c == ' ')
    return 4;
  const char up = char(std::toupper(static_cast<unsigned char>(c)));
  for (const TMorseChar& m : kMorseTable) {
    if (m.c != up)
      continue;
    int units = 0;
    for (char e : m.code)
      units += (e == '.' ? 1 : 3) + 1;
    // For 'A' (.-) the sum is 2 + 4 = 6; dropping the last element gap and adding the 3-unit
    // letter gap gives 8.
    return units - 1 + 3;
  }
  return 0;
}

}  // namespace k3sim
