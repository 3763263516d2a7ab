// The port that flrig's clients speak to (fldigi, WaveLogGate, QLog, not1mm, Hamlib's FLRig
// model): one HTTP POST of XML-RPC after another on a kept connection. A read of what the
// radio last said is answered on the spot; every other call is carried out on the port's
// worker. Malformed XML and unknown methods get a fault; a request above the
// cap or not HTTP gets an HTTP error and the connection closes. The VFO in use (rig.set_AB)
// is the port's, as it is flrig's, whichever connection chose it.
#pragma once
#include <atomic>
#include <string>

#include "FlrigMethods.h"
#include "RigOperations.h"
#include "StreamServer.h"

namespace tarnwick::netshare {

class TFlrigServer : public TProtocolPort {
public:
    static constexpr int MaxClients = 8;

    explicit TFlrigServer(TRadioSource radioSource);
    ~TFlrigServer() override;

    bool Start(const std::string& address, int port, const TPortOptions& wanted) override;

private:
    std::shared_ptr<IStreamSession> NewSession() override;
    std::string Refusal() const override;
    void ReturnToReceive() override;
    // flrig keeps the transmitter keyed until rig.set_ptt 0, whoever closes a connection: a
    // script or a one-call-per-connection client keys and goes.
    bool ConnectionHoldsPtt() const override { return false; }

    TRadioSource radioSource;
    TFlrigOptions options;
    std::atomic<bool> vfoBInUse{false};
};

}   // namespace tarnwick::netshare
