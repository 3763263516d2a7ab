/*
 * Turns one line of Hamlib's rigctld text protocol into a TRigRequest and formats the answer back.
 * ParseRigLine trims the line, reads an optional punctuation prefix that asks for the extended
 * answer, then a one-character name or a backslash long name found in RigCommands, then its
 * arguments. The separator and spec set at parse steer FormatRigAnswer, which writes plain values,
 * a bare "RPRT n" line, or the extended form that echoes the command and its arguments.
 */
#include "HamlibProtocol.h"

namespace tarnwick::netshare {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsPunctuation(char c)
{
    // The ASCII punctuation marks, from '!' to '~' without digits and letters.
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// Skips leading blanks and returns the next word, leaving text just after it; at the end of the
// text it returns an empty word.
std::string_view NextWord(std::string_view& text)
{
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    std::string_view word = text.substr(start, end - start);
    text.remove_prefix(end);
    return word;
}

const TRigCommandSpec* FindCommand(std::string_view name, bool longName)
{
    for (const TRigCommandSpec& spec : RigCommands) {
        // A short name matches one character; a spec whose shortName is 0 never matches by a short
        // name.
        if (longName ? spec.longName == name
                     : name.size() == 1 && spec.shortName != 0 && static_cast<unsigned char>(name[0]) == spec.shortName)
            return &spec;
    }
    return nullptr;
}

}   // namespace

bool ParseRigLine(std::string_view line, TRigRequest& request)
{
    // Reset first so that nothing from an earlier request carries over.
    request = TRigRequest();
    while (!line.empty() && (line.back() == '\r' || IsBlank(line.back())))
        line.remove_suffix(1);
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    if (line.empty())
        return false;
    // '\' starts a long name and '?', '_', '#' are commands of their own: any other
    // punctuation mark asks for the extended answer, '+' a record a line.
    char first = line.front();
    if (IsPunctuation(first) && first != '\\' && first != '?' && first != '_' && first != '#') {
        request.extended = true;
        // "+f" puts each record on its own line; ";f" separates them with ';'.
        request.separator = first == '+' ? '\n' : first;
        line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
    }
    bool longName = !line.empty() && line.front() == '\\';
    std::string_view name;
    if (longName) {
        line.remove_prefix(1);
        name = NextWord(line);
    } else {
        // A short name is the first character alone: in "F 14070000" the name is "F" and the rest
        // is the argument.
        name = line.substr(0, line.empty() ? 0 : 1);
        line.remove_prefix(name.size());
    }
    request.name = std::string(name);
    request.spec = FindCommand(name, longName);
    // An unknown command still parses; its name is kept for the extended echo.
    if (!request.spec)
        return true;
    request.command = request.spec->command;
    // A negative count takes the rest of the line as one argument, blanks inside kept.
    if (request.spec->arguments < 0) {
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        if (line.empty())
            request.missingArguments = true;
        else
            request.arguments.emplace_back(line);
        return true;
    }
    for (int i = 0; i < request.spec->arguments; ++i) {
        std::string_view word = NextWord(line);
        if (word.empty()) {
            // "M ?" and "L ?" ask for the list of names without a second argument.
            if (i == 1 && request.arguments[0] == "?")
                break;
            request.missingArguments = true;
            break;
        }
        request.arguments.emplace_back(word);
    }
    return true;
}

std::string FormatRigAnswer(const TRigRequest& request, const TRigAnswer& answer)
{
    // A block such as the state dump is sent on its own, only when the code is OK.
    if (!answer.block.empty() && answer.code == HamlibOk)
        return answer.block;
    std::string rprt = "RPRT " + std::to_string(answer.code) + "\n";
    // ChkVFO answers its value alone, with no RPRT line.
    if (request.command == TRigCommand::ChkVfo && answer.code == HamlibOk && !answer.values.empty())
        return (request.extended ? "ChkVFO: " : "") + answer.values[0] + "\n";
    if (!request.extended) {
        // The plain form gives only "RPRT n" on an error or when there are no values; otherwise
        // only the values.
        if (answer.code != HamlibOk || answer.values.empty())
            return rprt;
        std::string text;
        for (const std::string& value : answer.values)
            text += value + "\n";
        return text;
    }
    std::string text = (request.spec ? std::string(request.spec->longName) : request.name) + ":";
    for (const std::string& argument : request.arguments)
        text += " " + argument;
    text += request.separator;
    if (answer.code == HamlibOk) {
        for (size_t i = 0; i < answer.values.size(); ++i) {
            // Values past the spec's keys are written with no label.
            std::string_view key = request.spec && i < request.spec->keys.size() ? request.spec->keys[i] : "";
            text += key.empty() ? answer.values[i] : std::string(key) + ": " + answer.values[i];
            text += request.separator;
        }
    }
    // The extended form always ends with the RPRT line; its values are written only when the code
    // is OK.
    return text + rprt;
}

}   // namespace tarnwick::netshare
