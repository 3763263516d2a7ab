// The network control port: a listening TCP socket and its clients served by one thread
// with poll, and one worker thread that carries out the clients' commands on the radio in
// the order they came, so that a slow set never holds up reading, writing or accepting.
// Clients, their buffers and the lines they send are bounded; a client that floods,
// sends over-long lines or never reads is answered with an error or dropped, and one that
// has sent nothing for the idle time is closed. Peers not on the allow-list are closed at
// connect. A client that keyed the transmitter and vanishes has it returned to receive.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PeerAllowList.h"
#include "RigCommands.h"

namespace tarnwick::netshare {

// Who may stay connected: the machines let in, and how long a silent client is kept. WSJT-X
// and its kind ask every second or so; ten minutes of silence is a program left hanging
// while the operator is away, and closing it frees its place for one that talks.
struct TSharePeers {
    TPeerAllowList allowed;
    std::chrono::seconds idleLimit{600};
};

class TShareServer {
public:
    static constexpr int MaxClients = 8;
    static constexpr size_t InputCapacity = 4096;
    static constexpr size_t OutputCapacity = 64 * 1024;
    static constexpr int SocketBufferBytes = 64 * 1024;

    explicit TShareServer(TRadioSource radioSource);
    ~TShareServer();
    TShareServer(const TShareServer&) = delete;
    TShareServer& operator=(const TShareServer&) = delete;

    // Binds and starts serving; false when the address is not an IPv4 address of this
    // machine or the port is taken (the reason in Error()).
    bool Start(const std::string& address, int port, TSharePeers peers = {});
    void Stop();
    bool Running() const { return thread.joinable(); }
    const std::string& Address() const { return boundAddress; }
    int Port() const { return boundPort; }
    const std::string& Error() const { return error; }
    int ClientCount() const { return clientCount; }

private:
    struct TClient {
        int fd = -1;
        uint64_t id = 0;
        std::string input, output;
        std::chrono::steady_clock::time_point lastHeard;
        TRigSession session;
        bool busy = false;          // a command of its own is with the worker
        bool discarding = false;    // the rest of an over-long line is being skipped
        bool closing = false;       // close once the output has gone
        bool inputEnded = false;    // the client has said all it will: its whole lines are still served
        bool dead = false;          // gone, or never reading its answers: dropped
    };
    struct TJob {
        uint64_t clientId;   // 0: the server's own (the transmitter back to receive)
        TRigRequest request;
        TRigSession session;
    };
    struct TDone {
        uint64_t clientId;
        std::string text;
        TRigSession session;
        bool pttOn;      // a set of PTT that keyed the transmitter
        bool pttOff;     // a set of PTT that returned it to receive
    };

    void Serve();
    int PollTimeout() const;
    void CloseIdle();
    void Accept();
    void Read(TClient& client);
    void Write(TClient& client);
    void TakeLines(TClient& client);
    void Answer(TClient& client, const std::string& text);
    void Drop(size_t index);
    void CollectDone();
    void Queue(TJob job);
    void Work();
    void Wake();

    TRigCommands commands;
    TSharePeers peers;
    std::string boundAddress, error;
    int boundPort = 0;
    int listenFd = -1, wakeFd = -1;
    std::atomic<bool> stopping{false};
    std::atomic<int> clientCount{0};
    std::vector<TClient> clients;   // serving thread only
    uint64_t nextClientId = 1;
    uint64_t pttOwner = 0;          // the client whose command keyed the transmitter
    std::thread thread;

    std::mutex jobLock;
    std::condition_variable jobReady;
    std::deque<TJob> jobs;
    std::deque<TDone> done;
    bool workerStopping = false;
    std::thread worker;
};

} // namespace tarnwick::netshare
