// Cutting CW text into the pieces the radio's keyer buffer takes, and the ring of
// characters typed on the panel keyboard while the buffer is busy.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// One chunk of a stored message: text[start, start + length) goes out as "KY <chunk>;".
struct TMessageChunk {
    int start;
    int length;
    int nextPos;   // where the following chunk starts
    bool last;     // the message is complete once this chunk is handed over
};

// Chunks of at most chunkSize characters cut at blanks; the blank at a cut is not part of
// either chunk (the sender puts the word space back).
// Near the end the cut falls one word early, so the last chunk keeps the final two words
// together. A word that fills a whole chunk is cut after chunkSize characters.
TMessageChunk NextMessageChunk(std::string_view text, int pos, int chunkSize);

// A one-off text as consecutive KY pieces of at most maxLength characters, cut after a
// blank where one is found; sent back to back, they key exactly the given text.
std::vector<std::string_view> SplitCwText(std::string_view text, int maxLength);

// How long a keyer takes for the text, in dots (PARIS timing: a dash is three dots, one dot
// between elements, three after a letter, seven between words). A character the table does
// not know counts as the longest one, so an estimate never runs ahead of the radio.
int KeyingUnits(std::string_view text);

// Text from a program beside the driver as the radio's keyer takes it: letters in capitals,
// characters it has no Morse for left out, so that ';' cannot end the KY command and '@',
// '<' and '>' cannot act on the keyer.
std::string KeyerText(std::string_view text);

class TCircularKeyboardBuffer {
public:
    static constexpr int RingSize = 60;
    static constexpr int OutgoingSize = 20;

    // Drops the character when the ring is full; a ';' could not travel inside KY and is dropped too.
    void Put(char c);
    bool IsEmpty() const { return count == 0; }
    // Moves characters from the ring into the free places of the outgoing area, oldest first.
    void TakeIntoOutgoing();
    std::string_view Outgoing() const { return std::string_view(outgoing, outgoingCount); }
    void ClearOutgoing() { outgoingCount = 0; }
    void Clear()
    {
        count = 0;
        outgoingCount = 0;
    }

private:
    char ring[RingSize] = {};
    int head = 0;
    int count = 0;
    char outgoing[OutgoingSize] = {};
    int outgoingCount = 0;
};

}   // namespace tarnwick
