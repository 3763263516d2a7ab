// The one serial port class of the suite: the system's line settings on top of what
// the device already has, the found state put back on close, failures as ECommError.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ECommError {
public:
    ECommError(uint8_t code, uint32_t osError) : Code(code), OsError(osError) { }
    uint8_t Code;
    uint32_t OsError;
};

class TCommPort {
public:
    TCommPort();
    // Closes the port if open; a failure to close is not raised from here.
    ~TCommPort();
    TCommPort(const TCommPort&) = delete;
    TCommPort& operator=(const TCommPort&) = delete;

    void Open();
    void Close();
    bool IsOpen() const;

    void SetPortName(const std::string& name);
    const std::string& PortName() const;

    void SetBaud(uint32_t baud);
    void SetDataBits(uint8_t bits);
    void SetParity(uint8_t parityCode);
    void SetStopBits(uint8_t stopBitsCode);
    void Configure(const std::string& name, uint32_t baud, uint8_t dataBits, uint8_t stopBitsCode, uint8_t parityCode,
                   bool rtsOn, bool dtrOn);

    uint32_t Baud() const;
    uint8_t DataBits() const;
    uint8_t StopBits() const;
    uint8_t Parity() const;
    uint8_t RtsControl() const;
    uint8_t DtrControl() const;

    void WriteData(const void* bytes, uint32_t count);
    void WriteText(const char* text);
    // Stores a zero byte after the data when fewer than maximum bytes arrived.
    uint32_t ReadData(void* buffer, uint32_t maximum);
    uint32_t BytesWaiting();
    // Returns when bytes arrive, the device goes away, wakeDescriptor turns readable or
    // milliseconds pass; whatever happened, the next call tells.
    void WaitForInput(int milliseconds, int wakeDescriptor);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl;
};

// Fills the list with the serial port names the system knows; -1 when the list cannot be read.
int ListSerialPorts(std::vector<std::string>& list);

// Control-line codes "PRPD", "PRND", "NRND", "NRPD"; empty or unknown counts as "NRND".
void ControlLinesFromCode(const std::string& code, bool& rtsOn, bool& dtrOn);
