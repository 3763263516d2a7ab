/*
 * Tracks each sending program, keyed by address, port and id, with its schema, band, mode and the
 * calls it has decoded. Hear takes status messages, which update band and mode and recheck every
 * call on a change, and decodes, which record a call and check it. LogChanged rechecks every call
 * of every program, and Forget drops all of them. Answer asks the log and sends a highlight
 * datagram only when a call's worked kind differs from the one last sent.
 */
#include "WsjtxHighlighter.h"

#include <BandHelpers.h>
#include <TextHelpers.h>

#include "TextFields.h"

namespace {

bool ReadRgb(const std::string& text, TRgb& rgb)
{
    const std::string hex = Trim(text);
    // Exactly "#" and six hex digits are accepted. "#87CEFA" gives red 0x87, green 0xCE and blue
    // 0xFA.
    if (hex.size() != 7 || hex[0] != '#' || hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    const auto part = [&](size_t at) { return static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)); };
    rgb = {part(1), part(3), part(5)};
    return true;
}

// Words after CQ or QRZ that are no call: "CQ DX", "CQ POTA", "CQ NA", "CQ 070".
bool IsCallingModifier(const std::string& word)
{
    // Any word that does not read as a call sign counts as a modifier.
    return !IsCallSign(word.c_str());
}

std::string Unhashed(std::string word)
{
    // A bracketed call such as "<K1ABC>" loses its brackets. A word that is still not a call gives
    // an empty string.
    if (word.size() > 2 && word.front() == '<' && word.back() == '>')
        word = word.substr(1, word.size() - 2);
    return IsCallSign(word.c_str()) ? word : "";
}

}   // namespace

bool ReadHighlightColors(const std::string& text, THighlightColors& colors)
{
    const std::vector<std::string> parts = SplitFields(text, ',', false);
    THighlightColors read;
    // Empty pieces are kept, so there must be exactly one comma. colors is written only after both
    // halves read.
    if (parts.size() != 2 || !ReadRgb(parts[0], read.Background) || !ReadRgb(parts[1], read.Foreground))
        return false;
    colors = read;
    return true;
}

std::string DecodedCall(const std::string& message)
{
    const std::vector<std::string> words = SplitFields(UpperCase(message), ' ', true);
    if (words.size() < 2)
        return "";
    if (words[0] == "CQ" || words[0] == "QRZ") {
        // For "CQ DX K1ABC", "DX" is no call, so K1ABC is taken. "CQ DX" alone has only two words
        // and goes to Unhashed("DX"), which gives empty.
        if (words.size() > 2 && IsCallingModifier(words[1]))
            return Unhashed(words[2]);
        return Unhashed(words[1]);
    }
    // "TO FROM ...": the second word is the station transmitting.
    return Unhashed(words[1]);
}

TWsjtxHighlighter::TWsjtxHighlighter(const TContactLog& log, TSend send) : log(log), send(std::move(send))
{
    SetColors(DefaultDupeColors, DefaultWorkedColors);
}

void TWsjtxHighlighter::SetColors(const std::string& dupeText, const std::string& workedText)
{
    // The defaults are loaded first, so a text that cannot be read falls back to its default
    // rather than to the previous colours.
    ReadHighlightColors(DefaultDupeColors, dupe);
    ReadHighlightColors(DefaultWorkedColors, worked);
    ReadHighlightColors(dupeText, dupe);
    ReadHighlightColors(workedText, worked);
}

void TWsjtxHighlighter::Hear(const TWsjtxHeard& heard)
{
    // The id is part of the key, so two instances sending from the same address and port stay
    // apart.
    const TKey key{{heard.From.Address, heard.From.Port}, heard.Id};
    TProgram& program = programs[key];
    program.Schema = heard.Schema;
    if (heard.IsStatus) {
        const int band =
            heard.DialFrequencyHz > INT32_MAX ? 0 : BandOfFrequency(static_cast<int32_t>(heard.DialFrequencyHz));
        const std::string mode = UpperCase(Trim(heard.Mode));
        // The calls are asked again only on the first status or when the band or mode really
        // changes.
        const bool changed = !program.StatusKnown || band != program.Band || mode != program.Mode;
        program.Band = band;
        program.Mode = mode;
        program.StatusKnown = true;
        if (changed)
            for (auto& [call, shown] : program.Calls)
                Answer(key, program, call);
        return;
    }
    const std::string call = DecodedCall(heard.DecodedText);
    if (call.empty())
        return;
    // Once 5000 calls are held, new calls are ignored, while calls already held are still
    // answered.
    if (!program.Calls.contains(call) && program.Calls.size() >= RememberedCalls)
        return;
    // emplace leaves an existing entry alone. A new call starts as New, so a call never worked
    // sends nothing.
    program.Calls.emplace(call, TWorked::New);
    Answer(key, program, call);
}

void TWsjtxHighlighter::LogChanged()
{
    for (auto& [key, program] : programs)
        for (auto& [call, shown] : program.Calls)
            Answer(key, program, call);
}

void TWsjtxHighlighter::Forget()
{
    programs.clear();
}

void TWsjtxHighlighter::Answer(const TKey& key, TProgram& program, const std::string& call)
{
    // Until the program has said where it is, a call worked anywhere is not yet a dupe.
    TWorked now = log.WorkedBefore(call, program.Band, program.Mode).Kind;
    if (!program.StatusKnown && now == TWorked::Dupe)
        now = TWorked::OtherBandOrMode;
    TWorked& shown = program.Calls[call];
    // A repeated decode with an unchanged answer sends no datagram.
    if (now == shown)
        return;
    shown = now;
    const TUdpPeer to{key.first.first, key.first.second};
    // Any other kind sends no colours, which the message writer encodes as invalid colours, so the
    // call's highlight is cleared.
    const THighlightColors* colors = now == TWorked::Dupe ? &dupe : now == TWorked::OtherBandOrMode ? &worked : nullptr;
    send(to, WsjtxHighlightMessage(program.Schema, key.second, call, colors ? &colors->Background : nullptr,
                                   colors ? &colors->Foreground : nullptr));
}
