/*
 * Serves flrig's XML-RPC over HTTP, one TFlrigSession per accepted connection. Take parses a whole
 * request from the received bytes and answers at once what the radio's last reported state can
 * answer; otherwise it keeps the call in pending and returns Work, and Work carries it out against
 * the radio. Every session holds references to the server's radio source, options and VFO-B flag,
 * so a set_AB on one connection is seen by all. Start resets the options and the flag, and
 * ReturnToReceive unkeys the radio.
 */
#include "FlrigServer.h"

namespace tarnwick::netshare {

namespace {

// Per-connection state: the parsed call waiting for Work, and whether the client asked to keep the
// connection.
class TFlrigSession : public IStreamSession {
public:
    TFlrigSession(const TRadioSource& radioSource, const TFlrigOptions& options, std::atomic<bool>& vfoBInUse)
        : radioSource(radioSource), options(options), vfoBInUse(vfoBInUse)
    {
    }

    TTaken Take(std::string& input) override
    {
        THttpRequest http;
        switch (ReadHttpRequest(input, http)) {
        case THttpRead::NeedMore: return {};
        // A bad or oversized request leaves no reliable place where the next one starts, so all
        // buffered input is dropped and the connection closes.
        case THttpRead::TooLarge: input.clear(); return {TTaken::Close, HttpError(413, "Payload Too Large")};
        case THttpRead::Malformed: input.clear(); return {TTaken::Close, HttpError(400, "Bad Request")};
        case THttpRead::Whole: break;
        }
        // Stored before the body is parsed, so a fault reply and a later Work both follow the
        // client's keep-alive choice.
        keepAlive = http.keepAlive;
        std::string error;
        const bool read = ReadMethodCall(http.body, pending, error);
        // Only this request's bytes are removed, so a pipelined next request stays in input for
        // the next Take.
        input.erase(0, http.length);
        const TTaken::TKind answered = keepAlive ? TTaken::Answer : TTaken::Close;
        if (!read)
            return {answered, FaultResponse(FaultParse, "malformed XML-RPC: " + error, keepAlive)};
        // A read of what the radio last said needs no trip to the worker and back.
        std::shared_ptr<IRigControl> rig = radioSource ? radioSource() : nullptr;
        TFlrigResult result;
        if (AnswerFromState(pending, rig.get(), options, &vfoBInUse, result))
            return {answered, Reply(result)};
        // pending still holds the parsed call, which Work answers later.
        return {TTaken::Work, {}};
    }

    TWorked Work() override
    {
        std::shared_ptr<IRigControl> rig = radioSource ? radioSource() : nullptr;
        TFlrigResult result = CallFlrigMethod(pending, rig.get(), options, &vfoBInUse);
        TWorked worked;
        worked.text = Reply(result);
        worked.ptt = result.ptt;
        worked.close = !keepAlive;
        return worked;
    }

private:
    std::string Reply(const TFlrigResult& result) const
    {
        return result.faultCode != 0 ? FaultResponse(result.faultCode, result.faultText, keepAlive)
                                     : MethodResponse(result.value, keepAlive);
    }

    // These refer to TFlrigServer's members, so the server must outlive every session it creates.
    const TRadioSource& radioSource;
    const TFlrigOptions& options;
    std::atomic<bool>& vfoBInUse;
    TMethodCall pending;
    bool keepAlive = true;
};

}   // namespace

TFlrigServer::TFlrigServer(TRadioSource radioSource)
    : TProtocolPort({MaxClients, XmlRpcRequestCapacity, 64 * 1024, 64 * 1024}, "flrig-rpc"),
      radioSource(std::move(radioSource))
{
}

TFlrigServer::~TFlrigServer()
{
    server.Stop();
}

bool TFlrigServer::Start(const std::string& address, int port, const TPortOptions& wanted)
{
    // Stopped first because running sessions read options and vfoBInUse through references.
    server.Stop();
    options = {wanted.allowCatString};
    vfoBInUse = false;
    return server.Start(address, port, wanted.peers);
}

std::shared_ptr<IStreamSession> TFlrigServer::NewSession()
{
    return std::make_shared<TFlrigSession>(radioSource, options, vfoBInUse);
}

std::string TFlrigServer::Refusal() const
{
    return HttpError(503, "Service Unavailable");
}

void TFlrigServer::ReturnToReceive()
{
    std::shared_ptr<IRigControl> rig = radioSource ? radioSource() : nullptr;
    // Unkeys only when a radio exists and its link is open; otherwise nothing is sent.
    if (rig && rig->LinkOpen())
        rig->SetTransmit(false);
}

}   // namespace tarnwick::netshare
