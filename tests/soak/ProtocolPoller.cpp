/*
 * Polls a local radio-control port in either of two protocols. A TPollDialect holds one protocol's
 * poll and set requests, plus two functions: one tells where a buffered answer ends, the other
 * whether it reports failure. The constructor picks the Hamlib line dialect or the XML-RPC over
 * HTTP one and starts Run on its own thread. Run sends the poll requests every 100 ms, adds the
 * set requests on every 300th poll for the setter, and reconnects after a one-second pause
 * whenever an exchange fails.
 */
#include "ProtocolPoller.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

using namespace std::chrono;
using namespace std::chrono_literals;

struct TPollRequest {
    std::string text;
    int lines;   // of a Hamlib answer
};

// How one protocol is asked and answered.
struct TPollDialect {
    // Requests go out in list order, each waiting for its answer. The poll list runs every round,
    // the set list only for the setter.
    std::vector<TPollRequest> poll, set;
    // The length of the whole first answer in `received`; 0 while it is still coming.
    size_t (*AnswerLength)(const std::string& received, int lines);
    // Judged on exactly the bytes of one answer.
    bool (*Failed)(const std::string& answer);
};

namespace {

constexpr auto PollEvery = 100ms;
constexpr int AnswerTimeoutMs = 5000;
constexpr int SetEvery = 300;   // polls between the setter's frequency set and PTT key-up (30 s)

// Hamlib's rigctld: a value a line; an error, or a set's answer, is one "RPRT n" line.
size_t HamlibAnswerLength(const std::string& received, int lines)
{
    size_t end = 0;
    for (int got = 0; got < lines; ++got) {
        const size_t line = received.find('\n', end);
        if (line == std::string::npos)
            return 0;
        // An RPRT line ends the answer wherever it appears, even before the expected count is
        // reached.
        if (received.compare(end, 4, "RPRT") == 0)
            return line + 1;
        end = line + 1;
    }
    return end;
}

bool HamlibFailed(const std::string& answer)
{
    return answer.rfind("RPRT -", 0) == 0;
}

// flrig's XML-RPC: an HTTP answer whose body's length its header gives.
size_t HttpAnswerLength(const std::string& received, int)
{
    // Until the blank line after the headers arrives, the length cannot be known.
    const size_t headerEnd = received.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return 0;
    const std::string name = "\r\ncontent-length:";
    size_t body = 0;
    // The name includes the leading CRLF, so only whole header lines match and the compare ignores
    // case. A missing Content-Length leaves the body at 0.
    for (size_t at = received.find("\r\n"); at < headerEnd; at = received.find("\r\n", at + 2))
        if (strncasecmp(received.c_str() + at, name.c_str(), name.size()) == 0)
            body = std::strtoul(received.c_str() + at + name.size(), nullptr, 10);
    // For example, headers ending at offset 100 with Content-Length 50 give 100 + 4 + 50 = 154,
    // returned only once all 154 bytes are buffered.
    const size_t whole = headerEnd + 4 + body;
    return received.size() >= whole ? whole : 0;
}

bool HttpFailed(const std::string& answer)
{
    // Anything other than a 1.1 status of 200, or an XML-RPC fault inside a 200 answer, counts as
    // failure.
    return answer.rfind("HTTP/1.1 200", 0) != 0 || answer.find("<fault>") != std::string::npos;
}

TPollRequest XmlRpcCall(const std::string& method, const std::string& parameter = "")
{
    // The parameter is already typed XML and is inserted as it is.
    const std::string body = "<?xml version=\"1.0\"?><methodCall><methodName>" + method + "</methodName><params>" +
                             (parameter.empty() ? "" : "<param><value>" + parameter + "</value></param>") +
                             "</params></methodCall>";
    // Content-Length is the byte size of the body above. The lines value is 0, since HTTP answers
    // are measured by their header.
    return {"POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body,
            0};
}

const TPollDialect& DialectOf(TProtocolPoller::TProtocol protocol)
{
    // Both dialects are built once, on the first call, and live for the rest of the program.
    static const TPollDialect hamlib{{{"f\n", 1}, {"m\n", 2}, {"t\n", 1}},
                                     {{"F 14025000\n", 1}, {"T 1\n", 1}, {"T 0\n", 1}},
                                     HamlibAnswerLength,
                                     HamlibFailed};
    static const TPollDialect flrig{{XmlRpcCall("rig.get_vfo"), XmlRpcCall("rig.get_mode"), XmlRpcCall("rig.get_ptt")},
                                    {XmlRpcCall("rig.set_vfo", "<double>14025000</double>"),
                                     XmlRpcCall("rig.set_ptt", "<i4>1</i4>"), XmlRpcCall("rig.set_ptt", "<i4>0</i4>")},
                                    HttpAnswerLength,
                                    HttpFailed};
    // Any protocol other than Hamlib gets the XML-RPC dialect.
    return protocol == TProtocolPoller::Hamlib ? hamlib : flrig;
}

}   // namespace

TProtocolPoller::TProtocolPoller(TProtocol protocol, int port, bool setter)
    : dialect(DialectOf(protocol)), port(port), setter(setter), thread([this] { Run(); })
{
}

TProtocolPoller::~TProtocolPoller()
{
    Stop();
}

void TProtocolPoller::Stop()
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

std::vector<double> TProtocolPoller::LatenciesMs() const
{
    std::lock_guard<std::mutex> guard(lock);
    return latencies;
}

bool TProtocolPoller::Connect()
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

bool TProtocolPoller::Ask(const std::string& request, int lines)
{
    const auto start = steady_clock::now();
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return false;
    ++requests;
    size_t length = 0;
    // Reads until the dialect reports a complete answer; bytes beyond it stay in received for the
    // next request.
    while ((length = dialect.AnswerLength(received, lines)) == 0) {
        pollfd readable{fd, POLLIN, 0};
        char buffer[2048];
        ssize_t count = poll(&readable, 1, AnswerTimeoutMs) == 1 ? recv(fd, buffer, sizeof buffer, 0) : -1;
        if (count <= 0) {
            ++errors;
            return false;
        }
        received.append(buffer, static_cast<size_t>(count));
    }
    const double ms = duration<double, std::milli>(steady_clock::now() - start).count();
    // Only the answer's own bytes are checked and removed. A failure answer still counts as a
    // completed, timed exchange.
    errors += dialect.Failed(received.substr(0, length));
    received.erase(0, length);
    std::lock_guard<std::mutex> guard(lock);
    latencies.push_back(ms);
    return true;
}

void TProtocolPoller::Run()
{
    // askAll stops at the first broken exchange, skipping the rest of that round's requests.
    const auto askAll = [&](const std::vector<TPollRequest>& requests) {
        for (const TPollRequest& request : requests)
            if (!Ask(request.text, request.lines))
                return false;
        return true;
    };
    bool linked = Connect();
    for (int poll = 0; !stopping; ++poll) {
        auto next = steady_clock::now() + PollEvery;
        bool fine = linked && askAll(dialect.poll);
        // Polls are numbered from 0, so the set list runs on polls 299, 599 and so on.
        if (fine && setter && poll % SetEvery == SetEvery - 1)
            fine = askAll(dialect.set);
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
