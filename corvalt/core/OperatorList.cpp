#include "OperatorList.h"

#include <velmora/Files.h>

#include <TextHelpers.h>

#include "TextFields.h"

bool TOperatorList::Read(const std::string& path)
{
    std::vector<std::string> lines;
    if (!NamedFileExists(path) || !platform::ReadAllLines(path, lines))
        return false;
    for (const std::string& line : lines)
        AddLine(line);
    return true;
}

void TOperatorList::AddLine(const std::string& line)
{
    const std::vector<std::string> fields = SplitFields(line, ',', true);
    if (fields.size() != 2 && fields.size() != 4)
        return;
    // Hand-edited files carry blanks after the commas; a call or name with them would
    // never match or would show with a blank in the log.
    const std::string callSign = CutText(Trim(fields[0]), TOperator::CallSignCapacity);
    if (callSign.empty())
        return;
    TOperator* entry = nullptr;
    for (TOperator& known : Operators)
        if (SameText(known.CallSign, callSign)) {
            entry = &known;
            break;
        }
    if (!entry) {
        Operators.push_back(TOperator{callSign, "", 0, 0});
        entry = &Operators.back();
    }
    entry->Name = CutText(Trim(fields[1]), TOperator::NameCapacity);
    if (fields.size() == 4) {
        const std::string club = Trim(fields[3]);
        if (SameText(club, "FOC"))
            entry->FocNumber = DecimalValue(fields[2]);
        else if (SameText(club, "CWOP"))
            entry->CwopsNumber = DecimalValue(fields[2]);
    }
}

std::string TOperatorList::LookUp(const std::string& callSign, bool showFoc, bool showCwops, size_t capacity) const
{
    for (const TOperator& known : Operators) {
        if (!SameText(known.CallSign, callSign))
            continue;
        const bool foc = showFoc && known.FocNumber > 0;
        const bool cwops = showCwops && known.CwopsNumber > 0;
        const char* suffix = foc && cwops ? ",FOC+CWOP" : foc ? ",FOC" : cwops ? ",CWOP" : ",N/A";
        return CutText(known.Name + suffix, capacity);
    }
    return CutText("N/A,N/A", capacity);
}
