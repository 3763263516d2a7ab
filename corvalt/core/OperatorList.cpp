/*
 * Builds the known operators from the names history and answers lookups by call sign. Read passes
 * each line to AddLine, which keeps the records in a vector and indexes them by upper-case call.
 * Find can therefore match a call typed in any case, and LookUp formats the name with a club
 * suffix.
 */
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
    // Any other count, such as "call,name,number" without a club, leaves the list as it was.
    if (fields.size() != 2 && fields.size() != 4)
        return;
    // Hand-edited files carry blanks after the commas; a call or name with them would
    // never match or would show with a blank in the log.
    const std::string callSign = CutText(Trim(fields[0]), TOperator::CallSignCapacity);
    if (callSign.empty())
        return;
    // try_emplace stores the next vector position only for a new call; for a known call, position
    // points at its record, which the lines below update in place.
    const auto [position, added] = index.try_emplace(UpperCase(callSign), operators.size());
    if (added)
        operators.push_back(TOperator{callSign, "", 0, 0});
    TOperator* entry = &operators[position->second];
    entry->Name = CutText(Trim(fields[1]), TOperator::NameCapacity);
    if (fields.size() == 4) {
        const std::string club = Trim(fields[3]);
        // A club other than FOC or CWOP leaves both numbers as they were.
        if (SameText(club, "FOC"))
            entry->FocNumber = DecimalValue(fields[2]);
        else if (SameText(club, "CWOP"))
            entry->CwopsNumber = DecimalValue(fields[2]);
    }
}

const TOperator* TOperatorList::Find(const std::string& callSign) const
{
    const auto found = index.find(UpperCase(callSign));
    return found == index.end() ? nullptr : &operators[found->second];
}

std::string TOperatorList::LookUp(const std::string& callSign, bool showFoc, bool showCwops, size_t capacity) const
{
    const TOperator* known = Find(callSign);
    if (!known)
        return CutText("N/A,N/A", capacity);
    // A number of 0 means no membership: with both shown, FocNumber 0 and CwopsNumber 123 give
    // "Name,CWOP".
    const bool foc = showFoc && known->FocNumber > 0;
    const bool cwops = showCwops && known->CwopsNumber > 0;
    const char* suffix = foc && cwops ? ",FOC+CWOP" : foc ? ",FOC" : cwops ? ",CWOP" : ",N/A";
    return CutText(known->Name + suffix, capacity);
}
