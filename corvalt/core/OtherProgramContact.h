// Contacts that other programs on the station logged and sent over the network: WSJT-X's
// messages (JTDX and JS8Call send the same) and plain ADIF datagrams (fldigi and loggers).
// Each becomes the twelve cells of the log line, so it is filed as a contact logged with F7.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <LogRecord.h>

#include "UdpPeer.h"

struct TOtherContact {
    std::string Program;   // who logged it, for the operator: "WSJT-X", "fldigi" ...
    TLogFields Cells;      // as the log line holds them; an empty cell takes its default
    TUdpPeer From = {};    // where the datagram came from
};

// What WSJT-X or JTDX tells of its band: its status (dial frequency and mode) or a decode.
struct TWsjtxHeard {
    TUdpPeer From;
    std::string Id;
    uint32_t Schema = 0;
    bool IsStatus = false;
    uint64_t DialFrequencyHz = 0;   // status
    std::string Mode;               // status
    std::string DecodedText;        // decode
};

enum class TDatagramKind {
    Contacts,    // one or more contacts
    Heard,       // a status or a decode of WSJT-X or JTDX
    Ignored,     // a message that carries no contact
    Malformed,   // wrong magic, unknown schema, a cut field, an absurd length, broken ADIF
};

struct TLoggerDatagram {
    TDatagramKind Kind = TDatagramKind::Malformed;
    std::vector<TOtherContact> Contacts;
    TWsjtxHeard Heard = {};
};

// Whatever the bytes, reads no further than size and never throws.
TLoggerDatagram ReadLoggerDatagram(const uint8_t* data, size_t size);

// Two messages about one contact (WSJT-X sends "QSO Logged" and "Logged ADIF") give the same key.
std::string ContactKey(const TOtherContact& contact);
