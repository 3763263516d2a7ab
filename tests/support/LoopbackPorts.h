// Ports of 127.0.0.1 for programs and listeners under test.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace velmora::test {

inline sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binds the socket to a port of 127.0.0.1 the system picks, and gives that port.
inline int BindToAnyLoopbackPort(int fd)
{
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A port nobody held a moment ago; type is SOCK_STREAM or SOCK_DGRAM.
inline int FreeLoopbackPort(int type)
{
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const int port = BindToAnyLoopbackPort(fd);
    close(fd);
    return port;
}

// Someone receives on the UDP port: it cannot be bound again.
inline bool UdpPortHeld(int port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    const bool held = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
    close(fd);
    return held;
}

}   // namespace velmora::test
