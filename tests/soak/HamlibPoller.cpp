/*
 * Runs a client of a Hamlib rigctld port on its own thread from construction until Stop. Every 100
 * ms it asks for the frequency, mode and PTT state. The setter also sets a frequency and keys PTT
 * on and off once every 300 polls. Ask sends one line, reads until the expected line count or an
 * RPRT line, and records the round-trip time under the mutex, which guards only the list
 * LatenciesMs reads. When any request fails, the loop waits a second and reconnects.
 */
#include "HamlibPoller.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

constexpr auto PollEvery = 100ms;
constexpr int AnswerTimeoutMs = 5000;
constexpr int SetEvery = 300;   // polls between the setter's frequency set and PTT key-up (30 s)

}   // namespace

// thread is the last member, so every other field is set before Run starts.
THamlibPoller::THamlibPoller(int port, bool setter) : port(port), setter(setter), thread([this] { Run(); }) { }

THamlibPoller::~THamlibPoller()
{
    Stop();
}

void THamlibPoller::Stop()
{
    // Setting stopping lets Run leave its loop, which can take up to one answer timeout. The
    // socket is closed only after join, so Run never uses a closed descriptor.
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (fd >= 0)
        close(fd);
    fd = -1;
}

std::vector<double> THamlibPoller::LatenciesMs() const
{
    std::lock_guard<std::mutex> guard(lock);
    return latencies;
}

bool THamlibPoller::Connect()
{
    // Each reconnect drops the old socket and any partial answer left in received.
    if (fd >= 0)
        close(fd);
    received.clear();
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int yes = 1;
    // TCP_NODELAY sends each short request at once, so Nagle's algorithm does not inflate the
    // measured times.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool THamlibPoller::Ask(const std::string& line, int lines)
{
    const auto start = steady_clock::now();
    const std::string request = line + "\n";
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return false;
    ++requests;
    int got = 0;
    std::string answer;
    // Complete lines already buffered are used before reading more; bytes past the answer stay in
    // received for the next request.
    while (got < lines) {
        size_t end = received.find('\n');
        if (end != std::string::npos) {
            answer += received.substr(0, end + 1);
            received.erase(0, end + 1);
            ++got;
            // For example, m expects 2 lines, but RPRT -1 as the first line ends the answer after
            // one.
            if (answer.rfind("RPRT", 0) == 0)
                break;   // an error (or a set's answer) is the whole answer
            continue;
        }
        pollfd readable{fd, POLLIN, 0};
        char buffer[512];
        // Waits up to 5000 ms for data; a timeout, an error or a closed connection gives a count
        // of zero or less.
        ssize_t count = poll(&readable, 1, AnswerTimeoutMs) == 1 ? recv(fd, buffer, sizeof buffer, 0) : -1;
        if (count <= 0) {
            ++errors;
            return false;
        }
        received.append(buffer, static_cast<size_t>(count));
    }
    const double ms = duration<double, std::milli>(steady_clock::now() - start).count();
    // A negative RPRT counts as an error, but the exchange still succeeds and its time is
    // recorded.
    errors += answer.rfind("RPRT -", 0) == 0;
    std::lock_guard<std::mutex> guard(lock);
    latencies.push_back(ms);
    return true;
}

void THamlibPoller::Run()
{
    bool linked = Connect();
    for (int poll = 0; !stopping; ++poll) {
        auto next = steady_clock::now() + PollEvery;
        bool fine = linked && Ask("f", 1) && Ask("m", 2) && Ask("t", 1);
        // Polls are numbered from 0, so the sets run on polls 299, 599 and so on.
        if (fine && setter && poll % SetEvery == SetEvery - 1)
            fine = Ask("F 14025000", 1) && Ask("T 1", 1) && Ask("T 0", 1);
        if (!fine) {
            // A failed exchange waits a second and reconnects; reconnects counts only the
            // successful ones.
            std::this_thread::sleep_until(steady_clock::now() + 1s);
            linked = Connect();
            reconnects += linked;
            continue;
        }
        // The deadline is taken before the requests, so polls start 100 ms apart unless the
        // requests take longer.
        std::this_thread::sleep_until(next);
    }
}
