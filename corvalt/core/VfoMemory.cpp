/*
 * Reads and writes a VFO memory as "mode,frequency" text.
 */
#include "VfoMemory.h"

#include "TextFields.h"

TVFOMemory TVFOMemory::FromText(const std::string& text)
{
    // Runs of commas count as one, so "USB,,14074000" still reads the frequency 14074000.
    const std::vector<std::string> fields = SplitFields(text, ',', true);
    TVFOMemory memory;
    if (!fields.empty())
        memory.Mode = CutText(fields[0], ModeCapacity);
    if (fields.size() > 1)
        memory.Frequency = DecimalValue(fields[1]);
    return memory;
}

std::string TVFOMemory::Text() const
{
    return Mode + "," + std::to_string(Frequency);
}
