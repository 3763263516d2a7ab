// WSJT-X's network messages (also sent by JTDX and JS8Call): Qt data-stream datagrams,
// big-endian, that begin with the magic number and a schema. The two messages that carry a
// logged contact are read, and the status (band and mode) and each decode, so the calls
// worked before can be highlighted; the others are named and passed over.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <velmora/DateTime.h>

inline constexpr uint32_t WsjtxMagic = 0xadbccbda;
inline constexpr uint32_t WsjtxStatus = 1;
inline constexpr uint32_t WsjtxDecode = 2;
inline constexpr uint32_t WsjtxQsoLogged = 5;
inline constexpr uint32_t WsjtxLoggedAdif = 12;
inline constexpr uint32_t WsjtxHighlightCallsign = 13;

enum class TWsjtxReading {
    NotWsjtx,    // no magic: maybe another program's datagram
    Malformed,   // magic, but an unknown schema, a cut field or an absurd length
    Other,       // a message that carries no contact (heartbeat, status, decode ...)
    QsoLogged,
    LoggedAdif,
    Status,
    Decode,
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
    uint32_t Schema = 0;
    std::string Id;
    TWsjtxContact Contact;          // QsoLogged
    std::string AdifText;           // LoggedAdif
    uint64_t DialFrequencyHz = 0;   // Status
    std::string Mode;               // Status: "FT8", "FT4" ...
    std::string DecodedText;        // Decode: "CQ K1ABC FN42"
};

// Never reads past size, whatever the bytes say.
TWsjtxMessage ReadWsjtxMessage(const uint8_t* data, size_t size);

// A colour of a highlight.
struct TRgb {
    uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgb&) const = default;
};

// "Highlight Callsign" to the instance id: the call in its band activity in these colours,
// or, without colours, back to its own.
std::string WsjtxHighlightMessage(uint32_t schema, const std::string& id, const std::string& call,
                                  const TRgb* background, const TRgb* foreground);
