// A small ADIF reader for the tests that shares nothing with the writer: fields are
// <NAME:length[:type]>data, the header ends at <EOH> and each record at <EOR>, so a length
// that does not match the bytes written shows up as a broken field.
#pragma once
#include <cctype>
#include <map>
#include <string>
#include <vector>

struct TAdifFile {
    std::map<std::string, std::string> Header;
    std::vector<std::map<std::string, std::string>> Records;
    bool Wellformed = true;
};

inline TAdifFile ReadAdif(const std::string& text)
{
    TAdifFile file;
    std::map<std::string, std::string> fields;
    // A file whose first character is "<" has no header.
    bool inHeader = !text.empty() && text[0] != '<';
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos) {
            file.Wellformed = false;
            break;
        }
        std::string spec = text.substr(at + 1, close - at - 1);
        for (char& c : spec)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        at = close + 1;
        if (spec == "EOH") {
            file.Header = fields;
            fields.clear();
            inHeader = false;
            continue;
        }
        if (spec == "EOR") {
            if (inHeader)
                file.Wellformed = false;
            file.Records.push_back(fields);
            fields.clear();
            continue;
        }
        const size_t colon = spec.find(':');
        if (colon == std::string::npos || colon == 0) {
            file.Wellformed = false;
            continue;
        }
        const std::string name = spec.substr(0, colon);
        std::string length = spec.substr(colon + 1);
        length = length.substr(0, length.find(':'));
        if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos ||
            at + std::stoul(length) > text.size()) {
            file.Wellformed = false;
            continue;
        }
        const size_t bytes = std::stoul(length);
        const std::string data = text.substr(at, bytes);
        // Data is followed by blanks or the next tag, never by more data.
        const size_t next = at + bytes;
        if (next < text.size() && text[next] != ' ' && text[next] != '<' && text[next] != '\n' && text[next] != '\r')
            file.Wellformed = false;
        if (fields.count(name))
            file.Wellformed = false;
        fields[name] = data;
        at = next;
    }
    if (!fields.empty())
        file.Wellformed = false;
    return file;
}
