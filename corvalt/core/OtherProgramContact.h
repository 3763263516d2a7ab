// Contacts that other programs on the station logged and sent over the network: WSJT-X's
// messages (JTDX and JS8Call send the same) and plain ADIF datagrams (fldigi and loggers).
// Each becomes the twelve cells of the log line, so it is filed as a contact logged with F7.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <LogRecord.h>

struct TOtherContact {
    std::string Program;   // who logged it, for the operator: "WSJT-X", "fldigi" ...
    TLogFields Cells;      // as the log line holds them; an empty cell takes its default
};

enum class TDatagramKind {
    Contacts,    // one or more contacts
    Ignored,     // a message that carries no contact
    Malformed,   // wrong magic, unknown schema, a cut field, an absurd length, broken ADIF
};

struct TLoggerDatagram {
    TDatagramKind Kind = TDatagramKind::Malformed;
    std::vector<TOtherContact> Contacts;
};

// Whatever the bytes, reads no further than size and never throws.
TLoggerDatagram ReadLoggerDatagram(const uint8_t* data, size_t size);

// Two messages about one contact (WSJT-X sends "QSO Logged" and "Logged ADIF") give the same key.
std::string ContactKey(const TOtherContact& contact);
