// A frequency as an operator types it into a panel's box: in kHz as the log row shows it
// (14030, 14030.5), in MHz (14.030), in the radio's dotted form (14.030.000) or in whole
// hertz (14030000). The size of the number tells the unit: below 100 it is MHz, below
// 100000 kHz, above that Hz.
#pragma once
#include <cstdint>
#include <string>

namespace tarnwick {

// What a typed frequency may be: the K3 tunes from 0.5 MHz, and the driver sends nothing above 54 MHz.
constexpr int32_t LowestTypedFrequencyHz = 500000;
constexpr int32_t HighestTypedFrequencyHz = 54000000;

// False for a text that is none of the forms or lies outside the radio's range.
bool ReadTypedFrequency(const std::string& text, int32_t& frequencyHz);
// Why the text was refused, with the forms the boxes take.
std::string TypedFrequencyRefusal(const std::string& text);

}   // namespace tarnwick
