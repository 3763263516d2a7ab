/*
 * Turns each list record to and from its settings-line form. FromLine splits a line at every "="
 * and ",", where piece 0 is the key, and fills the text fields through SetField. A line with too
 * few pieces gives the default-constructed record. TRadioBand::SetLimits orders the band edges and
 * clamps them, then keeps each mode limit inside them. It then derives the Hz fields from the
 * clamped kHz values.
 */
#include "ListRecords.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "DecimalText.h"
#include "ListFields.h"
#include "TextHelpers.h"

namespace {

// A settings line's key and the values that follow it, split at every "=" and ",".
std::vector<std::string> LineValues(const std::string& line)
{
    return SplitFields(line, "=,");
}

// Low is applied before high, so when low exceeds high the result is high; SetLimits never passes
// such a pair.
int32_t ClampedInto(int32_t value, int32_t low, int32_t high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}

}   // namespace

bool TVFOMemory::ReadText(const std::string& text)
{
    // Only the first comma splits the text: everything after it, trimmed, must be digits to count
    // as the frequency.
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    const std::string modeText = Trim(text.substr(0, comma));
    const std::string frequencyText = Trim(text.substr(comma + 1));
    if (modeText.empty() || !IsAllDigits(frequencyText.c_str()))
        return false;
    // Fields are written only after both checks pass, so a rejected text leaves the record as it
    // was.
    SetField(mode, modeText);
    frequency = DecimalValue(frequencyText);
    return true;
}

std::string TVFOMemory::Text() const
{
    return std::string(mode) + "," + std::to_string(frequency);
}

bool VfoMemoryBefore(const TVFOMemory& a, const TVFOMemory& b)
{
    // Both modes are upper-cased first, so "usb" and "USB" group together and then order by
    // frequency.
    const std::string modeA = UpperCase(a.mode);
    const std::string modeB = UpperCase(b.mode);
    if (modeA != modeB)
        return modeA < modeB;
    return a.frequency < b.frequency;
}

TQuickMemory TQuickMemory::FromLine(const std::string& line)
{
    TQuickMemory memory;
    const std::vector<std::string> values = LineValues(line);
    // "QMEM=03,Conte,14025,14030,CW,2" splits into 7 pieces (the key plus six values); a caption
    // holding a comma adds a piece and shifts every later value.
    if (values.size() < 7)
        return memory;
    SetField(memory.id, values[1]);
    SetField(memory.caption, values[2]);
    memory.vfoAkHz = DecimalValue(values[3]);
    memory.vfoBkHz = DecimalValue(values[4]);
    SetField(memory.modeName, values[5]);
    memory.antenna = DecimalValue(values[6]);
    return memory;
}

std::string TQuickMemory::Line() const
{
    return "QMEM=" + std::string(id) + "," + caption + "," + std::to_string(vfoAkHz) + "," + std::to_string(vfoBkHz) +
           "," + modeName + "," + std::to_string(antenna);
}

std::string TQuickMemory::DisplayText() const
{
    const std::string text = std::string(caption) + " " + std::to_string(vfoAkHz) + " " + std::to_string(vfoBkHz) +
                             " " + modeName + " Ant " + std::to_string(antenna);
    // Fields are joined with single spaces, and the result is cut to 41 characters, not to a word.
    return text.substr(0, 41);
}

bool SameQuickMemoryId(const std::string& a, const std::string& b)
{
    // "03" and "3" are both all digits and both read as 3, so they match; "A1" and "a1" fall to
    // the case-blind comparison.
    if (IsAllDigits(a.c_str()) && IsAllDigits(b.c_str()))
        return DecimalValue(a) == DecimalValue(b);
    return SameText(a, b);
}

char QuickMemoryModeDigit(const std::string& modeName)
{
    for (const TQuickMemoryMode& mode : QuickMemoryModes)
        if (SameText(mode.name, modeName))
            return mode.mdDigit;
    // '3' is CW's entry in QuickMemoryModes.
    return '3';
}

TPrefPower TPrefPower::FromLine(const std::string& line)
{
    TPrefPower power;
    const std::vector<std::string> values = LineValues(line);
    // "PREFPWR=2,CWR,15" gives four pieces: key, antenna, mode, watts.
    if (values.size() < 4)
        return power;
    power.antenna = DecimalValue(values[1]);
    SetField(power.modeName, values[2]);
    power.watts = DecimalValue(values[3]);
    return power;
}

std::string TPrefPower::Line() const
{
    return "PREFPWR=" + std::to_string(antenna) + "," + modeName + "," + std::to_string(watts);
}

bool TPrefPower::SameEntry(int32_t otherAntenna, const std::string& otherMode) const
{
    return antenna == otherAntenna && SameText(modeName, otherMode);
}

TTabStop TTabStop::FromLine(const std::string& line)
{
    TTabStop tabStop;
    const std::vector<std::string> values = LineValues(line);
    if (values.size() < 4)
        return tabStop;
    SetField(tabStop.controlName, values[1]);
    SetField(tabStop.caption, values[2]);
    tabStop.order = DecimalValue(values[3]);
    return tabStop;
}

std::string TTabStop::Line() const
{
    return "TAB=" + std::string(controlName) + "," + caption + "," + std::to_string(order);
}

TTabStop TTabStopDefault::Record() const
{
    TTabStop tabStop;
    SetField(tabStop.controlName, controlName);
    SetField(tabStop.caption, caption);
    tabStop.order = order;
    return tabStop;
}

bool IsTabStopControl(const std::string& controlName)
{
    for (const TTabStopDefault& control : NewFileTabStops)
        if (SameText(control.controlName, controlName))
            return true;
    return false;
}

void TRadioBand::SetLimits(const int32_t (&kHz)[8])
{
    // No band lies below 0 Hz or beyond what a frequency in Hz can hold; edges given the
    // wrong way round still name the same band.
    constexpr int32_t highestkHz = std::numeric_limits<int32_t>::max() / 1000;
    // Edges given as 14350,14000 become low 14000 and high 14350; the ceiling is int32 max / 1000
    // = 2147483 kHz.
    bandLowkHz = ClampedInto(std::min(kHz[0], kHz[1]), 0, highestkHz);
    bandHighkHz = ClampedInto(std::max(kHz[0], kHz[1]), 0, highestkHz);
    // Each mode limit is clamped on its own, so a -1 low reads as the band's low edge; a low above
    // its high stays reversed.
    cwLowkHz = ClampedInto(kHz[2], bandLowkHz, bandHighkHz);
    cwHighkHz = ClampedInto(kHz[3], bandLowkHz, bandHighkHz);
    phoneLowkHz = ClampedInto(kHz[4], bandLowkHz, bandHighkHz);
    phoneHighkHz = ClampedInto(kHz[5], bandLowkHz, bandHighkHz);
    dataLowkHz = ClampedInto(kHz[6], bandLowkHz, bandHighkHz);
    dataHighkHz = ClampedInto(kHz[7], bandLowkHz, bandHighkHz);
    // The Hz fields are computed only after clamping, so they follow the same bounds and order as
    // the kHz fields.
    bandLowHz = KhzToHz(bandLowkHz);
    bandHighHz = KhzToHz(bandHighkHz);
    cwLowHz = KhzToHz(cwLowkHz);
    cwHighHz = KhzToHz(cwHighkHz);
    phoneLowHz = KhzToHz(phoneLowkHz);
    phoneHighHz = KhzToHz(phoneHighkHz);
    dataLowHz = KhzToHz(dataLowkHz);
    dataHighHz = KhzToHz(dataHighkHz);
}
