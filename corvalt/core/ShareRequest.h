// What the program asks the driver for one radio's port of a protocol.
#pragma once
#include <cstdint>
#include <string>

enum class TShareProtocol { Hamlib, Flrig, CwDaemon };

struct TShareRequest {
    bool On = false;
    std::string Address;
    int32_t Port = 0;
    // Who the driver's ports let in, and the minutes a silent client is kept.
    std::string AllowList;
    int32_t IdleMinutes = 0;
    // flrig's raw CAT passthrough.
    bool AllowCatString = false;
};
