/*
 * Feed reads one byte at a time: when idle it accepts only a byte that can start a known mnemonic,
 * the second byte must complete a known two-letter mnemonic, and the bytes that follow are
 * collected up to ';', with a '$' switching to that mnemonic's "$" kind. An unknown start resets
 * the parser, and a reply longer than Capacity is skipped up to its next ';'.
 */
#include "ReplyParser.h"

#include <cstring>

#include "ReplyTable.h"

namespace tarnwick {

void TReplyParser::Reset()
{
    // Filling the buffer with ';' makes any read past the reply's end see a terminator.
    std::memset(replyText, ';', sizeof replyText);
    replyPos = 0;
    state = TState::Idle;
    firstSymbol = -1;
    replyKind = -1;
}

int TReplyParser::Feed(uint8_t byte)
{
    if (state == TState::Overflow) {
        // An over-long reply is dropped whole: nothing of it may pose as a reply of its own.
        if (byte == ';')
            state = TState::Idle;
        return -1;
    }
    if (replyPos == Capacity) {
        Reset();
        state = byte == ';' ? TState::Idle : TState::Overflow;
        return -1;
    }
    replyText[replyPos++] = static_cast<char>(byte);
    switch (state) {
    case TState::Idle:
        firstSymbol = RecogniserTables.firstSymbol[byte];
        if (firstSymbol < 0)
            Reset();
        else
            state = TState::FirstLetter;
        return -1;
    case TState::FirstLetter: {
        int second = MnemonicSymbol(byte);
        int kind = second < 0 ? -1 : RecogniserTables.twoLetterKind[firstSymbol * MnemonicSymbols + second];
        if (kind < 0) {
            Reset();
        } else {
            replyKind = static_cast<int8_t>(kind);
            state = TState::Reply;
        }
        return -1;
    }
    case TState::Reply:
        // The state stays Reply after this, so the caller must call Reset before the next reply.
        if (byte == ';')
            return replyKind;
        if (byte == '$' && RecogniserTables.dollarKind[replyKind] >= 0)
            replyKind = RecogniserTables.dollarKind[replyKind];
        return -1;
    case TState::Overflow: break;
    }
    return -1;
}

}   // namespace tarnwick
