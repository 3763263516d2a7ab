// The port that flrig's clients speak to (fldigi, WaveLogGate, QLog, not1mm, Hamlib's FLRig
// model): one HTTP POST of XML-RPC after another on a kept connection, each call carried out
// on the port's worker. Malformed XML and unknown methods get a fault; a request above the
// cap or not HTTP gets an HTTP error and the connection closes.
#pragma once
#include <string>

#include "FlrigMethods.h"
#include "RigKeying.h"
#include "StreamServer.h"

namespace tarnwick::netshare {

class TFlrigServer : public TProtocolPort {
public:
    static constexpr int MaxClients = 8;

    explicit TFlrigServer(TRadioSource radioSource);
    ~TFlrigServer() override;

    bool Start(const std::string& address, int port, TSharePeers peers, TFlrigOptions options);

private:
    std::shared_ptr<IStreamSession> NewSession() override;
    std::string Refusal() const override;
    void ReturnToReceive() override;

    TRadioSource radioSource;
    TFlrigOptions options;
};

}   // namespace tarnwick::netshare
