#pragma once
// What the radio's two displays show, and how DS encodes the main one.

#include "SimRadio.h"

#include <string>

namespace k3sim {

// Frequency as the displays show it: "14.060.00" (10 Hz), "14.060.000" with FINE.
std::string FrequencyText(long long hz, bool fine);

// The main (VFO A) display: frequency, SWR reading while tuning, menu value in a menu.
std::string MainDisplayText(const TSimRadio& r);

// The VFO B display: frequency, menu name, alternate display or scrolled characters.
std::string VfoBDisplayText(const TSimRadio& r);

// Eight DS character bytes from display text: a "." lights the point of the character
// after it, text is right-aligned, blanks and the letters the display cannot form are
// sent as the radio's substitutes.
std::string DisplayCells(const std::string& text);

// DS icon bytes.
unsigned char DisplayIconByte(const TSimRadio& r);
unsigned char DisplayFlashByte(const TSimRadio& r);

}  // namespace k3sim
