/*
 * Serves the Hamlib NET rigctl protocol on the stream server. Each connection gets a session that
 * splits its input into lines, answers at once any line the worker need not run, and hands one
 * request at a time to the worker. It reports keying changes, so the server knows which client
 * holds the transmitter.
 */
#include "ShareServer.h"

#include <cstdlib>

namespace tarnwick::netshare {

namespace {

// Builds the same request a client's "T 0" gives, so returning to receive takes the ordinary PTT
// path.
TRigRequest ReceiveRequest()
{
    TRigRequest request;
    ParseRigLine("T 0", request);
    return request;
}

// The rigctl reply form "RPRT n" with the invalid-argument code.
std::string Invalid()
{
    return "RPRT " + std::to_string(HamlibInvalid) + "\n";
}

// One client's lines: what it chose (VFO B) and the rest of a line too long to serve.
class THamlibSession : public IStreamSession {
public:
    explicit THamlibSession(THamlibCommands& commands) : commands(commands) { }

    TTaken Take(std::string& input) override
    {
        for (;;) {
            size_t end = input.find('\n');
            if (end == std::string::npos) {
                // No end in sight: the line is longer than any command, the rest of it is skipped.
                if (input.size() <= MaxLineLength)
                    return {};
                input.clear();
                // Only the first overflow of a line is answered. Later chunks of the same line are
                // cleared without a reply until its newline arrives.
                const bool first = !discarding;
                discarding = true;
                return first ? TTaken{TTaken::Answer, Invalid()} : TTaken{};
            }
            std::string line = input.substr(0, end);
            input.erase(0, end + 1);
            // Text up to this newline is the tail of the over-long line, so it is dropped.
            if (discarding) {
                discarding = false;
                continue;
            }
            if (line.size() > MaxLineLength)
                return {TTaken::Answer, Invalid()};
            TRigRequest request;
            if (!ParseRigLine(line, request))
                continue;
            if (request.command == TRigCommand::Quit)
                return {TTaken::Close, FormatRigAnswer(request, TRigAnswer())};
            // Requests with no spec, or with missing arguments, are executed at once on the
            // serving thread.
            if (!request.spec || request.missingArguments)
                return {TTaken::Answer, FormatRigAnswer(request, commands.Execute(request, session))};
            // Kept for Work(). The server calls Take() again only after this client's busy flag is
            // cleared.
            pending = std::move(request);
            return {TTaken::Work, {}};
        }
    }

    TWorked Work() override
    {
        TRigAnswer answer = commands.Execute(pending, session);
        // A successful set_ptt counts as a change. A nonzero argument keys, zero releases, and a
        // non-number parses as 0 and counts as a release. A failed set reports None.
        const bool ptt = pending.command == TRigCommand::SetPtt && answer.code == HamlibOk;
        const bool keyed = ptt && std::strtod(pending.arguments[0].c_str(), nullptr) != 0;
        return {FormatRigAnswer(pending, answer), keyed ? TPttChange::Keyed
                                                  : ptt ? TPttChange::Released
                                                        : TPttChange::None};
    }

private:
    THamlibCommands& commands;
    TRigSession session;
    TRigRequest pending;
    bool discarding = false;   // the rest of an over-long line is being skipped
};

}   // namespace

TShareServer::TShareServer(TRadioSource radioSource)
    : TProtocolPort({MaxClients, InputCapacity, OutputCapacity, SocketBufferBytes}, "rig-share"),
      commands(std::move(radioSource))
{
}

TShareServer::~TShareServer()
{
    // The commands member is destroyed after this body, so the worker stops first. Stopping may
    // queue a return to receive that runs through those commands.
    server.Stop();
}

std::shared_ptr<IStreamSession> TShareServer::NewSession()
{
    return std::make_shared<THamlibSession>(commands);
}

std::string TShareServer::Refusal() const
{
    // Sent to a client beyond MaxClients before it is closed.
    return "RPRT " + std::to_string(HamlibRejected) + "\n";
}

void TShareServer::ReturnToReceive()
{
    // A fresh session on VFO A, not any client's choice.
    TRigSession session;
    commands.Execute(ReceiveRequest(), session);
}

}   // namespace tarnwick::netshare
