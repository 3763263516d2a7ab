/*
 * Frames the bytes a TSIOThread reader delivers into records. For each record it keeps the text
 * pending for the log file and the parsed fields for the list, each in a queue bounded by
 * MaxHeldRecords. After a chunk that completes records, the pending ones are appended to the log
 * file and the record event is set once per record, which wakes the listener. ListeningStatusText
 * turns this state into the status line.
 */
#include "QsoLogData.h"

#include <charconv>

#include <velmora/Events.h>
#include <velmora/Files.h>

#include "SIOThread.h"
#include "TextHelpers.h"

namespace {

constexpr int ReaderSleepMs = 100;
constexpr const char* PortInUseMessage = "Error opening comm port. Port already in use?";

// Only text that is all digits, from 1 to T's largest value, is taken. Anything else leaves value
// as it was: empty, "9600x", "0", or "300" for a uint8_t, where ~T(0) gives 255.
template <typename T> void ReadPositive(const std::string& text, T& value)
{
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && number > 0 && number <= T(~T(0)))
        value = static_cast<T>(number);
}

// Past MaxHeldRecords the oldest item goes: the 10001st push drops the first.
template <typename T> void PushBounded(std::deque<T>& queue, T item)
{
    queue.push_back(std::move(item));
    if (queue.size() > TQsoLogData::MaxHeldRecords)
        queue.pop_front();
}

}   // namespace

TQsoLogData::TQsoLogData(const std::string& portName, const std::string& logFile) : PortName(portName), logFile(logFile)
{
}

// reader is declared after the framer and the queues, so the default destructor ends it before
// them, while its handler can still use them.
TQsoLogData::~TQsoLogData() = default;

void TQsoLogData::Configure(const std::string& portName, const std::string& baud, const std::string& dataBits,
                            const std::string& stopBits, const std::string& parity)
{
    PortName = portName;
    ReadPositive(baud, Baud);
    ReadPositive(dataBits, DataBits);
    StopBitsCode = StopBitsCodeOf(stopBits);
    ParityCode = ParityCodeOf(parity);
}

bool TQsoLogData::Open(const std::string& portName, uintptr_t event)
{
    // The old reader is destroyed before a new one opens the port.
    reader.reset();
    PortName = portName;
    recordEvent = event;
    reader = std::make_unique<TSIOThread>(
        PortName, [this](const uint8_t* bytes, int count) { ReceiveBytes(bytes, count); }, ReaderSleepMs,
        PortInUseMessage);
    reader->ConfigurePort(PortName, Baud, DataBits, StopBitsCode, ParityCode, false, false);
    return reader->OpenPort();
}

void TQsoLogData::StopAndFile(const std::string& fileName)
{
    // The port is closed before the last records are filed.
    reader.reset();
    FileRecordsInto(fileName);
}

void TQsoLogData::FileRecordsInto(const std::string& fileName)
{
    logFile = fileName;
    FilePending();
}

bool TQsoLogData::IsPortOpen() const
{
    return reader && reader->IsPortOpen();
}

void TQsoLogData::ReceiveBytes(const uint8_t* bytes, int count)
{
    // One chunk can complete several records; they are counted so each gets its own event below.
    int completed = 0;
    for (int i = 0; i < count; ++i) {
        if (framer.Feed(bytes[i])) {
            CompleteRecord(framer.Record());
            ++completed;
        }
    }
    // A chunk that only continues a record files nothing and signals nothing.
    if (completed == 0)
        return;
    // On the disk before anyone is told: a contact shown in the list survives a crash.
    FilePending();
    for (int i = 0; i < completed; ++i)
        PlatformSetEvent(recordEvent);
}

std::vector<TLogFields> TQsoLogData::TakeUnshownRecords()
{
    // Copies in arrival order and empties the queue; a second call before new records returns an
    // empty vector.
    std::vector<TLogFields> records(unshown.begin(), unshown.end());
    unshown.clear();
    return records;
}

void TQsoLogData::CompleteRecord(const std::string& text)
{
    // lastRecord and fields hold only the newest record; the queues keep each record until it is
    // taken or filed.
    lastRecord = text;
    ++receivedCount;
    lastReceivedUtc = platform::NowUtc();
    PushBounded(pending, text);
    ParseLogRecord(text, fields, true);
    PushBounded(unshown, fields);
}

void TQsoLogData::FilePending()
{
    // With no file name, a missing file or nothing pending, nothing is written; the records stay
    // pending, up to MaxHeldRecords, for a later call.
    if (pending.empty() || logFile.empty() || !platform::FileExists(logFile))
        return;
    // All pending records go into one append, one line each.
    std::string text;
    for (const std::string& record : pending)
        text += record + "\n";
    // pending is cleared only after a successful append; after a failed write the same records are
    // tried again next time.
    if (platform::AppendDurable(logFile, text))
        pending.clear();
}

std::string ListeningStatusText(const TQsoLogData* listening)
{
    // Without an object, or with one whose reader StopAndFile ended, the text reads as not
    // listening. A reader whose port is not open gets its own text.
    if (!listening || !listening->HasReader())
        return "Not listening: choose Configuration, Serial I/O Logging Port";
    if (!listening->IsPortOpen())
        return "Not listening: port " + listening->PortName + " could not be opened or went away";
    std::string text = "Listening on " + listening->PortName + " at " + std::to_string(listening->Baud) + " baud: ";
    const size_t count = listening->ReceivedCount();
    if (count == 0)
        return text + "no contact received yet";
    // A count of 1 gives "1 contact" and 2 gives "2 contacts", followed by the last arrival time
    // as hh:nn:ss UTC.
    return text + std::to_string(count) + (count == 1 ? " contact" : " contacts") + " received, the last at " +
           platform::FormatDateTime("hh:nn:ss", listening->LastReceivedUtc()) + " UTC";
}
