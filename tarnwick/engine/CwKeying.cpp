// Morse through the radio's keyer: one-off texts, the six stored messages paced by the
// radio's transmit-buffer reports, automatic repetition of the CQ message, and the
// characters typed on the panel keyboard.
#include <string>

#include <velmora/Messages.h>
#include <velmora/Thread.h>

#include "DecimalText.h"
#include "DriverWindows.h"
#include "ElecraftRadio.h"
#include "TextHelpers.h"

namespace tarnwick {

namespace {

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

} // namespace

void TElecraftRadio::SendCwText(const std::string& text)
{
    std::string cw = text.substr(0, MessageCapacity);
    if (SameText(cw, "EOT")) {
        StopCw();
        return;
    }
    SendCwPieces(cw);
}

void TElecraftRadio::SendCwPieces(std::string_view text)
{
    for (std::string_view piece : SplitCwText(text, KeyerPacketSize)) {
        SendKy(*this, piece);
        platform::SleepMs(100);
    }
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
    // "@" ends a K2's CW at once; the K3 leaves transmit on "RX;".
    SendCommand(model == ModelK2 ? "KY @;" : "RX;");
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
    std::lock_guard<std::mutex> guard(messageLock);
    if (msgIndex >= 0)
        StopCw();
    // Sending starts at the next report of an empty transmit buffer. An index outside the
    // six slots only stops what was being sent.
    msgIndex = index >= 0 && index < MessageSlotCount ? index : -1;
    msgPos = 0;
    repeatCountdown = -1;
}

void TElecraftRadio::StopAllMessages()
{
    {
        std::lock_guard<std::mutex> guard(messageLock);
        if (msgIndex >= 0) {
            StopCw();
            msgIndex = -1;
            msgPos = 0;
            repeatCountdown = -1;
        }
        msgSending = false;
    }
    SignalEvent(msgOverEvent);
}

void TElecraftRadio::SetAutoRepeatDelay(const std::string& text)
{
    repeatDelay = DecimalValue(text);
}

void TElecraftRadio::HandleTransmitBuffer(char countCharacter)
{
    int count = countCharacter - '0';
    tbCount = count;
    std::lock_guard<std::mutex> guard(messageLock);
    // The last chunk was handed over and the radio has keyed it all: the message is over.
    if (msgSending && countCharacter == '0' && msgPos == 0) {
        SignalEvent(msgOverEvent);
        msgSending = false;
    }
    keyboardPending = !keyboardRing.IsEmpty() || !keyboardRing.Outgoing().empty();
    if (msgIndex >= 0 || keyboardPending) {
        keyboardRing.TakeIntoOutgoing();
        SendMessageChunk(count);
    }
}

void TElecraftRadio::SendMessageChunk(int count)
{
    if (count != 0 || msgIndex < 0) {
        if (count == 0 && keyboardPending)
            FlushKeyboard();
        return;
    }
    if (msgPos == 0) {
        // Between repetitions of the CQ message, each empty report counts the pause down.
        if (--repeatCountdown >= 1)
            return;
        msgSending = true;
        SignalEvent(msgStartEvent);
    }
    SendCommand("KYW;");
    std::string_view text(messageSlots[msgIndex]);
    TMessageChunk chunk = NextMessageChunk(text, msgPos, ChunkSize);
    SendKy(*this, text.substr(static_cast<size_t>(chunk.start), static_cast<size_t>(chunk.length)));
    msgSending = true;
    SignalEvent(msgStartEvent);
    msgPos = chunk.nextPos;
    if (chunk.last) {
        if (!autoRepeat || msgIndex > 0)
            msgIndex = -1;
        else
            repeatCountdown = repeatDelay - 1;
        msgPos = 0;
    }
}

void TElecraftRadio::FlushKeyboard()
{
    std::string_view outgoing = keyboardRing.Outgoing();
    if (outgoing.empty())
        return;
    SendCommand("KYW;");
    SendKy(*this, outgoing);
    keyboardRing.ClearOutgoing();
}

void TElecraftRadio::SendKeyboardChar(char c)
{
    std::lock_guard<std::mutex> guard(messageLock);
    if (tbCount < 19) {
        keyboardRing.TakeIntoOutgoing();
        FlushKeyboard();
        if (c != ';')
            SendKy(*this, std::string_view(&c, 1));
    } else {
        keyboardRing.Put(c);
    }
}

void TElecraftRadio::ChangePaddleSpeed(int speed)
{
    if (!paddleTracksExternal)
        return;
    SetKeyerSpeed(speed);
    RefreshPanelFromAnyThread();
}

void TElecraftRadio::IncrementPaddleSpeed(int step)
{
    int speed = state.keyerSpeed + step;
    SetKeyerSpeed(speed);
    RefreshPanelFromAnyThread();
}

} // namespace tarnwick
