// The network ports of each radio slot, switched on and off by the host: Hamlib's rigctld
// protocol, flrig's XML-RPC and cwdaemon. A port outlives the radio's connections: while the
// slot is empty its clients are told the radio is not there, and they are served again once
// the host connects it anew.
#pragma once
#include <string>

namespace tarnwick::netshare {

enum class TShareProtocol { Hamlib, Flrig, CwDaemon };

struct TSharePort {
    bool on = false;
    std::string address;           // "" for 127.0.0.1
    int port = 0;                  // 0 picks a free one
    bool allowCatString = false;   // flrig's raw CAT passthrough
};

// Switches the slot's port of the protocol on at address:port (a running port elsewhere
// moves) or off. Returns the port listened on, 0 when off or when it could not listen (the
// reason in error).
int ShareRadio(TShareProtocol protocol, int radioId, const TSharePort& wanted, std::string& error);

// The machines every port of both slots lets in (see TPeerAllowList) and the minutes a
// silent client is kept (0 or less: the default). Ports opened afterwards follow it; a
// running port that is switched on again with other peers reopens.
void SetSharePeers(const std::string& allowList, int idleMinutes);

}   // namespace tarnwick::netshare
