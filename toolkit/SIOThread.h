// The serial reader thread: waits on its port and hands what arrived to the data handler
// on the user-interface thread once the line pauses (a few milliseconds, at most 20 ms after
// the first byte), in pieces of at most 1024 bytes. Writing goes straight to the port from
// the caller's thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "CommPort.h"

class TSIOThread {
public:
    using TDataHandler = std::function<void(const uint8_t* bytes, int count)>;
    static constexpr int ReceiveBufferSize = 1024;

    // sleepMs: the program's longest wait between looks at the port (100 ms, 500 ms in the driver).
    // portInUseMessage: the program's own text for a port that another program holds.
    TSIOThread(const std::string& portName, TDataHandler handler, int sleepMs, const std::string& portInUseMessage);
    ~TSIOThread();
    TSIOThread(const TSIOThread&) = delete;
    TSIOThread& operator=(const TSIOThread&) = delete;

    bool OpenPort();
    // The device went away under the reader (a pulled USB adapter): its loop has ended.
    bool DeviceLost() const;
    // Lets go of the lost device and tries the same port again with the settings in
    // force, without a message; true when it is open and read again.
    bool ReopenLostPort();
    void ClosePort();
    void ConfigurePort(const std::string& portName, uint32_t baud, uint8_t dataBits, uint8_t stopBitsCode,
                       uint8_t parityCode, bool rtsOn, bool dtrOn);
    void SetPortBaud(uint32_t baud);
    bool WriteBytes(const void* bytes, uint32_t count);
    bool IsPortOpen() const;
    TCommPort& Port();

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl;
};
