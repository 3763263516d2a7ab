// The clients of the network control ports in tests: Hamlib's own rigctl as NET rigctl
// (model 2) or as its FLRig model (4), and a raw TCP socket for what no well-behaved client
// would send.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../../support/LoopbackPorts.h"

namespace tarnwick::test {

inline constexpr const char* RigctlPath = "/usr/bin/rigctl";

inline bool RigctlInstalled()
{
    return access(RigctlPath, X_OK) == 0;
}

// What a shell command line printed, errors included.
inline std::string CommandOutput(const std::string& line)
{
    std::string output;
    if (FILE* pipe = popen((line + " 2>&1").c_str(), "r")) {
        char buffer[512];
        size_t count;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, count);
        pclose(pipe);
    }
    return output;
}

// Hamlib's models of a radio reached over the network: rigctld's own protocol, and flrig's XML-RPC.
inline constexpr int HamlibNetRigctl = 2;
inline constexpr int HamlibFlrig = 4;

// Runs "rigctl -m MODEL -r 127.0.0.1:PORT commands" and returns what it printed, errors included.
inline std::string Rigctl(int port, const std::string& commands, int model = HamlibNetRigctl)
{
    return CommandOutput("timeout 30 " + std::string(RigctlPath) + " -m " + std::to_string(model) +
                         " -r 127.0.0.1:" + std::to_string(port) + " " + commands);
}

// A TCP port of 127.0.0.1 nobody listens on.
inline int FreePort()
{
    return velmora::test::FreeLoopbackPort(SOCK_STREAM);
}

// A TCP connection to 127.0.0.1, from another loopback address when `from` is given, with
// reads bounded by a deadline.
class TRawClient {
public:
    explicit TRawClient(int port, const char* from = nullptr)
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (from && fd >= 0) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            if (inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
                bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0)
                Close();
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~TRawClient() { Close(); }
    TRawClient(const TRawClient&) = delete;
    TRawClient& operator=(const TRawClient&) = delete;

    void Close()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    bool Send(const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            sent += static_cast<size_t>(count);
        }
        return true;
    }
    // Reads until `lines` lines have come, the server closes, or the deadline passes.
    std::string ReadLines(int lines, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (CountLines() < lines) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count())))
                break;
        }
        size_t end = 0;
        for (int i = 0; i < lines && end != std::string::npos; ++i) {
            end = received.find('\n', end);
            if (end != std::string::npos)
                ++end;
        }
        std::string text = received.substr(0, end == std::string::npos ? received.size() : end);
        received.erase(0, text.size());
        return text;
    }
    // Reads until a line equal to `lastLine` has come (or the server closes, or the deadline).
    std::string ReadThrough(const std::string& lastLine, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        const std::string marker = "\n" + lastLine + "\n";
        while (("\n" + received).find(marker) == std::string::npos) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count())))
                break;
        }
        size_t end = ("\n" + received).find(marker);
        std::string text = end == std::string::npos ? received : received.substr(0, end + marker.size() - 1);
        received.erase(0, text.size());
        return text;
    }
    std::string Ask(const std::string& line, int answerLines = 1)
    {
        Send(line + "\n");
        return ReadLines(answerLines);
    }
    // True once the server has closed the connection, within the timeout.
    bool ClosedByServer(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (!ReadSome(static_cast<int>(left.count())))
                return closedByPeer;
        }
        return false;
    }

    // For a client that never reads: waits, reading nothing, until the server has dropped it.
    bool DroppedUnread(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        pollfd p{fd, POLLRDHUP, 0};
        return poll(&p, 1, static_cast<int>(timeout.count())) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }

    int fd = -1;
    bool connected = false;

private:
    int CountLines() const
    {
        int count = 0;
        for (char c : received)
            count += c == '\n';
        return count;
    }
    bool ReadSome(int timeoutMs)
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0) {
            closedByPeer = true;
            return false;
        }
        received.append(buffer, static_cast<size_t>(count));
        return true;
    }
    std::string received;
    bool closedByPeer = false;
};

// A UDP socket of 127.0.0.1 that sends datagrams to one port and reads what comes back.
class TUdpClient {
public:
    explicit TUdpClient(int port)
    {
        fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~TUdpClient() { close(fd); }
    TUdpClient(const TUdpClient&) = delete;
    TUdpClient& operator=(const TUdpClient&) = delete;

    bool Send(const std::string& datagram)
    {
        return sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address) ==
               static_cast<ssize_t>(datagram.size());
    }
    // One datagram, or "" when none came before the deadline.
    std::string Receive(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
            return "";
        char buffer[2048];
        ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        return count > 0 ? std::string(buffer, static_cast<size_t>(count)) : "";
    }

private:
    int fd = -1;
    sockaddr_in address{};
};

}   // namespace tarnwick::test
