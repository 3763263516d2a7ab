/*
 * Reads the calls in the names history, marks a typed call new or dupe against them, and turns the
 * editor's new rows into "call,name" lines appended to the file. CallStatus binary-searches the
 * list ReadKnownCalls returns, so that list must be passed in unchanged. PassesCheck is the one
 * test that reading, status and writing all apply.
 */
#include "NamesEditing.h"

#include <algorithm>

#include <velmora/Files.h>

#include <TextHelpers.h>

#include "TextFields.h"

namespace {

bool PassesCheck(const std::string& call)
{
    // A comma would split the names file's line in the wrong place.
    const std::string trimmed = Trim(call);
    return trimmed.find(',') == std::string::npos && IsCallSign(trimmed.c_str());
}

}   // namespace

std::vector<std::string> ReadKnownCalls(const std::string& path)
{
    std::vector<std::string> lines;
    std::vector<std::string> calls;
    // A missing or unreadable file gives an empty list, so every call that passes the check reads
    // as new.
    if (!NamedFileExists(path) || !platform::ReadAllLines(platform::FindFileIgnoringCase(path), lines))
        return calls;
    for (const std::string& line : lines) {
        const std::string call = Trim(line.substr(0, line.find(',')));
        if (PassesCheck(call))
            calls.push_back(UpperCase(call));
    }
    // CallStatus's binary_search needs this order, and unique can only drop repeats that sorting
    // has made adjacent.
    std::sort(calls.begin(), calls.end());
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    return calls;
}

std::string CallStatus(const std::string& call, const std::vector<std::string>& knownCalls)
{
    if (!PassesCheck(call))
        return "";
    return std::binary_search(knownCalls.begin(), knownCalls.end(), UpperCase(Trim(call))) ? DupeCallStatus
                                                                                           : NewCallStatus;
}

std::vector<std::string> NewNameLines(const std::vector<TNameEntry>& entries)
{
    std::vector<std::string> lines;
    std::vector<std::string> taken;
    for (const TNameEntry& entry : entries) {
        const std::string call = UpperCase(Trim(entry.Call));
        if (entry.Status != NewCallStatus || !PassesCheck(call) || entry.Name.size() < 2)
            continue;
        // The call was trimmed and upper-cased above, so a later row for "k1abc " is skipped after
        // "K1ABC"; the first row for a call wins.
        if (std::find(taken.begin(), taken.end(), call) != taken.end())
            continue;
        taken.push_back(call);
        std::string name = entry.Name;
        std::replace(name.begin(), name.end(), ',', ' ');
        lines.push_back(Trim(entry.Call) + "," + name);
    }
    return lines;
}

bool AppendNameLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // Nothing to append counts as success and leaves the file untouched.
    return text.empty() || platform::AppendDurable(platform::FindFileIgnoringCase(path), text);
}
