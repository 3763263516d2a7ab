// Listens on the serial I/O log port for the records the operator's program sends,
// files each one in the log file as soon as it is complete and keeps the latest fields
// for the list.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <velmora/DateTime.h>

#include "LineSettingTexts.h"
#include "LogRecord.h"
#include "RecordFramer.h"

class TSIOThread;

class TQsoLogData {
public:
    // Records kept in memory while the log file is gone, and records waiting for the
    // list, are held up to this many each; beyond it the oldest go, so a noisy line
    // cannot use up the memory.
    static constexpr size_t MaxHeldRecords = 10000;

    // logFile: the log file in use; completed records are appended to it at once.
    TQsoLogData(const std::string& portName, const std::string& logFile);
    ~TQsoLogData();
    TQsoLogData(const TQsoLogData&) = delete;
    TQsoLogData& operator=(const TQsoLogData&) = delete;

    // The texts of the setup dialog and the restart file; a baud rate or data bits that
    // are not a number keep their defaults.
    void Configure(const std::string& portName, const std::string& baud, const std::string& dataBits,
                   const std::string& stopBits, const std::string& parity);
    // Starts a fresh reader thread on the port; recordEvent is signalled for each record.
    bool Open(const std::string& portName, uintptr_t recordEvent);
    // Ends the reader thread, closing its port, then files what is pending into fileName.
    void StopAndFile(const std::string& fileName);
    // From now on records are filed in fileName; those still pending go there now.
    // Nothing is written while the file does not exist: the records stay pending.
    void FileRecordsInto(const std::string& fileName);
    bool IsPortOpen() const;
    // False once listening was stopped.
    bool HasReader() const { return reader != nullptr; }

    // The reader thread's data handler, on the user-interface thread.
    void ReceiveBytes(const uint8_t* bytes, int count);

    // The fields of the latest record, cut to the list's widths.
    const TLogFields& Fields() const { return fields; }
    const std::string& LastRecord() const { return lastRecord; }
    const std::deque<std::string>& PendingRecords() const { return pending; }
    // The fields of every record received since the last call, in arrival order.
    std::vector<TLogFields> TakeUnshownRecords();
    // Contacts received since listening began, and when the last came (UTC).
    size_t ReceivedCount() const { return receivedCount; }
    platform::TDateTime LastReceivedUtc() const { return lastReceivedUtc; }

    std::string PortName;
    uint32_t Baud = 9600;
    uint8_t DataBits = 8;
    uint8_t StopBitsCode = 0;   // 0 one, 1 one and a half, 2 two
    uint8_t ParityCode = 0;     // 0 none, 1 odd, 2 even, 3 mark, 4 space

private:
    void CompleteRecord(const std::string& text);
    void FilePending();

    TRecordFramer framer;
    TLogFields fields;
    std::string lastRecord;
    std::deque<std::string> pending;
    std::deque<TLogFields> unshown;
    std::string logFile;
    uintptr_t recordEvent = 0;
    std::unique_ptr<TSIOThread> reader;
    size_t receivedCount = 0;
    platform::TDateTime lastReceivedUtc = 0;
};

// What the receiver is doing, for its status line: the port it listens on and whether
// contacts arrive; nullptr when it does not listen.
std::string ListeningStatusText(const TQsoLogData* listening);
