/*
 * Turns each message slot's template text into the text sent, by replacing the station, report and
 * name macros. It then loads the expanded texts into the left radio's driver slots by index.
 * SendMessages uses Expanded as it stands, so ExpandMessages must run first.
 */
#include "MessageExpansion.h"

#include <velmora/DateTime.h>

#include <TextHelpers.h>

#include "CorvaltApp.h"

namespace {

std::string Substitute(const std::string& text, char macro, const std::string& value)
{
    // One byte beyond TextCapacity holds the terminator. SubstituteMacro is given TextCapacity as
    // its limit.
    char result[TMessageSlot::TextCapacity + 1];
    SubstituteMacro(text.c_str(), macro, value.c_str(), result, TMessageSlot::TextCapacity);
    return result;
}

}   // namespace

void ExpandMessages(TCorvaltApp& app, const std::string& station, const std::string& report, const std::string& name)
{
    // Replacements happen in the order station, report, name, each on the result of the previous
    // one.
    for (TMessageSlot& slot : app.Messages)
        slot.Expanded =
            Substitute(Substitute(Substitute(slot.Text, StationMacro, station), ReportMacro, report), NameMacro, name);
}

bool SendMessages(TCorvaltApp& app)
{
    // Returns false, sending nothing, when the left radio is not connected.
    if (!app.Radios.IsConnected(TRadioPair::Left))
        return false;
    TRadio& radio = *app.Radios.Radio(TRadioPair::Left);
    for (size_t index = 0; index < app.Messages.size(); ++index) {
        TMessageSlot& slot = app.Messages[index];
        // Expanded is stored in upper case, so the slot keeps the text as sent.
        slot.Expanded = UpperCase(slot.Expanded);
        radio.Call<TDriverEntry::SETMSGATINDEX>(slot.Expanded.c_str(), static_cast<int32_t>(index));
    }
    return true;
}

std::string AutoCqNextText(double nowUtc, int delaySeconds)
{
    // The time is in days, so the delay is divided by 86400.0. For example, 30 s adds 0.000347 of
    // a day, and the real divisor avoids integer division, which would add zero.
    return "Auto CQ: next CQ at " + platform::FormatDateTime("hh:nn:ss", nowUtc + delaySeconds / 86400.0) + " UTC";
}
