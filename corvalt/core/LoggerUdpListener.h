// The UDP port where other programs on the station (WSJT-X, JTDX, JS8Call, fldigi) send the
// contacts they logged. A receiving thread reads every datagram at once into a queue, so a
// burst never overflows the socket while a contact is being written, and posts the queued
// contacts to the user-interface thread, which files them; it never waits for that thread,
// so the port can be closed at any time, even from inside a delivery.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <velmora/PeerAllowList.h>
#include <velmora/ServingThread.h>
#include <velmora/Sockets.h>

#include "OtherProgramContact.h"

struct TLoggerUdpCounts {
    uint64_t Datagrams = 0;
    uint64_t Contacts = 0;
    uint64_t Ignored = 0;   // messages without a contact (heartbeats, replays ...)
    uint64_t Heard = 0;     // WSJT-X's statuses and decodes
    uint64_t Malformed = 0;
    uint64_t Refused = 0;      // from a peer that is neither this computer nor allowed
    uint64_t Overflowed = 0;   // contacts dropped because the queue was full
};

class TLoggerUdpListener {
public:
    // Runs on the user-interface thread with the contacts received since the last call.
    using TDeliver = std::function<void(std::vector<TOtherContact>& contacts)>;
    // Runs on the user-interface thread with the statuses and decodes received since the last call.
    using THear = std::function<void(std::vector<TWsjtxHeard>& heard)>;

    // Statuses and decodes are kept only for a hear function.
    explicit TLoggerUdpListener(TDeliver deliver, THear hear = {});
    ~TLoggerUdpListener();
    TLoggerUdpListener(const TLoggerUdpListener&) = delete;
    TLoggerUdpListener& operator=(const TLoggerUdpListener&) = delete;

    // Opens the port: an IPv4 address (one in 224.0.0.0/4 joins that multicast group and
    // shares the port) and a port number (0 picks a free one). allowedPeers lists the
    // addresses and ranges of other computers whose contacts are taken (as the network
    // control port's list); this computer's always are.
    // False, with Error() in words for the operator, when the port cannot be opened.
    bool Start(const std::string& address, const std::string& port, const std::string& allowedPeers);
    // After this no contact is delivered any more; a delivery already running on the
    // user-interface thread ends with the contacts it holds.
    void Stop();
    bool Running() const;
    int BoundPort() const;
    const std::string& Error() const;
    TLoggerUdpCounts Counts() const;
    // An answer to a program that sent here, from this port (where WSJT-X expects it).
    bool SendTo(const TUdpPeer& peer, const std::string& datagram) const;

private:
    // What the receiving thread and the hand-overs queued on the user-interface thread share;
    // a hand-over still queued after Stop() keeps it alive and finds it closed.
    struct TInbox;

    bool Open(const std::string& address, const std::string& port, const std::string& allowedPeers);
    void Receive();
    void ReadDatagrams(std::string& buffer);
    static void HandOver(const std::shared_ptr<TInbox>& inbox);

    TDeliver deliver;
    THear hear;
    platform::TBoundSocket bound;
    platform::TPeerAllowList allowed;
    std::string error;
    std::shared_ptr<TInbox> inbox;
    platform::TServingThread receiver;
};
