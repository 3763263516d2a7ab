/*
 * Passes each filed contact on as one ADIF record per UDP datagram to the targets listed in a
 * comma-separated setting. SetTargets opens a connected socket for each valid IPv4 peer. Send
 * writes to every open target except the one the contact came from. Failures become one message
 * per target, held until TakeProblems hands them over.
 */
#include "ContactForwarder.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

#include "AdifLog.h"
#include "TextFields.h"

namespace {

bool IsMulticast(uint32_t hostOrder)
{
    return (hostOrder & 0xf0000000u) == 0xe0000000u;
}

// A connected socket hears the target's "port unreachable" and reports it at the next send.
int ConnectedSocket(const TUdpPeer& peer)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (IsMulticast(peer.Address)) {
        // The station's own network, not beyond the first router.
        const unsigned char hops = 1;
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(peer.Address);
    address.sin_port = htons(peer.Port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // errno is kept across close so that SetTargets can report why connect failed.
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}   // namespace

TContactForwarder::~TContactForwarder()
{
    Close();
}

void TContactForwarder::Close()
{
    for (TTarget& target : targets)
        if (target.Socket >= 0)
            close(target.Socket);
    targets.clear();
}

void TContactForwarder::SetTargets(const std::string& list)
{
    Close();
    for (const std::string& entry : SplitFields(list, ',', true)) {
        TTarget target;
        if (!ReadUdpPeer(entry, target.Peer)) {
            problems.push_back("Contacts are not passed on to \"" + entry +
                               "\" (LOGGER_FORWARD): it is not an IPv4 address and port such as 127.0.0.1:2333.");
            continue;
        }
        // A target whose socket failed stays in the list, already told, and Send passes it by.
        target.Socket = ConnectedSocket(target.Peer);
        if (target.Socket < 0)
            Tell(target, errno);
        targets.push_back(target);
    }
}

void TContactForwarder::Send(const std::string& colonRecord, const TUdpPeer& from)
{
    const std::string adif = AdifRecord(colonRecord);
    if (adif.empty())
        return;
    for (TTarget& target : targets) {
        if (target.Socket < 0 || target.Peer == from)
            continue;
        // Reading SO_ERROR returns and clears an error left by a refused datagram, such as
        // ECONNREFUSED. A getsockopt failure counts as no error.
        int error = 0;
        socklen_t length = sizeof error;
        // MSG_DONTWAIT turns a full buffer into EAGAIN, which is not reported. MSG_NOSIGNAL keeps
        // a failed send from raising SIGPIPE.
        if (send(target.Socket, adif.data(), adif.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0)
            error = errno;
        // On this computer the answer that nobody listens comes at once.
        else if (getsockopt(target.Socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = 0;
        if (error != 0 && error != EAGAIN)
            Tell(target, error);
    }
}

void TContactForwarder::Tell(TTarget& target, int error)
{
    // Told limits the message to one per target until SetTargets builds the list again.
    if (target.Told)
        return;
    target.Told = true;
    problems.push_back("Contacts passed on to " + UdpPeerText(target.Peer) + " (LOGGER_FORWARD) do not arrive: " +
                       std::strerror(error) + ". This is said once; Corvalt goes on sending them.");
}

std::vector<std::string> TContactForwarder::TakeProblems()
{
    // Hands over the messages and leaves the list empty.
    return std::exchange(problems, {});
}
