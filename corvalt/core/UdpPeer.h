// A program on the network as its datagrams show it: IPv4 address and port, host order.
#pragma once
#include <cstdint>
#include <string>

struct TUdpPeer {
    uint32_t Address = 0;   // 0: none (typed in the log line)
    uint16_t Port = 0;
    bool operator==(const TUdpPeer&) const = default;
};

// "127.0.0.1:2237" ("localhost" for the loopback address); false when it is no IPv4 address and port.
bool ReadUdpPeer(const std::string& text, TUdpPeer& peer);
std::string UdpPeerText(const TUdpPeer& peer);
