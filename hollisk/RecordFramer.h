// Cuts the bytes of the serial line into log records at their ";".
#pragma once
#include <cstdint>
#include <string>

class TRecordFramer {
public:
    // The most a record may hold, its ":;" included.
    static constexpr size_t BufferSize = 300;

    // True when this byte completed a record; its text, ":;" included, is then in Record().
    bool Feed(uint8_t byte);
    const std::string& Record() const { return record; }
    // Bytes of the record being received.
    size_t Pending() const { return buffer.size(); }

private:
    std::string buffer;
    std::string record;
    bool inRecord = false;
    bool overflowed = false;
};
