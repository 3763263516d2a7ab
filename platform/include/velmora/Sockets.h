// Network sockets for the ports that other programs on the station use: TCP listeners and
// their connections, UDP ports, and a wake-up that ends a wait from another thread. Every
// socket is non-blocking; WaitForSockets() is the one place a server thread sleeps.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace platform {

// Owns one descriptor and closes it.
class TSocket {
public:
    TSocket() = default;
    explicit TSocket(int handle) : handle(handle) { }
    ~TSocket() { Close(); }
    TSocket(TSocket&& other) noexcept : handle(other.handle) { other.handle = -1; }
    TSocket& operator=(TSocket&& other) noexcept;
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;

    bool Valid() const { return handle >= 0; }
    int Handle() const { return handle; }
    void Close();

private:
    int handle = -1;
};

// A socket bound to an IPv4 address of this machine ("" and "localhost" mean 127.0.0.1);
// port 0 picks a free one. False, with the reason in error, for no such address or a port taken.
struct TBoundSocket {
    TSocket socket;
    std::string address;
    int port = 0;
};
bool ListenTcp(const std::string& address, int port, int backlog, TBoundSocket& bound, std::string& error);

// Whether other sockets may bind the same UDP port, as the listeners of a multicast group do.
enum class TPortUse { Exclusive, Shared };
enum class TBindResult { Bound, NotAnAddress, InUse, Failed };
TBindResult BindUdp(const std::string& address, int port, TPortUse use, TBoundSocket& bound, std::string& error);

bool IsMulticastAddress(const std::string& address);
// Joins the IPv4 multicast group on every interface of this machine (programs beside this one
// send on the loopback interface); false, with the reason in error, when none took it.
bool JoinMulticast(const TSocket& socket, const std::string& group, std::string& error);
// This machine's IPv4 addresses, one per interface, as text.
std::vector<std::string> LocalAddresses();
// Room for what arrives while the reader is busy.
void SetReceiveBuffer(const TSocket& socket, int bytes);

// A connection waiting on the listener (invalid when none waits). Small answers go out at
// once, and what the peer leaves unread is bounded by sendBufferBytes.
TSocket AcceptTcp(const TSocket& listener, sockaddr_storage& peer, int sendBufferBytes);

enum class TIo { Done, Again, Ended, Failed };
// Done with count > 0 bytes moved; Again when the socket would block; Ended when the peer has
// closed its side (reading only).
TIo Receive(const TSocket& socket, char* buffer, size_t size, size_t& count);
TIo Send(const TSocket& socket, std::string_view data, size_t& count);

// One waiting datagram (false when none waits); longer ones are cut at capacity.
bool ReceiveFrom(const TSocket& socket, std::string& datagram, size_t capacity, sockaddr_storage& peer);
// False when the datagram did not go whole.
bool SendTo(const TSocket& socket, std::string_view datagram, const sockaddr_storage& peer);

// Ends a WaitForSockets() on another thread.
class TWakeup {
public:
    TWakeup();
    void Wake();
    void Clear();
    int Handle() const { return socket.Handle(); }

private:
    TSocket socket;
};

struct TWaitItem {
    int handle = -1;
    bool read = false, write = false;
    bool readable = false, writable = false, hungUp = false;   // set by the wait
};
// Waits until one item is ready or timeoutMs passes (negative: no limit); false when the
// wait itself failed.
bool WaitForSockets(std::vector<TWaitItem>& items, int timeoutMs);

}   // namespace platform
