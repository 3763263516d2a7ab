/*
 * Finds the placeholder call in the template's message lines and puts the operator's call in its
 * place. Both TemplateSignsAsPlaceholder and TemplateWithOwnCall use FindPlaceholder, which
 * matches the placeholder only as a whole word. TemplateWantsOwnCall asks the first;
 * PutOwnCallIntoTemplate rewrites the file with the second and reads the template again.
 */
#include "OwnCall.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <TextHelpers.h>

#include "CorvaltApp.h"
#include "TextFields.h"

#include <velmora/Files.h>
#include <velmora/Messages.h>

namespace {

bool IsMessageLine(const std::string& line)
{
    return line.starts_with("MSG=");
}

bool WordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Where the placeholder stands as a word of the line from the position on; npos when nowhere.
size_t FindPlaceholder(const std::string& line, size_t from)
{
    const size_t length = std::strlen(PlaceholderCall);
    for (size_t at = line.find(PlaceholderCall, from); at != std::string::npos;
         at = line.find(PlaceholderCall, at + 1)) {
        const bool startsWord = at == 0 || !WordCharacter(line[at - 1]);
        // Only letters and digits join a word: in "DE N0CALL/P" the "/" ends it, while "XN0CALL"
        // does not match.
        const bool endsWord = at + length == line.size() || !WordCharacter(line[at + length]);
        if (startsWord && endsWord)
            return at;
    }
    return std::string::npos;
}

}   // namespace

bool TemplateSignsAsPlaceholder(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return IsMessageLine(line) && FindPlaceholder(line, 0) != std::string::npos;
    });
}

std::vector<std::string> TemplateWithOwnCall(std::vector<std::string> lines, const std::string& call)
{
    for (std::string& line : lines) {
        if (!IsMessageLine(line))
            continue;
        for (size_t at = FindPlaceholder(line, 0); at != std::string::npos;
             at = FindPlaceholder(line, at + call.size()))
            line.replace(at, std::strlen(PlaceholderCall), call);
    }
    return lines;
}

std::string OwnCallFromText(const std::string& text)
{
    std::string call;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            call += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Blanks are removed anywhere, not only at the ends: "k1 abc" becomes "K1ABC".
    return IsCallSign(call.c_str()) ? call : "";
}

bool TCorvaltApp::TemplateWantsOwnCall() const
{
    std::vector<std::string> lines;
    return NamedFileExists(Paths.MessageTemplateFile) && platform::ReadAllLines(Paths.MessageTemplateFile, lines) &&
           TemplateSignsAsPlaceholder(lines);
}

bool TCorvaltApp::PutOwnCallIntoTemplate(const std::string& call)
{
    const std::string path = platform::FindFileIgnoringCase(Paths.MessageTemplateFile);
    std::vector<std::string> lines;
    // If reading or writing fails, the template is not read again.
    if (!platform::ReadAllLines(path, lines) || !platform::ReplaceFileLines(path, TemplateWithOwnCall(lines, call))) {
        platform::ShowMessage("Could not write the message template file " + path);
        return false;
    }
    ReadMessageTemplate();
    return true;
}
