#pragma once
// The radio's state by name, for the control interface: "get", "set" and "state".
// Setting a field is the operator changing it at the radio.

#include "SimRadio.h"

#include <string>
#include <string_view>

namespace k3sim {

struct TStateField {
  std::string_view name;
  std::string (*get)(const TSimRadio&);
  // False when the value is not one the radio takes.
  bool (*set)(TSimRadio&, std::string_view value, TChange& change);
};

const TStateField* FindStateField(std::string_view name);

// Every field as name=value, blank-separated; texts with blanks are quoted.
std::string StateText(const TSimRadio& r);

// Mode names as the radio shows them, by MD digit.
struct TModeName {
  char digit;
  std::string_view name;
};
constexpr TModeName kModeNames[] = {
    {'1', "LSB"}, {'2', "USB"},  {'3', "CW"},     {'4', "FM"},
    {'5', "AM"},  {'6', "DATA"}, {'7', "CW-REV"}, {'9', "DATA-REV"},
};

// MD digit of a mode name or digit; 0 when unknown.
char ModeDigit(std::string_view nameOrDigit);

}  // namespace k3sim
