// The serial I/O log: a second serial port that receives every logged contact, for a
// logging program such as Hollisk. The port is only written.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct TRestartSettings;
class TSIOThread;

class TSerialIoLog {
public:
    TSerialIoLog();
    ~TSerialIoLog();

    // Replaces any running log with one on the port and line settings given as the
    // dialog shows them; the settings keep the texts for the next run. False when the
    // port did not open (the operator has been told), the log then stays with its port closed.
    bool Start(TRestartSettings& settings, const std::string& port, const std::string& baud,
               const std::string& dataBits, const std::string& stopBits, const std::string& parity);
    void Stop();
    bool Exists() const;
    bool Running() const;
    // Writes the bytes while running; a port that has gone takes nothing and reports nothing.
    void Send(const std::string& bytes);

    uint8_t StopBitsCode = 0;
    uint8_t DataBits = 8;
    uint32_t Baud = 9600;
    uint8_t ParityCode = 0;

private:
    std::unique_ptr<TSIOThread> thread;
};
