/*
 * Turns the stop-bit and parity texts of dialogs and settings files into the codes TCommPort
 * stores.
 */
#include "LineSettingTexts.h"

#include "TextHelpers.h"

namespace {

struct TParityName {
    const char* name;
    uint8_t code;
};

constexpr TParityName ParityNames[] = {{"MARK", 3}, {"NONE", 0}, {"ODD", 1}, {"SPACE", 4}};
constexpr uint8_t EvenParity = 2;

}   // namespace

uint8_t StopBitsCodeOf(const std::string& text)
{
    // Exact match only: "2.0" or " 2" give one stop bit.
    return text == "1.5" ? 1 : text == "2" ? 2 : 0;
}

uint8_t ParityCodeOf(const std::string& text)
{
    for (const TParityName& parity : ParityNames)
        if (SameText(text, parity.name))
            return parity.code;
    // Any unmatched text, the empty one included, means even parity.
    return EvenParity;
}
