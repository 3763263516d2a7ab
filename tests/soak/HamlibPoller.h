// A WSJT-X-like client of the Hamlib port: asks for the frequency, mode and PTT ten times a
// second and, when it is the one that sets, now and then sets the frequency and keys PTT for a
// moment. It times every request, and comes back when the port has gone (Corvalt restarted).
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class THamlibPoller {
public:
    THamlibPoller(int port, bool setter);
    ~THamlibPoller();
    THamlibPoller(const THamlibPoller&) = delete;
    THamlibPoller& operator=(const THamlibPoller&) = delete;

    void Stop();
    std::vector<double> LatenciesMs() const;
    int Requests() const { return requests; }
    int Errors() const { return errors; }   // answered with RPRT n < 0, or not at all
    int Reconnects() const { return reconnects; }

private:
    void Run();
    bool Connect();
    // One request and its answer of `lines` lines; false when the link broke.
    bool Ask(const std::string& line, int lines);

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
