// cwdaemon's datagrams as loggers send them (tlf, CQRLOG, QLog, not1mm): plain text is keyed;
// ESC and one character make a request, some with a number after it. One row per request:
// its character, what it is, and the values cwdaemon accepts.
#pragma once
#include <string>
#include <string_view>

namespace tarnwick::netshare {

enum class TCwRequestKind {
    Text,             // text to key; a '^' in it asks for the text before it back once keyed
    Reset,            // ESC 0: back to the start (keying stopped, replies forgotten)
    Speed,            // ESC 2: words per minute
    Tone,             // ESC 3: sidetone in Hz
    Abort,            // ESC 4: stop keying at once
    Exit,             // ESC 5: cwdaemon ends itself
    WordMode,         // ESC 6
    Weight,           // ESC 7
    Device,           // ESC 8: the keying device
    Port,             // ESC 9: the network port
    Ptt,              // ESC a: 1 transmit, 0 receive
    SsbSource,        // ESC b
    Tune,             // ESC c: a carrier for seconds
    PttDelay,         // ESC d: milliseconds
    Band,             // ESC e: band switch output
    SoundSystem,      // ESC f
    Volume,           // ESC g
    ReplyWhenKeyed,   // ESC h: the text back, after "h", once the next text has been keyed
    Unknown,          // an escape cwdaemon does not know: ignored
    Invalid,          // a known escape with a value it does not accept: ignored
};

struct TCwRequestSpec {
    char code;
    TCwRequestKind kind;
    bool numeric;   // a whole number follows, within [lowest, highest]
    int lowest, highest;
};

inline constexpr TCwRequestSpec CwRequests[] = {
    {'0', TCwRequestKind::Reset, false, 0, 0},          {'2', TCwRequestKind::Speed, true, 4, 60},
    {'3', TCwRequestKind::Tone, true, 0, 4000},         {'4', TCwRequestKind::Abort, false, 0, 0},
    {'5', TCwRequestKind::Exit, false, 0, 0},           {'6', TCwRequestKind::WordMode, false, 0, 0},
    {'7', TCwRequestKind::Weight, true, -50, 50},       {'8', TCwRequestKind::Device, false, 0, 0},
    {'9', TCwRequestKind::Port, false, 0, 0},           {'a', TCwRequestKind::Ptt, true, 0, 1},
    {'b', TCwRequestKind::SsbSource, true, 0, 1},       {'c', TCwRequestKind::Tune, true, 0, 10},
    {'d', TCwRequestKind::PttDelay, true, 0, 50},       {'e', TCwRequestKind::Band, true, 0, 15},
    {'f', TCwRequestKind::SoundSystem, false, 0, 0},    {'g', TCwRequestKind::Volume, true, 0, 100},
    {'h', TCwRequestKind::ReplyWhenKeyed, false, 0, 0},
};

// The longest datagram read; cwdaemon's own limit is smaller.
inline constexpr size_t CwDatagramCapacity = 1024;

struct TCwRequest {
    TCwRequestKind kind = TCwRequestKind::Unknown;
    int value = 0;
    std::string text;   // Text: what to key; ReplyWhenKeyed: what to send back; Device, SoundSystem: the name
};

TCwRequest ReadCwDatagram(std::string_view datagram);

}   // namespace tarnwick::netshare
