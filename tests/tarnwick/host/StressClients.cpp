// The programs beside the driver in the host's stress run, as one process of their own: two
// Hamlib clients, an flrig client that connects for every call and one that keeps its
// connection, a cwdaemon logger, and the operator at the radio sending busy, split and stray
// replies down the line through the simulator's control socket. Some clients go away in the
// middle of a request, as programs that are closed or crash do.
// Reads "ports HAMLIB FLRIG CWDAEMON" lines on standard input and ends at its end; writes one
// line for every answer a client had: hamlib, flrig, keepalive or cwdaemon.
// Argument: the simulator's control socket.
#include <sys/un.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "NetClients.h"

using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

constexpr auto AnswerDeadline = 5s;

struct TPorts {
    int hamlib = 0, flrig = 0, cwdaemon = 0;
};

class TStation {
public:
    TPorts Ports()
    {
        std::lock_guard<std::mutex> guard(lock);
        return ports;
    }
    void SetPorts(const TPorts& now)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            ports = now;
        }
        changed.notify_all();
    }
    void Stop()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        changed.notify_all();
    }
    bool Stopping()
    {
        std::lock_guard<std::mutex> guard(lock);
        return stopping;
    }
    // A client whose port is shut waits for the next one, or for the end.
    void AwaitPortChange(int seen, int TPorts::*port)
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait_for(guard, 200ms, [&] { return stopping || ports.*port != seen; });
    }
    void Served(const char* client)
    {
        std::lock_guard<std::mutex> guard(outputLock);
        std::cout << client << std::endl;
    }

private:
    std::mutex lock, outputLock;
    std::condition_variable changed;
    TPorts ports;
    bool stopping = false;
};

// Reads line by line until one holds `end`, the server closed or the deadline passed; true
// for the first.
bool ReadUntil(TRawClient& client, const std::string& end)
{
    const auto deadline = std::chrono::steady_clock::now() + AnswerDeadline;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const std::string line = client.ReadLines(1, left);
        if (line.empty())
            return false;
        if (line.find(end) != std::string::npos)
            return true;
    }
}

std::string Post(const std::string& method, const std::string& params, bool keepAlive)
{
    const std::string body = "<?xml version=\"1.0\"?><methodCall><methodName>" + method + "</methodName><params>" +
                             params + "</params></methodCall>";
    return "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nConnection: " +
           std::string(keepAlive ? "keep-alive" : "close") + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

const std::string FrequencyParam = "<param><value><double>7030000</double></value></param>";

// One client's loop on one TCP port: round() works a connection until it fails; a shut port
// is waited out.
void OnTcpPort(TStation& station, int TPorts::*port, const std::function<bool(TRawClient&, int round)>& round)
{
    int count = 0;
    while (!station.Stopping()) {
        const int number = station.Ports().*port;
        TRawClient client(number);
        if (number == 0 || !client.connected) {
            station.AwaitPortChange(number, port);
            continue;
        }
        while (!station.Stopping() && station.Ports().*port == number && round(client, count++)) { }
    }
}

bool HamlibRound(TStation& station, TRawClient& client, int round)
{
    static const char* const Requests[] = {"+f", "+m", "+t", "+v", "+F 7030000", "+s", "+l KEYSPD"};
    if (round % 7 == 6) {
        // A band change keeps the radio busy: the request is with the radio when its client goes.
        client.Send(round % 2 ? "+F 14060000\n" : "+f");
        return false;
    }
    for (const char* request : Requests) {
        // Rigctl's extended answers end in "RPRT n" whatever they carry.
        if (!client.Send(std::string(request) + "\n") || !ReadUntil(client, "RPRT"))
            return false;
    }
    station.Served("hamlib");
    return true;
}

bool FlrigCallRound(TStation& station, TRawClient& client, int round)
{
    if (round % 5 == 4) {
        client.Send(Post("rig.set_vfo", FrequencyParam, false));
        return false;
    }
    if (client.Send(Post("rig.get_vfo", "", false)) && ReadUntil(client, "</methodResponse>"))
        station.Served("flrig");
    return false;
}

bool FlrigKeptRound(TStation& station, TRawClient& client, int round)
{
    static const char* const Methods[] = {"rig.get_vfoB", "rig.get_mode", "rig.get_info", "rig.get_ptt"};
    for (const char* method : Methods)
        if (!client.Send(Post(method, "", true)) || !ReadUntil(client, "</methodResponse>"))
            return false;
    // A kept connection closed with a call still to be answered.
    if (round % 6 == 5) {
        client.Send(Post("rig.set_vfo", FrequencyParam, true));
        return false;
    }
    station.Served("keepalive");
    return true;
}

// Text with "^" comes back once the radio has keyed it; an abort now and then stops the keyer.
void CwDaemonLogger(TStation& station)
{
    const std::string escape = "\x1b";
    for (int round = 0; !station.Stopping(); ++round) {
        const int number = station.Ports().cwdaemon;
        if (number == 0) {
            station.AwaitPortChange(number, &TPorts::cwdaemon);
            continue;
        }
        TUdpClient logger(number);
        logger.Send(escape + "260");
        if (round % 4 == 3) {
            logger.Send("test");
            logger.Send(escape + "4");
            continue;
        }
        logger.Send("e^");
        if (logger.Receive(AnswerDeadline) == "e\r\n")
            station.Served("cwdaemon");
    }
}

// Reads what comes on fd for the time given; false once it has closed.
bool DrainFor(int fd, std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        pollfd wait{fd, POLLIN, 0};
        char buffer[4096];
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count() + 1;
        if (poll(&wait, 1, static_cast<int>(left)) > 0 && read(fd, buffer, sizeof buffer) <= 0)
            return false;
    }
    return true;
}

// The radio busy with a band change answers "?;" to what it cannot take yet; replies come
// split across reads, and line noise and over-long replies come between them.
void RadioOperator(TStation& station, const std::string& controlPath)
{
    static const char* const Injections[] = {
        "inject raw ?;",    "inject raw ?;",        "inject raw ?;",    "inject raw FA00007230000;", "inject half IF;",
        "inject raw FA000", "inject raw 07230000;", "inject garbage 6", "inject long FA;",           "inject raw IF;",
    };
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    controlPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const int control = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool open = control >= 0 && connect(control, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (!open)
        std::cerr << "no simulator at " << controlPath << std::endl;
    auto say = [&](const std::string& command) {
        const std::string line = command + "\n";
        open = open && send(control, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
    };
    for (int round = 0; open && !station.Stopping(); ++round) {
        for (const char* injection : Injections)
            say(injection);
        // Now and then the radio falls silent for a moment: requests wait for it, and are
        // still waiting when their ports are switched off or the host exits.
        say(round % 8 == 7 ? "silent on" : "silent off");
        // A round of noise every quarter second takes a fifth of the line: the radio's own
        // replies still get through. The simulator's answers are read meanwhile.
        open = open && DrainFor(control, 250ms);
    }
    if (control >= 0)
        close(control);
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    TStation station;
    std::vector<std::thread> clients;
    for (int i = 0; i < 2; ++i)
        clients.emplace_back([&] {
            OnTcpPort(station, &TPorts::hamlib, [&](TRawClient& c, int r) { return HamlibRound(station, c, r); });
        });
    clients.emplace_back([&] {
        OnTcpPort(station, &TPorts::flrig, [&](TRawClient& c, int r) { return FlrigCallRound(station, c, r); });
    });
    clients.emplace_back([&] {
        OnTcpPort(station, &TPorts::flrig, [&](TRawClient& c, int r) { return FlrigKeptRound(station, c, r); });
    });
    clients.emplace_back([&] { CwDaemonLogger(station); });
    clients.emplace_back([&] { RadioOperator(station, argv[1]); });
    std::string word;
    while (std::cin >> word)
        if (word == "ports") {
            TPorts ports;
            std::cin >> ports.hamlib >> ports.flrig >> ports.cwdaemon;
            station.SetPorts(ports);
        }
    station.Stop();
    for (std::thread& client : clients)
        client.join();
    return 0;
}
