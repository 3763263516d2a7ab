/*
 * Estimates how long text takes to key, cuts stored messages and one-off texts into KY-sized
 * pieces, filters text to what the keyer takes, and queues panel keystrokes. KeyingUnits sums
 * CharacterUnits, which looks each character up in the Morse table. NextMessageChunk is called
 * once per chunk, each time with the nextPos of the chunk before. The keyboard ring hands its
 * characters, oldest first, to a fixed outgoing area.
 */
#include "CwText.h"

#include <cctype>

namespace tarnwick {

namespace {

struct TMorse {
    char c;
    const char* code;
};
// Prosigns as the radio's keyer takes them: "(" KN, "+" AR, "=" BT, "%" AS, "*" SK, "!" VE.
constexpr TMorse MorseCodes[] = {
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},   {'G', "--."},
    {'H', "...."},  {'I', ".."},    {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},   {'M', "--"},     {'N', "-."},
    {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},   {'R', ".-."},    {'S', "..."},    {'T', "-"},      {'U', "..-"},
    {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},   {'Y', "-.--"},   {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},
    {'2', "..---"}, {'3', "...--"}, {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},
    {'9', "----."}, {'/', "-..-."}, {'?', "..--.."}, {'.', ".-.-.-"}, {',', "--..--"}, {'-', "-....-"}, {'(', "-.--."},
    {'+', ".-.-."}, {'=', "-...-"}, {'%', ".-..."},  {'*', "...-.-"}, {'!', "...-."},
};
constexpr int LongestCharacterUnits = 22;   // six dashes and the letter space

int CharacterUnits(char c)
{
    if (c == ' ')
        return 4;   // with the letter space before it, the seven of a word space
    // The cast keeps toupper's argument in range for chars above 127, and lower case then finds
    // the capital's entry.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const TMorse& morse : MorseCodes) {
        if (morse.c != upper)
            continue;
        int units = 0;
        for (const char* element = morse.code; *element; ++element)
            units += (*element == '.' ? 1 : 3) + 1;
        // The loop adds a gap after every element, so one is taken off and the letter space added:
        // 'A' (.-) gives (1+1)+(3+1)-1+3 = 8.
        return units - 1 + 3;
    }
    return LongestCharacterUnits;
}

}   // namespace

int KeyingUnits(std::string_view text)
{
    int units = 0;
    for (char c : text)
        units += CharacterUnits(c);
    return units;
}

TMessageChunk NextMessageChunk(std::string_view text, int pos, int chunkSize)
{
    const int n = static_cast<int>(text.size());
    const int lastSpace = static_cast<int>(text.rfind(' '));   // -1 when there is none
    const int start = pos;
    int end = pos + chunkSize - 1;
    bool last = false;
    // Example with "AB CD EF" and chunk 5: from pos 3, end 7 reaches the last blank at 5, so end
    // becomes 4. The chunk is "CD" with nextPos 6, and "EF" comes next as the last chunk.
    if (lastSpace > start && end >= lastSpace && end < n) {
        end = lastSpace - 1;
    } else if (end >= n) {
        end = n - 1;
        last = true;
    }
    if (!last) {
        int blank = -1;
        // Backs up to a blank after start, so a word is split only when it alone fills the chunk.
        // From pos 0, the same text gives "AB" with nextPos 3.
        for (int i = end; i > start; --i)
            if (text[i] == ' ') {
                blank = i;
                break;
            }
        if (blank > start)
            end = blank - 1;
    }
    int nextPos = end + 1;
    // Skips one blank at the cut, so the next chunk does not begin with it.
    if (!last && nextPos < n && text[nextPos] == ' ')
        ++nextPos;
    if (nextPos >= n)
        last = true;
    return {start, end - start + 1, nextPos, last};
}

std::vector<std::string_view> SplitCwText(std::string_view text, int maxLength)
{
    std::vector<std::string_view> pieces;
    while (static_cast<int>(text.size()) > maxLength) {
        std::string_view window = text.substr(0, maxLength);
        size_t blank = window.rfind(' ');
        // A blank at 0 would give an empty piece and no progress, so the full window is taken
        // instead. "CQ CQ DE" with maxLength 5 gives "CQ " and then "CQ DE".
        size_t cut = blank == std::string_view::npos || blank == 0 ? maxLength : blank + 1;
        pieces.push_back(text.substr(0, cut));
        text.remove_prefix(cut);
    }
    // The remainder always closes the list, so an empty text gives one empty piece.
    pieces.push_back(text);
    return pieces;
}

std::string KeyerText(std::string_view text)
{
    static constexpr std::string_view Signs = " .,/?=+-()':\"!";
    std::string keyed;
    for (char c : text) {
        // Capitals are made by ASCII arithmetic, so the locale plays no part. Tab, CR and LF
        // become blanks, and everything else outside the list is dropped.
        if (c >= 'a' && c <= 'z')
            keyed += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || Signs.find(c) != std::string_view::npos)
            keyed += c;
        else if (c == '\t' || c == '\r' || c == '\n')
            keyed += ' ';
    }
    return keyed;
}

void TCircularKeyboardBuffer::Put(char c)
{
    if (c == ';' || count == RingSize)
        return;
    // head + count is the place after the newest character, wrapping at RingSize; a full ring
    // keeps its oldest characters.
    ring[(head + count) % RingSize] = c;
    ++count;
}

void TCircularKeyboardBuffer::TakeIntoOutgoing()
{
    // Stops when either side runs out, and what does not fit stays in the ring for a later call.
    while (count > 0 && outgoingCount < OutgoingSize) {
        outgoing[outgoingCount++] = ring[head];
        head = (head + 1) % RingSize;
        --count;
    }
}

}   // namespace tarnwick
