#include "LoggerUdpListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <velmora/Events.h>

#include <TextHelpers.h>

#include "TextFields.h"

namespace {

constexpr const char* LoopbackAddress = "127.0.0.1";
// Room for a burst of a few thousand contacts while the disk is slow.
constexpr int ReceiveBufferBytes = 4 * 1024 * 1024;
constexpr size_t QueueCapacity = 10000;
constexpr size_t MaxDatagram = 65536;

bool IsMulticast(in_addr_t address)
{
    return (ntohl(address) & 0xf0000000u) == 0xe0000000u;
}

bool IsLoopback(uint32_t hostOrder)
{
    return (hostOrder & 0xff000000u) == 0x7f000000u;
}

// This computer's IPv4 addresses, host order.
std::vector<uint32_t> LocalAddresses()
{
    std::vector<uint32_t> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next)
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET)
            addresses.push_back(ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr));
    freeifaddrs(list);
    return addresses;
}

bool ReadPort(const std::string& text, uint16_t& port)
{
    const std::string digits = Trim(text);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::stol(digits);
    port = static_cast<uint16_t>(value);
    return value <= 65535;
}

}   // namespace

TLoggerUdpListener::TLoggerUdpListener(TDeliver deliver, THear hear)
    : deliver(std::move(deliver)), hear(std::move(hear))
{
}

TLoggerUdpListener::~TLoggerUdpListener()
{
    Stop();
}

bool TLoggerUdpListener::Start(const std::string& address, const std::string& port, const std::string& allowedPeers)
{
    Stop();
    error.clear();
    counts = {};
    if (!Open(address, port, allowedPeers)) {
        if (socketFd >= 0)
            close(socketFd);
        socketFd = -1;
        return false;
    }
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    event = PlatformCreateEvent(0);
    listener = std::make_unique<TListenerThread>("cv-udp-deliver", event, [this] { Deliver(); });
    stopping = false;
    // Ended and joined by Stop(): the operator switching the port off, or the listener going
    // with the main window.
    receiver = std::thread([this] { Receive(); });
    return true;
}

bool TLoggerUdpListener::Open(const std::string& address, const std::string& port, const std::string& allowedPeers)
{
    const std::string host =
        Trim(address).empty() || SameText(Trim(address), "localhost") ? LoopbackAddress : Trim(address);
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    uint16_t portNumber = 0;
    if (inet_pton(AF_INET, host.c_str(), &socketAddress.sin_addr) != 1 || !ReadPort(port, portNumber)) {
        error = "Contacts from other programs cannot be received: " + host + " port " + Trim(port) +
                " is not an IPv4 address and port.";
        return false;
    }
    socketAddress.sin_port = htons(portNumber);
    const bool multicast = IsMulticast(socketAddress.sin_addr.s_addr);
    socketFd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int yes = 1;
    // A multicast group is shared with the other listeners of the station (GridTracker, JTAlert).
    if (socketFd < 0 || (multicast && setsockopt(socketFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0) ||
        bind(socketFd, reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0) {
        error = errno == EADDRINUSE
                    ? "UDP port " + std::to_string(portNumber) + " on " + host +
                          " is in use by another program, so contacts from other programs cannot be received. "
                          "Choose another port, or a multicast address that programs can share."
                    : "Contacts from other programs cannot be received on " + host + " port " +
                          std::to_string(portNumber) + ": " + std::strerror(errno);
        return false;
    }
    const int bufferBytes = ReceiveBufferBytes;
    setsockopt(socketFd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    allowed.clear();
    const std::vector<uint32_t> local = LocalAddresses();
    allowed.insert(local.begin(), local.end());
    for (const std::string& peer : SplitFields(allowedPeers, ',', true)) {
        in_addr peerAddress{};
        if (inet_pton(AF_INET, Trim(peer).c_str(), &peerAddress) == 1)
            allowed.insert(ntohl(peerAddress.s_addr));
    }
    if (multicast) {
        // Join on every interface: WSJT-X sends on the loopback interface unless told otherwise.
        bool joined = false;
        for (uint32_t interfaceAddress : local) {
            ip_mreq request{};
            request.imr_multiaddr = socketAddress.sin_addr;
            request.imr_interface.s_addr = htonl(interfaceAddress);
            joined = setsockopt(socketFd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0 || joined;
        }
        if (!joined) {
            error = "Contacts from other programs cannot be received: the multicast group " + host +
                    " could not be joined: " + std::strerror(errno);
            return false;
        }
    }
    socklen_t length = sizeof socketAddress;
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&socketAddress), &length);
    boundPort = ntohs(socketAddress.sin_port);
    return true;
}

void TLoggerUdpListener::Stop()
{
    if (receiver.joinable()) {
        stopping = true;
        const uint64_t one = 1;
        (void)!write(wakeFd, &one, sizeof one);
        receiver.join();
    }
    listener.reset();
    if (event != 0)
        PlatformCloseEvent(event);
    event = 0;
    for (int* fd : {&socketFd, &wakeFd}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    std::lock_guard<std::mutex> guard(lock);
    queue.clear();
    heardQueue.clear();
}

bool TLoggerUdpListener::Running() const
{
    return listener != nullptr;
}

int TLoggerUdpListener::BoundPort() const
{
    return boundPort;
}

const std::string& TLoggerUdpListener::Error() const
{
    return error;
}

TLoggerUdpCounts TLoggerUdpListener::Counts() const
{
    std::lock_guard<std::mutex> guard(lock);
    return counts;
}

void TLoggerUdpListener::Receive()
{
    pthread_setname_np(pthread_self(), "logger-udp");
    std::vector<uint8_t> buffer(MaxDatagram);
    while (!stopping) {
        pollfd fds[2] = {{wakeFd, POLLIN, 0}, {socketFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN)
            ReadDatagrams(buffer);
    }
}

void TLoggerUdpListener::ReadDatagrams(std::vector<uint8_t>& buffer)
{
    bool queued = false;
    for (;;) {
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        const ssize_t size =
            recvfrom(socketFd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&peer), &peerLength);
        if (size < 0)
            break;
        const bool fromAllowed = Allowed(ntohl(peer.sin_addr.s_addr));
        TLoggerDatagram datagram;
        if (fromAllowed)
            datagram = ReadLoggerDatagram(buffer.data(), static_cast<size_t>(size));
        std::lock_guard<std::mutex> guard(lock);
        ++counts.Datagrams;
        if (!fromAllowed) {
            ++counts.Refused;
            continue;
        }
        switch (datagram.Kind) {
        case TDatagramKind::Ignored: ++counts.Ignored; break;
        case TDatagramKind::Heard:
            ++counts.Heard;
            // Decodes come by the dozen every fifteen seconds; a full queue takes no more until
            // the user-interface thread has caught up.
            if (hear && heardQueue.size() < QueueCapacity) {
                datagram.Heard.From = {ntohl(peer.sin_addr.s_addr), ntohs(peer.sin_port)};
                heardQueue.push_back(std::move(datagram.Heard));
                queued = true;
            }
            break;
        case TDatagramKind::Malformed: ++counts.Malformed; break;
        case TDatagramKind::Contacts:
            for (TOtherContact& contact : datagram.Contacts) {
                ++counts.Contacts;
                contact.From = {ntohl(peer.sin_addr.s_addr), ntohs(peer.sin_port)};
                if (queue.size() >= QueueCapacity) {
                    ++counts.Overflowed;
                    continue;
                }
                queue.push_back(std::move(contact));
                queued = true;
            }
            break;
        }
    }
    if (queued)
        PlatformSetEvent(event);
}

bool TLoggerUdpListener::Allowed(uint32_t peer) const
{
    return IsLoopback(peer) || allowed.contains(peer);
}

void TLoggerUdpListener::Deliver()
{
    std::vector<TOtherContact> contacts;
    std::vector<TWsjtxHeard> heard;
    {
        std::lock_guard<std::mutex> guard(lock);
        contacts.swap(queue);
        heard.swap(heardQueue);
    }
    // Contacts first: a decode after a contact is answered with that contact filed.
    if (!contacts.empty())
        deliver(contacts);
    if (!heard.empty())
        hear(heard);
}

bool TLoggerUdpListener::SendTo(const TUdpPeer& peer, const std::string& datagram) const
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(peer.Address);
    to.sin_port = htons(peer.Port);
    return socketFd >= 0 &&
           sendto(socketFd, datagram.data(), datagram.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
                  sizeof to) == static_cast<ssize_t>(datagram.size());
}
