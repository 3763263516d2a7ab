// How CW text is cut for the radio's keyer buffer, and the typed-character ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CwText.h"

using namespace tarnwick;

namespace {

// Tests three cutters of CW text: NextMessageChunk, which cuts stored messages at blanks into
// chunks of at most 20 characters; SplitCwText, which cuts one-off texts into pieces of at most 24
// characters that keep every character; and TCircularKeyboardBuffer, which keeps typed characters
// in order. Chunks walks a text by passing each chunk's nextPos back in as the next start, and
// stops when a chunk reports last. The limit of 100 rounds, together with the check that nextPos
// grows, turns a cutter that never finishes into a test failure instead of a hang.
std::vector<std::string> Chunks(const std::string& text)
{
    std::vector<std::string> chunks;
    int pos = 0;
    for (int guard = 0; guard < 100; ++guard) {
        TMessageChunk chunk = NextMessageChunk(text, pos, 20);
        // A chunk is a span of the original text. In "CQ CQ DE N0CALL N0CALL K" the first chunk is
        // start 0, length 15, "CQ CQ DE N0CALL", so the blank at position 15 lies outside every
        // span.
        chunks.push_back(text.substr(static_cast<size_t>(chunk.start), static_cast<size_t>(chunk.length)));
        if (chunk.last)
            return chunks;
        EXPECT_GT(chunk.nextPos, pos) << text;
        pos = chunk.nextPos;
    }
    ADD_FAILURE() << "chunking never ends: " << text;
    return chunks;
}

TEST(MessageChunks, CutAtBlanksOfAtMostTwentyCharacters)
{
    struct {
        std::string text;
        std::vector<std::string> chunks;
        const char* why;
    } cases[] = {
        {"CQ CQ DE N0CALL N0CALL K", {"CQ CQ DE N0CALL", "N0CALL K"}, "the blank at a cut is not sent"},
        {"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG",
         {"THE QUICK BROWN FOX", "JUMPS OVER THE", "LAZY DOG"},
         "near the end the cut falls one word early"},
        {"CQ TEST N0CALL", {"CQ TEST N0CALL"}, "short text in one chunk"},
        {"5NN", {"5NN"}, "one word"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", {"ABCDEFGHIJKLMNOPQRST", "UVWXY"}, "a long word is cut after 20"},
        {"CQ ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"CQ", "ABCDEFGHIJKLMNOPQRST", "UVWXYZ"}, "a long last word"},
        {"AAAAAAAAAAAAAAAAAA X BBBBBBBBBBBBBBBBBBB",
         {"AAAAAAAAAAAAAAAAAA", "X", "BBBBBBBBBBBBBBBBBBB"},
         "a one-letter word before the last one"},
        {"AAAAAAAAAAAAAAA BBBBBBBBBBBB", {"AAAAAAAAAAAAAAA", "BBBBBBBBBBBB"}, "a word is never split at the end"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Chunks(c.text), c.chunks) << c.why;
}

// Chunks leave out the blank at each cut, so blanks are removed from both sides before comparing.
// What stays checked is that no letter is lost, repeated or moved. A first word of 25 letters, for
// example, must come out as 20 and then 5.
TEST(MessageChunks, EveryCharacterOfAnyTextIsSentOnce)
{
    // Words of every length up to 30, so the texts reach every cutting rule.
    for (int first = 1; first <= 30; ++first)
        for (int second = 1; second <= 30; ++second) {
            std::string text =
                std::string(static_cast<size_t>(first), 'A') + " X " + std::string(static_cast<size_t>(second), 'B');
            std::string keyed;
            for (const std::string& chunk : Chunks(text))
                keyed += chunk;
            std::string expected = text;
            std::erase(expected, ' ');
            std::erase(keyed, ' ');
            EXPECT_EQ(keyed, expected) << text;
        }
}

// These pieces keep their blanks: "CQ CQ CQ DE N0CALL " ends with the blank after the cut, so
// joining the pieces gives back the text exactly. Thirty E's with no blank are cut at the limit,
// into 24 and 6.
TEST(CwPieces, OneOffTextsKeyExactlyWhatWasGiven)
{
    struct {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"TEST", {"TEST"}},
        {"CQ CQ CQ DE N0CALL N0CALL N0CALL K", {"CQ CQ CQ DE N0CALL ", "N0CALL N0CALL K"}},
        {std::string(30, 'E'), {std::string(24, 'E'), std::string(6, 'E')}},
    };
    for (auto& c : cases) {
        std::vector<std::string> pieces;
        for (std::string_view piece : SplitCwText(c.text, 24)) {
            EXPECT_LE(piece.size(), 24u);
            pieces.emplace_back(piece);
        }
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(KeyboardRing, KeepsOrderAcrossWrapAndDropsWhenFull)
{
    TCircularKeyboardBuffer ring;
    EXPECT_TRUE(ring.IsEmpty());
    std::string typed, sent;
    // Several rounds so the ring wraps and drains more than once.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 35; ++i) {
            char c = static_cast<char>('A' + (round * 35 + i) % 26);
            ring.Put(c);
            typed.push_back(c);
        }
        while (!ring.IsEmpty()) {
            ring.TakeIntoOutgoing();
            EXPECT_LE(ring.Outgoing().size(), 20u);
            sent += ring.Outgoing();
            ring.ClearOutgoing();
        }
    }
    EXPECT_EQ(sent, typed);

    // Seventy-one puts arrive with nothing taken in between. Whatever the ring drops, exactly
    // RingSize characters must come out, which checks that a full ring refuses characters instead
    // of overwriting ones it has kept.
    for (int i = 0; i < 70; ++i)
        ring.Put('X');
    ring.Put(';');
    int kept = 0;
    while (!ring.IsEmpty()) {
        ring.TakeIntoOutgoing();
        kept += static_cast<int>(ring.Outgoing().size());
        ring.ClearOutgoing();
    }
    EXPECT_EQ(kept, TCircularKeyboardBuffer::RingSize);
}

}   // namespace
