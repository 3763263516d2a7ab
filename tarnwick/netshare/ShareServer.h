// The network control port that Hamlib clients speak to (NET rigctl): one command a line,
// carried out through the rig commands on the port's worker. An over-long line is answered
// with an error and skipped; a client beyond the cap is told "RPRT -9" before it is closed.
#pragma once
#include <string>

#include "HamlibCommands.h"
#include "StreamServer.h"

namespace tarnwick::netshare {

class TShareServer : public TProtocolPort {
public:
    static constexpr int MaxClients = 8;
    static constexpr size_t InputCapacity = 4096;
    static constexpr size_t OutputCapacity = 64 * 1024;
    static constexpr int SocketBufferBytes = 64 * 1024;

    explicit TShareServer(TRadioSource radioSource);
    ~TShareServer() override;

    bool Start(const std::string& address, int port, const TPortOptions& options) override
    {
        return server.Start(address, port, options.peers);
    }

private:
    std::shared_ptr<IStreamSession> NewSession() override;
    std::string Refusal() const override;
    void ReturnToReceive() override;

    THamlibCommands commands;
};

}   // namespace tarnwick::netshare
