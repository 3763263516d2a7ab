// The cwdaemon port: loggers send text and escape requests in UDP datagrams and the radio's
// keyer sends the text, through the driver's CW path like any other text. One thread reads
// the datagrams and answers the "reply when keyed" requests once the radio has nothing left
// to key. Datagrams from peers not on the allow-list are dropped unread.
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include <velmora/ServingThread.h>
#include <velmora/Sockets.h>

#include "CwDaemonProtocol.h"
#include "RigOperations.h"
#include "SharePort.h"

namespace tarnwick::netshare {

class TCwDaemonServer : public ISharePort {
public:
    // A transmitter keyed through the port (ESC a1) by a logger that then falls silent is
    // returned to receive after this long: UDP does not tell that a program has gone.
    static constexpr std::chrono::seconds PttHoldLimit{60};
    // Replies owed are checked this often while the radio keys.
    static constexpr int KeyedCheckMs = 50;

    explicit TCwDaemonServer(TRadioSource radioSource);
    ~TCwDaemonServer() override;
    TCwDaemonServer(const TCwDaemonServer&) = delete;
    TCwDaemonServer& operator=(const TCwDaemonServer&) = delete;

    bool Start(const std::string& address, int port, const TPortOptions& options) override;
    void Stop() override;
    bool Running() const override { return serving.Running(); }
    const std::string& Address() const override { return bound.address; }
    int Port() const override { return bound.port; }
    const std::string& Error() const override { return error; }

private:
    struct TReply {
        sockaddr_storage peer;
        std::string text;
    };

    void Serve();
    void Receive();
    void Handle(const TCwRequest& request, const sockaddr_storage& peer);
    void SendKeyedReplies();
    void ReleasePtt();

    TRadioSource radioSource;
    TSharePeers peers;
    platform::TBoundSocket bound;
    std::string error;
    platform::TServingThread serving;

    // Serving thread only.
    std::vector<TReply> armed;   // ESC h waiting for its text, one per peer
    std::vector<TReply> owed;    // text keyed: sent once the radio has keyed it
    bool pttKeyed = false;
    std::chrono::steady_clock::time_point lastHeard;
};

}   // namespace tarnwick::netshare
