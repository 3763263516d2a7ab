// The network control port of each radio slot, switched on and off by the host. A port
// outlives the radio's connections: while the slot is empty its clients are told the
// radio is not there, and they are served again once the host connects it anew.
#pragma once
#include <string>

namespace tarnwick::netshare {

// Switches the slot's port on at address:port (a running port elsewhere moves) or off.
// Returns the TCP port listened on, 0 when off or when it could not listen (the reason in error).
int ShareRadio(int radioId, bool on, const std::string& address, int port, std::string& error);

// The machines both slots' ports let in (see TPeerAllowList) and the minutes a silent client
// is kept (0 or less: the default). Ports opened afterwards follow it; a running port that
// is switched on again with other peers reopens.
void SetSharePeers(const std::string& allowList, int idleMinutes);

} // namespace tarnwick::netshare
