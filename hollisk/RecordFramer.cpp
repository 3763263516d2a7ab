#include "RecordFramer.h"

#include "LogRecord.h"

bool TRecordFramer::Feed(uint8_t byte)
{
    // Control bytes never belong to a record: the line ends and the carriage return a
    // sender writes when it opens its port, and zero bytes of line noise, are dropped
    // so they cannot cut or prefix the contact that follows.
    if (byte < 0x20 || byte == 0x7f)
        return false;
    const bool terminator = byte == static_cast<uint8_t>(LogRecordTerminator);
    if (!inRecord) {
        // A ";" between records ends nothing and must not become part of the next one.
        if (terminator)
            return false;
        inRecord = true;
    }
    if (buffer.size() < BufferSize)
        buffer.push_back(static_cast<char>(byte));
    else
        overflowed = true;
    if (!terminator)
        return false;
    // A record too long for the buffer is dropped whole, its ";" with it, so the next
    // one starts clean.
    const bool complete = !overflowed;
    if (complete)
        record = buffer;
    buffer.clear();
    inRecord = false;
    overflowed = false;
    return complete;
}
