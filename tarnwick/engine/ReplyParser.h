// Cuts the radio's byte stream into replies, one byte at a time, with no allocation:
// a fixed buffer and a small state machine driven by the reply table.
#pragma once
#include <cstdint>

namespace tarnwick {

class TReplyParser {
public:
    static constexpr int Capacity = 100;

    TReplyParser() { Reset(); }
    // The kind of the reply this byte completed, or -1. After a completed reply the
    // caller reads Text() and then calls Reset().
    int Feed(uint8_t byte);
    void Reset();
    // The reply from its first letter; unused places hold ';'.
    const char* Text() const { return replyText; }
    char At(int position) const { return position >= 0 && position < Capacity ? replyText[position] : ';'; }

private:
    enum class TState : uint8_t { Idle, FirstLetter, Reply, Overflow };
    char replyText[Capacity];
    int replyPos = 0;
    TState state = TState::Idle;
    int8_t firstSymbol = -1;
    int8_t replyKind = -1;
};

}   // namespace tarnwick
