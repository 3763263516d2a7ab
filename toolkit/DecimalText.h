// Numbers in settings, band-limit and data lines: one reading for the operator's program
// and the driver, so both see the same number in the same line.
#pragma once
#include <cstdint>
#include <string>

// The usual decimal reading: leading white space (blanks, tabs), an optional sign, then the
// leading digits; 0 when there are none. Values beyond 32 bits stop at the 32-bit limits.
int32_t DecimalValue(const std::string& text);
// Strict reading: the whole text must be an optional sign and digits within 32 bits.
bool ParseDecimal(const std::string& text, int32_t& value);
// kHz to Hz, saturating instead of overflowing for edges no band has.
int32_t KhzToHz(int32_t khz);
