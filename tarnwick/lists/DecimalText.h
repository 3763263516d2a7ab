// Numbers in the driver's settings and band-limit lines. The engine uses DecimalValue
// wherever an operator's text becomes a number: a value without digits reads as 0.
#pragma once
#include <cstdint>
#include <string>

// Leading blanks, an optional sign, then the leading digits; 0 when there are none.
// Values beyond the 32-bit range saturate.
int32_t DecimalValue(const std::string& text);
// kHz to Hz, saturating instead of overflowing for edges no band has.
int32_t KhzToHz(int32_t khz);
