// A client of one of the radio's network ports as the programs beside ours use them: WSJT-X on
// the Hamlib port, or a logger on the flrig port, asking for the frequency, mode and PTT ten
// times a second; the one that sets now and then sets the frequency and keys PTT for a moment.
// It times every request, and comes back when the port has gone (Corvalt restarted).
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TPollDialect;

class TProtocolPoller {
public:
    enum TProtocol { Hamlib, Flrig };
    TProtocolPoller(TProtocol protocol, int port, bool setter);
    ~TProtocolPoller();
    TProtocolPoller(const TProtocolPoller&) = delete;
    TProtocolPoller& operator=(const TProtocolPoller&) = delete;

    void Stop();
    std::vector<double> LatenciesMs() const;
    int Requests() const { return requests; }
    int Errors() const { return errors; }   // answered with an error, or not at all
    int Reconnects() const { return reconnects; }

private:
    void Run();
    bool Connect();
    // One request and its whole answer; false when the link broke.
    bool Ask(const std::string& request, int lines);

    const TPollDialect& dialect;
    int port;
    bool setter;
    int fd = -1;
    std::string received;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0}, errors{0}, reconnects{0};
    mutable std::mutex lock;
    std::vector<double> latencies;
    std::thread thread;
};
