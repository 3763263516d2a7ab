// Every contact filed, typed with F7 or logged by another program, is passed on as an ADIF
// datagram (as WSJT-X's secondary UDP server and fldigi send them) to the UDP targets the INI
// file lists in LOGGER_FORWARD, so Wavelog Gate, GridTracker, Log4OM or a second station hear
// it. A contact never goes back to the target it came from; a target that cannot be reached
// is told to the operator once, not at each contact.
#pragma once
#include <string>
#include <vector>

#include "UdpPeer.h"

class TContactForwarder {
public:
    TContactForwarder() = default;
    ~TContactForwarder();
    TContactForwarder(const TContactForwarder&) = delete;
    TContactForwarder& operator=(const TContactForwarder&) = delete;

    // "address:port" entries separated by commas; a multicast address reaches its group on
    // this network. An entry that cannot be read or reached is told (TakeProblems).
    void SetTargets(const std::string& list);
    size_t TargetCount() const { return targets.size(); }
    void Send(const std::string& colonRecord, const TUdpPeer& from);
    // The texts for the operator since the last call.
    std::vector<std::string> TakeProblems();

private:
    struct TTarget {
        TUdpPeer Peer;
        int Socket = -1;
        bool Told = false;
    };
    void Close();
    void Tell(TTarget& target, int error);

    std::vector<TTarget> targets;
    std::vector<std::string> problems;
};
