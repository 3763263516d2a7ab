/*
 * Reads back what the station wrote: whole files, the CALL fields of an ADIF log, a sequence
 * comparison of two logs, and the simulator's command log. TSimLogTail keeps a byte offset into
 * that log, so NewLines returns only complete lines added since the last call and passes each
 * batch once to Count, which adds them to the keying tallies.
 */
#include "SoakLogs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<std::string> FileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> AdifCalls(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<std::string> calls;
    // The lowercase copy is only for finding tags; calls are cut from the original text, so their
    // case is kept.
    for (size_t at = lower.find("<call:"); at != std::string::npos; at = lower.find("<call:", at + 1)) {
        const size_t close = lower.find('>', at);
        if (close == std::string::npos)
            break;
        // For "<CALL:5>K1ABC" the digits between ":" and ">" give 5, so the call is "K1ABC".
        const size_t length = std::stoul(text.substr(at + 6, close - at - 6));
        calls.push_back(text.substr(close + 1, length));
    }
    return calls;
}

TLogComparison CompareLogs(const std::vector<std::string>& expected, const std::vector<std::string>& got)
{
    // The longest common subsequence, one row at a time: a contact lost or doubled early in a
    // long run shows as one record, not as every record after it shifted.
    std::vector<size_t> row(got.size() + 1, 0), next(got.size() + 1, 0);
    for (const std::string& record : expected) {
        for (size_t j = 0; j < got.size(); ++j)
            next[j + 1] = record == got[j] ? row[j] + 1 : std::max(row[j + 1], next[j]);
        std::swap(row, next);
    }
    const size_t same = row.back();
    return {same, expected.size() - same, got.size() - same};
}

bool SimLogLine(const std::string& line, std::string& kind, std::string& text)
{
    const size_t a = line.find(' ');
    // A line with fewer than two spaces is rejected, so "12.3 cmd FA;" gives kind "cmd" and text
    // "FA;".
    const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos)
        return false;
    kind = line.substr(a + 1, b - a - 1);
    text = line.substr(b + 1);
    return true;
}

std::vector<std::string> TSimLogTail::NewLines()
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t whole = chunk.rfind('\n');
    std::vector<std::string> lines;
    if (whole == std::string::npos)
        return lines;
    // The offset moves only past the last newline: for a chunk "a\nb", only "a" is returned and
    // "b" is reread next time.
    offset += static_cast<long long>(whole + 1);
    std::stringstream stream(chunk.substr(0, whole + 1));
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    Count(lines);
    return lines;
}

void TSimLogTail::Count(const std::vector<std::string>& lines)
{
    // Spaces are keyed (and thrown away) like letters; "<" and ">" only switch TX TEST.
    const auto sent = [](const std::string& text) {
        return static_cast<long>(std::count_if(text.begin(), text.end(), [](char c) { return c != '<' && c != '>'; }));
    };
    std::string kind, text;
    for (const std::string& line : lines) {
        if (!SimLogLine(line, kind, text))
            continue;
        if (kind == "cmd" && text.rfind("KY", 0) == 0 && text.size() > 4)
            keying.asked += sent(text.substr(3, text.size() - 4));   // after KY and its form, before ";"
        else if (kind == "key")
            keying.keyed += static_cast<long>(text.size());
        else if (kind == "key-stop" || kind == "key-overflow")
            keying.dropped += std::atol(text.c_str());   // the radio notes how many, not which
        // A key-stop adds to dropped and also to stops.
        if (kind == "key-stop")
            ++keying.stops;
    }
}
