// Morse through the radio's keyer: one-off texts, the six stored messages, automatic
// repetition of the CQ message and the characters typed on the panel keyboard. Text goes
// to the radio while it still has characters to key, so nothing stops mid-message, and
// never more than its buffer holds.
#include <algorithm>
#include <limits>
#include <string>

#include <velmora/Messages.h>
#include <velmora/Thread.h>

#include "CwPacer.h"
#include "DecimalText.h"
#include "DriverWindows.h"
#include "ElecraftRadio.h"
#include "TextHelpers.h"

namespace tarnwick {

namespace {

// TB counts no higher: a report of 9 means 9 or more, so only a lower count says how much
// room there is. Text goes on top of at most 8 characters, one KY packet at a time.
constexpr int BufferReportCeiling = 9;
// The pacer asks the K3 about its buffer at most once a period and the poll cycle once a cycle,
// and the radio answers within a period: no more questions than these await an answer at once.
constexpr int BufferQuestionsInFlight = 2;
// The slowest keyer speed a K2 takes, for a speed not reported yet.
constexpr int MinimumKeyerSpeed = 9;
// The last chunk of a repeating message is out: the pause starts when the radio has keyed it.
constexpr int64_t PauseAfterThisPass = std::numeric_limits<int64_t>::max();

std::string WithoutTrailingBlanks(const std::string& text)
{
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void SendKy(TElecraftRadio& radio, std::string_view text)
{
    char command[TElecraftRadio::CommandCapacity];
    size_t length = text.size() < sizeof command - 4 ? text.size() : sizeof command - 4;
    command[0] = 'K';
    command[1] = 'Y';
    command[2] = ' ';
    text.copy(command + 3, length);
    command[3 + length] = ';';
    radio.SendCommand(std::string_view(command, length + 4));
}

}   // namespace

void TElecraftRadio::SendCwText(const std::string& text)
{
    std::string cw = text.substr(0, MessageCapacity);
    if (SameText(cw, "EOT")) {
        StopCw();
        return;
    }
    if (cw.empty())
        return;
    {
        std::lock_guard<std::mutex> guard(messageLock);
        cwTexts.push_back(cw);
    }
    pacer->Wake();
}

void TElecraftRadio::SendAutoRepeatMessage(const std::string& repeat, const std::string& first)
{
    if (model == ModelK2) {
        SendCwText(first);
        return;
    }
    std::string repeatTrimmed = WithoutTrailingBlanks(repeat);
    std::string firstTrimmed = WithoutTrailingBlanks(first);
    if (!PortOpen())
        return;
    std::string kept;
    {
        std::lock_guard<std::mutex> guard(messageLock);
        CopyText(repeatText, repeatTrimmed.c_str(), sizeof repeatText - 1);
        kept = repeatText;
    }
    SendCwText(firstTrimmed.empty() ? kept : firstTrimmed);
}

void TElecraftRadio::StopAutoRepeatMessage()
{
    if (PortOpen()) {
        {
            std::lock_guard<std::mutex> guard(messageLock);
            repeatText[0] = '\0';
        }
        StopCw();
    }
    StopAllMessages();
}

void TElecraftRadio::StopCw()
{
    std::lock_guard<std::mutex> guard(messageLock);
    StopKeying();
}

void TElecraftRadio::StopKeying()
{
    // The radio's buffer is emptied, so what waited to follow it goes too.
    cwTexts.clear();
    keyboardRing.Clear();
    // "@" ends a K2's CW at once; the K3 leaves transmit on "RX;".
    SendCommand(model == ModelK2 ? "KY @;" : "RX;");
    MarkBufferReportsStale();
    keyerFreeMs = 0;
}

void TElecraftRadio::StoreMessage(int index, const std::string& text)
{
    if (index < 0 || index >= MessageSlotCount) {
        platform::ShowMessage("ERROR:Message index out of bounds=" + std::to_string(index));
        return;
    }
    std::lock_guard<std::mutex> guard(messageLock);
    CopyText(messageSlots[index], text.c_str(), MessageCapacity);
}

void TElecraftRadio::StartStoredMessage(int index)
{
    {
        std::lock_guard<std::mutex> guard(messageLock);
        // An empty slot keys nothing, not even the wait form, and leaves a message being sent alone.
        if (index >= 0 && index < MessageSlotCount && WithoutTrailingBlanks(messageSlots[index]).empty())
            return;
        if (msgIndex >= 0)
            StopKeying();
        // Sending starts at the next report of an empty transmit buffer. An index outside the
        // six slots only stops what was being sent.
        msgIndex = index >= 0 && index < MessageSlotCount ? index : -1;
        msgPos = 0;
        repeatStartMs = 0;
    }
    pacer->Wake();
}

void TElecraftRadio::StopAllMessages()
{
    {
        std::lock_guard<std::mutex> guard(messageLock);
        if (msgIndex >= 0) {
            StopKeying();
            msgIndex = -1;
            msgPos = 0;
            repeatStartMs = 0;
        }
        msgSending = false;
    }
    SignalEvent(Events().msgOver);
}

void TElecraftRadio::SetAutoRepeatDelay(const std::string& text)
{
    repeatDelay = DecimalValue(text);
}

void TElecraftRadio::PaceCw()
{
    if (model != ModelK2) {
        QueryNoWait(TQuery::ReadBufferState);
        return;
    }
    std::lock_guard<std::mutex> guard(messageLock);
    const int64_t now = SteadyClockMs();
    if (now < keyerFreeMs)
        return;
    ExpectKeying(FeedIdleK2Keyer());
}

void TElecraftRadio::ExpectKeying(int units)
{
    if (units <= 0)
        return;
    // A little longer than the keyer needs at its speed: the next piece never finds it still full.
    const int dotMs = 1200 / std::max<int>(State().keyerSpeed, MinimumKeyerSpeed);
    keyerFreeMs = std::max(SteadyClockMs(), keyerFreeMs) + int64_t{units} * dotMs * 21 / 20;
}

bool TElecraftRadio::CwBusy() const
{
    std::lock_guard<std::mutex> guard(messageLock);
    return !cwTexts.empty() || msgSending || !keyboardRing.IsEmpty() || !keyboardRing.Outgoing().empty() ||
           tbCount > 0 || SteadyClockMs() < keyerFreeMs;
}

int TElecraftRadio::FeedIdleK2Keyer()
{
    if (!cwTexts.empty())
        return SendCwPiece();
    EndMessagePassIfKeyed();
    return SendMessageChunk(0);
}

int TElecraftRadio::SendCwPiece()
{
    std::string& text = cwTexts.front();
    std::string_view piece = SplitCwText(text, KeyerPacketSize).front();
    SendKy(*this, piece);
    const int units = KeyingUnits(piece);
    text.erase(0, piece.size());
    if (text.empty())
        cwTexts.pop_front();
    return units;
}

void TElecraftRadio::ForgetBufferQuestions()
{
    bufferQuestions = 0;
    bufferReports = 0;
    staleBufferReports = 0;
}

void TElecraftRadio::MarkBufferReportsStale()
{
    // Reports to questions asked before this command do not count what it sent. A question
    // the radio never answered (a moment's silence, a garbled reply) stays counted for good:
    // no more than the questions that can be awaiting an answer at once are taken for stale,
    // or every later report would be, and the driver would think the keyer busy for ever.
    staleBufferReports = std::clamp(bufferQuestions.load() - bufferReports, 0, BufferQuestionsInFlight);
}

int TElecraftRadio::NextPaceMs()
{
    std::lock_guard<std::mutex> guard(messageLock);
    const int64_t now = SteadyClockMs();
    if (model == ModelK2) {
        if (cwTexts.empty() && !msgSending && msgIndex < 0)
            return -1;
        const bool pausing = cwTexts.empty() && !msgSending && msgPos == 0;
        const int64_t due = pausing ? std::max(keyerFreeMs, repeatStartMs) : keyerFreeMs;
        return static_cast<int>(std::clamp<int64_t>(due - now, 0, 1000));
    }
    const bool textWaiting = !cwTexts.empty() || !keyboardRing.IsEmpty() || !keyboardRing.Outgoing().empty();
    if (textWaiting || msgSending)
        return 0;
    if (msgIndex < 0)
        return -1;
    return repeatStartMs > now ? static_cast<int>(std::min<int64_t>(repeatStartMs - now, 1000)) : 0;
}

void TElecraftRadio::HandleTransmitBuffer(char countCharacter)
{
    const int count = countCharacter - '0';
    std::lock_guard<std::mutex> guard(messageLock);
    ++bufferReports;
    if (staleBufferReports > 0) {
        --staleBufferReports;
        return;
    }
    tbCount = count;
    typedSinceReport = 0;
    if (count == 0)
        keyerFreeMs = 0;
    if (countCharacter == '0')
        EndMessagePassIfKeyed();
    keyboardPending = !keyboardRing.IsEmpty() || !keyboardRing.Outgoing().empty();
    if (count < 0 || count >= BufferReportCeiling)
        return;
    if (SendMessageChunk(count) > 0)
        return;
    if (!cwTexts.empty()) {
        ExpectKeying(SendCwPiece());
        MarkBufferReportsStale();
        return;
    }
    if (keyboardPending) {
        keyboardRing.TakeIntoOutgoing();
        FlushKeyboard();
    }
}

void TElecraftRadio::EndMessagePassIfKeyed()
{
    // The last chunk was handed over and the radio has keyed it all.
    if (!msgSending || msgPos != 0)
        return;
    SignalEvent(Events().msgOver);
    msgSending = false;
    if (repeatStartMs == PauseAfterThisPass)
        repeatStartMs = SteadyClockMs() + int64_t{repeatDelay} * 1000;
}

int TElecraftRadio::SendMessageChunk(int count)
{
    if (msgIndex < 0)
        return 0;
    if (msgPos == 0) {
        // A pass begins on an empty buffer, and after the operator's pause between repetitions.
        if (count != 0 || SteadyClockMs() < repeatStartMs)
            return 0;
        msgSending = true;
        SignalEvent(Events().msgStart);
        // The buffer is empty: nothing is held back by the wait form. A K2 has no such form.
        if (model != ModelK2)
            SendCommand("KYW;");
    }
    std::string_view text(messageSlots[msgIndex]);
    TMessageChunk chunk = NextMessageChunk(text, msgPos, ChunkSize);
    std::string piece(text.substr(static_cast<size_t>(chunk.start), static_cast<size_t>(chunk.length)));
    // The next chunk follows without a pause, so the word space at the cut goes along.
    if (!chunk.last)
        piece += ' ';
    SendKy(*this, piece);
    MarkBufferReportsStale();
    msgSending = true;
    SignalEvent(Events().msgStart);
    msgPos = chunk.nextPos;
    if (chunk.last) {
        if (!autoRepeat || msgIndex > 0)
            msgIndex = -1;
        else
            repeatStartMs = PauseAfterThisPass;
        msgPos = 0;
    }
    return std::max(1, KeyingUnits(piece));
}

void TElecraftRadio::FlushKeyboard()
{
    std::string_view outgoing = keyboardRing.Outgoing();
    if (outgoing.empty())
        return;
    // No "KYW;" first: it would hold the typed text and every later command until the
    // radio's buffer is empty, a gap on the air and a stalled panel.
    SendKy(*this, outgoing);
    keyboardRing.ClearOutgoing();
    MarkBufferReportsStale();
}

void TElecraftRadio::SendKeyboardChar(char c)
{
    if (c == ';')
        return;   // it would end the KY command
    {
        std::lock_guard<std::mutex> guard(messageLock);
        const bool nothingAhead = keyboardRing.IsEmpty() && keyboardRing.Outgoing().empty() && cwTexts.empty();
        if (nothingAhead && tbCount + typedSinceReport < BufferReportCeiling - 1) {
            SendKy(*this, std::string_view(&c, 1));
            ++typedSinceReport;
            MarkBufferReportsStale();
            return;
        }
        keyboardRing.Put(c);
    }
    pacer->Wake();
}

void TElecraftRadio::ChangePaddleSpeed(int speed)
{
    if (!Options().paddleTracksExternal)
        return;
    SetKeyerSpeed(speed);
    ReadBack(TQuery::ReadKeyerSpeed);
    RefreshPanelFromAnyThread();
}

void TElecraftRadio::IncrementPaddleSpeed(int step)
{
    int speed = State().keyerSpeed + step;
    SetKeyerSpeed(speed);
    ReadBack(TQuery::ReadKeyerSpeed);
    RefreshPanelFromAnyThread();
}

}   // namespace tarnwick
