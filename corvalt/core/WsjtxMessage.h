// WSJT-X's network messages (also sent by JTDX and JS8Call): Qt data-stream datagrams,
// big-endian, that begin with the magic number and a schema. Only the two messages that
// carry a logged contact are read; the others are named and passed over.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <velmora/DateTime.h>

inline constexpr uint32_t WsjtxMagic = 0xadbccbda;
inline constexpr uint32_t WsjtxQsoLogged = 5;
inline constexpr uint32_t WsjtxLoggedAdif = 12;

enum class TWsjtxReading {
    NotWsjtx,    // no magic: maybe another program's datagram
    Malformed,   // magic, but an unknown schema, a cut field or an absurd length
    Other,       // a message that carries no contact (heartbeat, status, decode ...)
    QsoLogged,
    LoggedAdif,
};

// "QSO Logged": what the operator logged in the other program. A time that did not come
// (older senders stop after the name) or could not be read is left 0.
struct TWsjtxContact {
    std::string Id;   // the sending program's name, "WSJT-X", "JTDX", "JS8Call"
    platform::TDateTime TimeOff = 0;
    platform::TDateTime TimeOn = 0;
    std::string Call, Grid, Mode, ReportSent, ReportReceived, Power, Comments, Name;
    uint64_t FrequencyHz = 0;
};

struct TWsjtxMessage {
    TWsjtxReading Kind = TWsjtxReading::NotWsjtx;
    TWsjtxContact Contact;   // QsoLogged
    std::string AdifText;    // LoggedAdif
};

// Never reads past size, whatever the bytes say.
TWsjtxMessage ReadWsjtxMessage(const uint8_t* data, size_t size);
