/*
 * Wraps POSIX calls for IPv4 TCP and UDP sockets, each made non-blocking and close-on-exec. Bind
 * serves both ListenTcp and BindUdp, and reports failure as a TBindResult with a message. TSocket
 * owns one descriptor and closes it on Close or move-assignment. Receive and Send turn one call's
 * outcome into a TIo, so callers retry on Again after WaitForSockets reports readiness. TWakeup is
 * an eventfd that another thread writes to end a poll that includes its handle.
 */
#include <velmora/Sockets.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

bool WouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

TBindResult Bind(const std::string& address, int port, int type, int backlog, TPortUse use, TBoundSocket& bound,
                 std::string& error)
{
    // Empty and "localhost" both become the loopback address. Only dotted IPv4 text passes
    // inet_pton, so a host name ends as NotAnAddress.
    const std::string host = address.empty() || address == "localhost" ? "127.0.0.1" : address;
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    if (port < 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &socketAddress.sin_addr) != 1) {
        error = "not an IPv4 address and port: " + host + ":" + std::to_string(port);
        return TBindResult::NotAnAddress;
    }
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    TSocket socket(::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    int yes = 1;
    if (!socket.Valid() ||
        (use == TPortUse::Shared && setsockopt(socket.Handle(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0) ||
        bind(socket.Handle(), reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0 ||
        (type == SOCK_STREAM && listen(socket.Handle(), backlog) != 0)) {
        const int fault = errno;
        error = host + ":" + std::to_string(port) + ": " + std::strerror(fault);
        // errno is saved first because building the message can change it. Only EADDRINUSE maps to
        // InUse, which lets a caller tell a taken port from other failures.
        return fault == EADDRINUSE ? TBindResult::InUse : TBindResult::Failed;
    }
    socklen_t length = sizeof socketAddress;
    // With port 0 the system picks a free port, and getsockname reads back the port actually
    // bound.
    getsockname(socket.Handle(), reinterpret_cast<sockaddr*>(&socketAddress), &length);
    bound.socket = std::move(socket);
    bound.address = host;
    bound.port = ntohs(socketAddress.sin_port);
    return TBindResult::Bound;
}

}   // namespace

TSocket& TSocket::operator=(TSocket&& other) noexcept
{
    // Without this check, Close would shut the very descriptor that is then kept.
    if (this != &other) {
        Close();
        handle = other.handle;
        other.handle = -1;
    }
    return *this;
}

void TSocket::Close()
{
    if (handle >= 0)
        ::close(handle);
    handle = -1;
}

bool ListenTcp(const std::string& address, int port, int backlog, TBoundSocket& bound, std::string& error)
{
    // Shared: a port just closed, its connections still winding down, can be listened on again.
    return Bind(address, port, SOCK_STREAM, backlog, TPortUse::Shared, bound, error) == TBindResult::Bound;
}

TBindResult BindUdp(const std::string& address, int port, TPortUse use, TBoundSocket& bound, std::string& error)
{
    return Bind(address, port, SOCK_DGRAM, 0, use, bound, error);
}

bool IsMulticastAddress(const std::string& address)
{
    in_addr group{};
    return inet_pton(AF_INET, address.c_str(), &group) == 1 && (ntohl(group.s_addr) & 0xf0000000u) == 0xe0000000u;
}

bool JoinMulticast(const TSocket& socket, const std::string& group, std::string& error)
{
    ip_mreq request{};
    if (inet_pton(AF_INET, group.c_str(), &request.imr_multiaddr) != 1) {
        error = group + " is not an IPv4 address";
        return false;
    }
    // Joins the group on every local IPv4 address. Success on any one counts. The error text comes
    // from the last failing address, or from ENODEV when there are none.
    bool joined = false;
    int fault = ENODEV;
    for (const std::string& local : LocalAddresses()) {
        inet_pton(AF_INET, local.c_str(), &request.imr_interface);
        if (setsockopt(socket.Handle(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0)
            joined = true;
        else
            fault = errno;
    }
    if (!joined)
        error = std::strerror(fault);
    return joined;
}

std::vector<std::string> LocalAddresses()
{
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        char text[INET_ADDRSTRLEN] = {};
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET &&
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text))
            addresses.emplace_back(text);
    }
    freeifaddrs(list);
    return addresses;
}

void SetReceiveBuffer(const TSocket& socket, int bytes)
{
    setsockopt(socket.Handle(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

TSocket AcceptTcp(const TSocket& listener, sockaddr_storage& peer, int sendBufferBytes)
{
    socklen_t peerLength = sizeof peer;
    // A failed accept yields an invalid TSocket. TCP_NODELAY sends small writes at once instead of
    // holding them to batch.
    TSocket connection(
        accept4(listener.Handle(), reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (connection.Valid()) {
        int yes = 1;
        setsockopt(connection.Handle(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        setsockopt(connection.Handle(), SOL_SOCKET, SO_SNDBUF, &sendBufferBytes, sizeof sendBufferBytes);
    }
    return connection;
}

TIo Receive(const TSocket& socket, char* buffer, size_t size, size_t& count)
{
    ssize_t received = recv(socket.Handle(), buffer, size, 0);
    count = received > 0 ? static_cast<size_t>(received) : 0;
    if (received > 0)
        return TIo::Done;
    if (received == 0)
        return TIo::Ended;
    // A return of 0 means the peer closed its side. EAGAIN, EWOULDBLOCK and EINTR come back as
    // Again; other errors come back as Failed.
    return WouldBlock() ? TIo::Again : TIo::Failed;
}

TIo Send(const TSocket& socket, std::string_view data, size_t& count)
{
    ssize_t sent = send(socket.Handle(), data.data(), data.size(), MSG_NOSIGNAL);
    count = sent > 0 ? static_cast<size_t>(sent) : 0;
    if (sent > 0)
        return TIo::Done;
    // MSG_NOSIGNAL turns a write to a broken connection into an error instead of a SIGPIPE. A
    // return of 0, as for empty data, counts as Again.
    return sent < 0 && !WouldBlock() ? TIo::Failed : TIo::Again;
}

bool ReceiveFrom(const TSocket& socket, std::string& datagram, size_t capacity, sockaddr_storage& peer)
{
    datagram.resize(capacity);
    socklen_t peerLength = sizeof peer;
    // MSG_TRUNC makes recvfrom return a datagram's full length even when it is larger than the
    // buffer. The clamp keeps the string within capacity: a 3000-byte datagram with capacity 1500
    // keeps 1500 bytes.
    ssize_t received = recvfrom(socket.Handle(), datagram.data(), capacity, MSG_TRUNC,
                                reinterpret_cast<sockaddr*>(&peer), &peerLength);
    if (received < 0) {
        datagram.clear();
        return false;
    }
    datagram.resize(std::min(static_cast<size_t>(received), capacity));
    return true;
}

bool SendTo(const TSocket& socket, std::string_view datagram, const sockaddr_storage& peer)
{
    const socklen_t length = peer.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    // A partial send counts as failure.
    return sendto(socket.Handle(), datagram.data(), datagram.size(), MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr*>(&peer), length) == static_cast<ssize_t>(datagram.size());
}

TWakeup::TWakeup() : socket(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) { }

void TWakeup::Wake()
{
    // eventfd adds the value to its counter, so several wakes before one Clear still leave it
    // readable. Clear reads and zeroes the whole counter, and the non-blocking flag keeps it from
    // waiting when nothing is set.
    uint64_t one = 1;
    (void)!write(socket.Handle(), &one, sizeof one);
}

void TWakeup::Clear()
{
    uint64_t count = 0;
    (void)!read(socket.Handle(), &count, sizeof count);
}

bool WaitForSockets(std::vector<TWaitItem>& items, int timeoutMs)
{
    std::vector<pollfd> fds;
    fds.reserve(items.size());
    for (const TWaitItem& item : items)
        fds.push_back({item.handle, static_cast<short>((item.read ? POLLIN : 0) | (item.write ? POLLOUT : 0)), 0});
    // Any negative timeout waits with no limit.
    int ready = poll(fds.data(), fds.size(), timeoutMs < 0 ? -1 : timeoutMs);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].readable = ready > 0 && (fds[i].revents & POLLIN);
        items[i].writable = ready > 0 && (fds[i].revents & POLLOUT);
        items[i].hungUp = ready > 0 && (fds[i].revents & (POLLHUP | POLLERR));
    }
    // On a failed poll every flag is false. EINTR still returns true, so the caller simply waits
    // again.
    return ready >= 0 || errno == EINTR;
}

}   // namespace platform
