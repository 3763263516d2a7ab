// What an operator types into a frequency box, and what reaches the radio.
#include <gtest/gtest.h>

#include "TypedFrequency.h"

using namespace tarnwick;

namespace {

// A bare number is read by its size: "7" as MHz, "500" and "54000" as kHz, "14030000" as Hz; both
// ends of the 500 kHz to 54 MHz range are accepted.
TEST(TypedFrequency, TakesKilohertzMegahertzTheDottedFormAndHertzAndRefusesTheRest)
{
    struct Case {
        const char* typed;
        // Zero can mark a refusal because every accepted case is at least 500000 Hz.
        int32_t hz;   // 0: refused
        const char* why;
    };
    const Case cases[] = {
        {"14030", 14030000, "kHz, as the log row shows it"},
        {"14030.5", 14030500, "kHz with a fraction"},
        {" 7030.125 ", 7030125, "blanks around are ignored"},
        {"14.030", 14030000, "MHz"},
        {"14.0305", 14030500, "MHz to the hertz"},
        {"7", 7000000, "whole MHz"},
        {"14.030.000", 14030000, "the dotted form the boxes show"},
        {"1.810.000", 1810000, "the dotted form below 10 MHz"},
        {"14030000", 14030000, "whole hertz"},
        {"500", 500000, "the lowest the radio tunes"},
        {"54000", 54000000, "the highest"},
        {"54000.001", 0, "above the highest"},
        {"137", 0, "below the lowest"},
        {"14030x", 0, "a letter"},
        {"", 0, "nothing typed"},
        {"14.03.000", 0, "the dotted form needs three kHz digits"},
        {"14.030.00", 0, "and three Hz digits"},
        {"1.2.3.4", 0, "too many points"},
        {"14030.5000", 0, "kHz finer than a hertz"},
        {"14.", 0, "a point with nothing after it"},
        {".5", 0, "nothing before the point"},
        {"-14030", 0, "a sign"},
        {"140300.5", 0, "hertz with a fraction"},
        {"9999999999", 0, "beyond 32 bits"},
    };
    // Each case is checked for whether it is accepted and, when it is, for the hertz it gives.
    for (const Case& c : cases) {
        // Reset for each case, though a refused case never has its output checked, so what a
        // refusal leaves in hz is not pinned.
        int32_t hz = 0;
        // The return value must be true exactly when the case expects a nonzero frequency.
        EXPECT_EQ(ReadTypedFrequency(c.typed, hz), c.hz != 0) << c.typed << ": " << c.why;
        if (c.hz != 0) {
            EXPECT_EQ(hz, c.hz) << c.typed << ": " << c.why;
        }
    }
}

// The message must quote the typed text without its surrounding blanks and name every accepted
// form and the tunable range.
TEST(TypedFrequency, TheRefusalNamesTheTextAndTheFormsTheBoxesTake)
{
    // " 14030x " is passed with blanks, so the quoted "14030x" shows the text is trimmed before it
    // is quoted.
    const std::string why = TypedFrequencyRefusal(" 14030x ");
    // Each part is looked for anywhere in the message, so their order and the wording around them
    // are free.
    for (const char* part : {"\"14030x\"", "kHz (14030 or 14030.5)", "MHz (14.030)", "14.030.000", "0.5 to 54 MHz"})
        EXPECT_NE(why.find(part), std::string::npos) << part << " in " << why;
}

}   // namespace
