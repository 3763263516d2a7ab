/*
 * Reads the RADIO entries of a devices file into a sorted list. For each model it answers with the
 * driver library name and the seven-field settings text that the connect passes to the driver. The
 * pair reads the same file into its left and right halves.
 */
#include "RadioStartup.h"

#include <algorithm>

#include <velmora/Files.h>
#include <velmora/Messages.h>

#include <KeyValueLines.h>
#include <TextHelpers.h>

#include "TextFields.h"

bool TRadioStartup::ReadDevicesFile(const std::string& path)
{
    std::vector<std::string> lines;
    if (!NamedFileExists(path) || !platform::ReadAllLines(path, lines)) {
        platform::ShowMessage("Could not open the radios file");
        return false;
    }
    // The old list is cleared only after the file was read, so a failed read keeps it.
    Entries.clear();
    std::string key, value;
    for (const std::string& line : lines)
        if (SplitKeyValue(line, key, value) && SameText(key, "RADIO"))
            Entries.push_back(value);
    // The sort is stable, so entries that are equal apart from case keep their file order.
    std::stable_sort(Entries.begin(), Entries.end(),
                     [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
    return true;
}

const std::string* TRadioStartup::FindEntry(const std::string& model) const
{
    const std::string wanted = CutText(model, ModelCapacity);
    for (const std::string& entry : Entries)
        if (entry.find(wanted) != std::string::npos)
            return &entry;
    return nullptr;
}

std::optional<std::string> TRadioStartup::FindLibrary(const std::string& model) const
{
    const std::string* entry = FindEntry(model);
    if (!entry)
        return std::nullopt;
    const std::vector<std::string> fields = SplitFields(*entry, ',', true);
    if (fields.size() < 2)
        return std::nullopt;
    return LibraryFileName(fields[1]);
}

std::optional<std::string> TRadioStartup::BuildRadioData(const std::string& model, const std::string& baud) const
{
    const std::string* entry = FindEntry(model);
    if (!entry)
        return std::nullopt;
    std::vector<std::string> fields = SplitFields(*entry, ',', true);
    if (fields.size() < 7)
        return std::nullopt;
    // A baud other than DEFAULT (in any case) replaces the third field; fields past the seventh
    // are dropped.
    if (!SameText(baud, "DEFAULT"))
        fields[2] = baud;
    std::string data;
    for (size_t i = 0; i < 7; ++i) {
        if (i > 0)
            data += ',';
        data += fields[i];
    }
    return CutText(data, SettingsCapacity);
}

bool TRadioPairStartup::ReadDevicesFile(const std::string& path)
{
    // Both halves are read even when the first fails.
    const bool left = Left.ReadDevicesFile(path);
    const bool right = Right.ReadDevicesFile(path);
    return left && right;
}

// The check ignores case and looks anywhere in the name: "Tarnwick" becomes "Tarnwick.dll".
std::string LibraryFileName(const std::string& name)
{
    // "Tarnwick.DLL" names the same file as "Tarnwick.dll"; doubling the extension would
    // point at a file that does not exist.
    return UpperCase(name).find(".DLL") == std::string::npos ? name + ".dll" : name;
}
