/*
 * Turns what the driver reports into the short FREQ, POWER and MODE texts of the log line, each
 * within its field's capacity.
 */
#include "RadioTexts.h"

#include <TextHelpers.h>

#include "TextFields.h"

std::string FrequencyText(int32_t frequencyHz, size_t capacity)
{
    if (frequencyHz > 999999999)
        return CutText("Too large", capacity);
    // Integer division rounds toward zero, so 14074999 Hz gives "14074" before the cut to
    // capacity.
    return CutText(std::to_string(frequencyHz / 1000), capacity);
}

std::string PowerText(int32_t power)
{
    return power >= 1000 ? "Too large" : std::to_string(power);
}

std::string ModeText(const std::vector<std::string>& modeNames, int32_t modeIndex)
{
    const bool known = modeIndex >= 0 && static_cast<size_t>(modeIndex) < modeNames.size();
    // An index outside the list gives "None". The name is cut to four characters before it is
    // matched, and a name with no class is returned as cut.
    const std::string name = CutText(known ? modeNames[modeIndex] : "None", ModeNameCapacity);
    for (const TModeClass& mode : ModeClasses)
        if (SameText(name, mode.ModeName))
            return mode.LogMode;
    return name;
}
