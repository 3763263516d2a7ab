/*
 * Reads the menu list and the help file line by line. A menu line is split into its non-empty
 * comma fields and is kept when its third field matches the asked type; its id, name and default
 * then go into the three lists at the same index.
 */
#include "K3MenuFile.h"

#include <velmora/Files.h>

#include "KeyValueLines.h"
#include "TextHelpers.h"

namespace tarnwick {

namespace {

// Empty fields are skipped, so a missing field shifts the later ones, as the radio's
// original list reader did.
std::vector<std::string> NonEmptyFields(const std::string& line, size_t limit)
{
    std::vector<std::string> fields;
    size_t start = 0;
    // Stops after limit kept fields; e.g. "A01,,CW,9" gives "A01", "CW", "9", so the type check
    // sees "9".
    while (start <= line.size() && fields.size() < limit) {
        size_t comma = line.find(',', start);
        std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!field.empty())
            fields.push_back(field);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

std::string Field(const std::vector<std::string>& fields, size_t index)
{
    // A missing field, such as the default on a three-field line, reads as a single space.
    return index < fields.size() ? fields[index] : std::string(" ");
}

std::string TrimRight(std::string text)
{
    // Trailing carriage returns go too, so a file with CRLF line endings gives the same default
    // values.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    return text;
}

}   // namespace

TMenuEntries ReadMenuEntries(const std::string& menuFile, const std::string& menuType)
{
    TMenuEntries entries;
    std::vector<std::string> lines;
    if (!platform::ReadAllLines(menuFile, lines))
        return entries;
    // Only the first 30 characters of the asked type are compared.
    std::string type = menuType.substr(0, 30);
    for (const std::string& line : lines) {
        std::vector<std::string> fields = NonEmptyFields(TrimRight(line), 4);
        if (fields.size() < 3 || !SameText(fields[2], type))
            continue;
        entries.ids.push_back(Field(fields, 0));
        entries.names.push_back(Field(fields, 1));
        entries.defaults.push_back(Field(fields, 3));
    }
    return entries;
}

std::string MenuHelpText(const std::string& helpFile, const std::string& name, const std::string& defaultValue)
{
    // The name is cut to ten characters both in the text and as the help key; an unreadable file
    // or a missing key leaves only the name and the default.
    std::string text = name.substr(0, 10) + "(Default=" + defaultValue.substr(0, 20) + ") ";
    std::vector<std::string> lines;
    std::string help;
    if (platform::ReadAllLines(helpFile, lines) && FindKeyValue(lines, name.substr(0, 10), help))
        text += help;
    return text;
}

}   // namespace tarnwick
