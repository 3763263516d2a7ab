// A TCP port that programs beside the driver talk to, whatever their protocol: the listening
// socket and its clients are served by one thread, and one worker thread carries out the
// clients' requests on the radio in the order they came, so that a slow set never holds up
// reading, writing or accepting. Clients, their buffers and their requests are bounded; a
// client that floods or never reads is dropped, and one that has sent nothing for the idle
// time is closed. Peers not on the allow-list are closed at connect. A client that keyed the
// transmitter and vanishes has it returned to receive, where the protocol's connection is
// the client's presence; a port that stops always leaves the radio receiving.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <velmora/ServingThread.h>
#include <velmora/Sockets.h>

#include "SharePort.h"

namespace tarnwick::netshare {

// What a finished request did to the transmitter.
enum class TPttChange { None, Keyed, Released };

// What the serving thread does with the front of a client's input.
struct TTaken {
    enum TKind {
        NeedMore,   // no whole request yet
        Answer,     // answered at once with text
        Work,       // a request for the radio: the session's Work() runs on the worker
        Close,      // text is the last answer; the connection closes once it has gone
    } kind = NeedMore;
    std::string text;
};

struct TWorked {
    std::string text;
    TPttChange ptt = TPttChange::None;
    bool close = false;   // the connection closes once the text has gone
};

// One client's side of a protocol. Take() runs on the serving thread, Work() on the worker
// for the request Take() kept; never both at once.
class IStreamSession {
public:
    virtual ~IStreamSession() = default;
    // Takes one request from the front of input, erasing what it used. With input at the
    // server's capacity it must not answer NeedMore.
    virtual TTaken Take(std::string& input) = 0;
    virtual TWorked Work() = 0;
};

class IStreamProtocol {
public:
    virtual ~IStreamProtocol() = default;
    virtual std::shared_ptr<IStreamSession> NewSession() = 0;
    // Said to a client beyond the cap before it is closed.
    virtual std::string Refusal() const = 0;
    // The worker returns the transmitter to receive for a client that keyed it and went, and
    // when the port stops with the transmitter keyed through it.
    virtual void ReturnToReceive() = 0;
    // Whether a client's connection is its presence: false where a client may close it after
    // any request and still own what it keyed (HTTP).
    virtual bool ConnectionHoldsPtt() const { return true; }
};

struct TStreamLimits {
    int maxClients = 8;
    size_t inputCapacity = 4096;
    size_t outputCapacity = 64 * 1024;
    int socketBufferBytes = 64 * 1024;
};

class TStreamServer {
public:
    TStreamServer(IStreamProtocol& protocol, TStreamLimits limits, const char* threadName);
    ~TStreamServer();
    TStreamServer(const TStreamServer&) = delete;
    TStreamServer& operator=(const TStreamServer&) = delete;

    // Binds and starts serving; false when the address is not an IPv4 address of this
    // machine or the port is taken (the reason in Error()).
    bool Start(const std::string& address, int port, TSharePeers peers = {});
    void Stop();
    bool Running() const { return serving.Running(); }
    const std::string& Address() const { return bound.address; }
    int Port() const { return bound.port; }
    const std::string& Error() const { return error; }
    int ClientCount() const { return clientCount; }

private:
    struct TClient {
        platform::TSocket socket;
        uint64_t id = 0;
        std::shared_ptr<IStreamSession> session;
        std::string input, output;
        std::chrono::steady_clock::time_point lastHeard;
        bool busy = false;         // a request of its own is with the worker
        bool closing = false;      // close once the output has gone
        bool inputEnded = false;   // the client has said all it will: its whole requests are still served
        bool dead = false;         // gone, or never reading its answers: dropped
    };
    struct TJob {
        uint64_t clientId;   // 0: the server's own
        std::shared_ptr<IStreamSession> session;
        // The server's own job: the transmitter back to receive, for a client that keyed it
        // and went or a port that stops keyed.
        static TJob ReturnToReceive() { return {0, nullptr}; }
    };
    struct TDone {
        uint64_t clientId;
        TWorked result;
    };

    void Serve();
    int WaitTimeout() const;
    // Closes the clients silent for the idle time and drops every client that is gone.
    void DropDead();
    void Accept();
    void Read(TClient& client);
    void Write(TClient& client);
    void TakeRequests(TClient& client);
    void Answer(TClient& client, const std::string& text);
    void Drop(size_t index);
    void CollectDone();
    void Queue(TJob job);
    // The transmitter keyed through this port goes back to receive; nobody owns it any more.
    void QueueReturnToReceive();
    void Work();

    IStreamProtocol& protocol;
    const TStreamLimits limits;
    const char* threadName;
    TSharePeers peers;
    platform::TBoundSocket bound;
    std::string error;
    std::atomic<int> clientCount{0};
    std::vector<TClient> clients;   // serving thread only
    uint64_t nextClientId = 1;
    uint64_t pttOwner = 0;   // the client whose request keyed the transmitter, gone or not
    platform::TServingThread serving;

    std::mutex jobLock;
    std::condition_variable jobReady;
    std::deque<TJob> jobs;
    std::deque<TDone> done;
    bool workerStopping = false;
    std::thread worker;
};

// A protocol's port: the protocol and the server that carries it, as one object. The derived
// protocol stops the server in its destructor, while its sessions can still reach it.
class TProtocolPort : public ISharePort, protected IStreamProtocol {
public:
    TProtocolPort(TStreamLimits limits, const char* threadName) : server(*this, limits, threadName) { }

    void Stop() override { server.Stop(); }
    bool Running() const override { return server.Running(); }
    const std::string& Address() const override { return server.Address(); }
    int Port() const override { return server.Port(); }
    const std::string& Error() const override { return server.Error(); }
    int ClientCount() const { return server.ClientCount(); }

protected:
    TStreamServer server;
};

}   // namespace tarnwick::netshare
