// What the radio's slots see of a sharing port, whatever its protocol: one way to open it on
// an address with the machines it lets in, and to read back where it listens.
#pragma once
#include <chrono>
#include <string>

#include <velmora/PeerAllowList.h>

namespace tarnwick::netshare {

// Who may stay connected: the machines let in, and how long a silent client is kept. WSJT-X
// and its kind ask every second or so; ten minutes of silence is a program left hanging
// while the operator is away, and closing it frees its place for one that talks.
struct TSharePeers {
    platform::TPeerAllowList allowed;
    std::chrono::seconds idleLimit{600};
};

// What a port is opened with beyond its address.
struct TPortOptions {
    TSharePeers peers;
    bool allowCatString = false;   // flrig's raw CAT passthrough
};

class ISharePort {
public:
    virtual ~ISharePort() = default;
    // Binds and starts serving, a running port first stopping; false when the address is not
    // an IPv4 address of this machine or the port is taken (the reason in Error()).
    virtual bool Start(const std::string& address, int port, const TPortOptions& options) = 0;
    // A port that stops leaves the transmitter receiving.
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
    virtual const std::string& Address() const = 0;
    virtual int Port() const = 0;
    virtual const std::string& Error() const = 0;
};

}   // namespace tarnwick::netshare
