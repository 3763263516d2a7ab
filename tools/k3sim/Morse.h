#pragma once
// Morse timing of the radio's keyer, in dot units (PARIS: 50 units a word).

#include <string_view>

namespace k3sim {

struct TMorseChar {
  char c;
  std::string_view code;
};

// The K3 keys its prosigns from single characters: ( KN, + AR, = BT, % AS, * SK, ! VE.
constexpr TMorseChar kMorseTable[] = {
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},       {'F', "..-."},
    {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},   {'K', "-.-"},     {'L', ".-.."},
    {'M', "--"},     {'N', "-."},     {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},    {'R', ".-."},
    {'S', "..."},    {'T', "-"},      {'U', "..-"},    {'V', "...-"},   {'W', ".--"},     {'X', "-..-"},
    {'Y', "-.--"},   {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"},   {'3', "...--"},
    {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},   {'9', "----."},
    {'/', "-..-."},  {'?', "..--.."}, {'.', ".-.-.-"}, {',', "--..--"}, {'\'', ".----."}, {'"', ".-..-."},
    {'-', "-....-"}, {':', "---..."}, {')', "-.--.-"}, {'(', "-.--."},  {'+', ".-.-."},   {'=', "-...-"},
    {'%', ".-..."},  {'*', "...-.-"}, {'!', "...-."},
};

// Units the character occupies on the air, including the gap that follows it;
// a blank is the rest of a word gap (7 units, 3 of which follow every character).
// Characters the keyer cannot send take no time.
int MorseUnits(char c);

// Length of one dot unit at a keyer speed, in microseconds.
inline long long DotMicros(int wpm)
{
  return 1200000LL / (wpm > 0 ? wpm : 1);
}

}  // namespace k3sim
