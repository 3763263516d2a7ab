// The network control port's request reader: each line a client may send is parsed and
// answered (no radio in the slot) the way the port does, against the rules of the protocol:
// a parsed command has the arguments its row asks for, words without blanks, and every
// answer is whole lines that end with the client's own line end.
#include "FuzzInput.h"
#include "HamlibProtocol.h"
#include "HamlibCommands.h"

using namespace tarnwick::netshare;

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

bool BlankOnly(const std::string& line)
{
    for (char c : line)
        if (!Blank(c) && c != '\r')
            return false;
    return true;
}

void CheckRequest(const TRigRequest& request)
{
    if (!request.spec) {
        FUZZ_CHECK(request.command == TRigCommand::Unknown && request.arguments.empty());
        return;
    }
    FUZZ_CHECK(request.command == request.spec->command);
    for (const std::string& argument : request.arguments) {
        FUZZ_CHECK(!argument.empty() && !Blank(argument.front()) && !Blank(argument.back()));
        FUZZ_CHECK(request.spec->arguments < 0 || argument.find_first_of(" \t") == std::string::npos);
    }
    if (request.missingArguments)
        return;
    const size_t wanted = request.spec->arguments < 0 ? 1 : static_cast<size_t>(request.spec->arguments);
    const bool namesAsked = request.arguments.size() == 1 && request.arguments[0] == "?";
    FUZZ_CHECK(request.arguments.size() == wanted || namesAsked);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static THamlibCommands commands([] { return std::shared_ptr<tarnwick::IRigControl>(); });
    TRigSession session;
    // The port splits at LF alone and passes the CR on: the reader must strip it itself.
    std::string bytes = FuzzText(data, size);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? bytes.size() : end + 1;
        if (line.size() > MaxLineLength)
            continue;
        TRigRequest request;
        if (!ParseRigLine(line, request)) {
            FUZZ_CHECK(BlankOnly(line));
            continue;
        }
        CheckRequest(request);
        if (request.command == TRigCommand::Quit)
            continue;
        const std::string answer = FormatRigAnswer(request, commands.Execute(request, session));
        FUZZ_CHECK(!answer.empty() && answer.back() == '\n');
        FUZZ_CHECK(answer.find('\r') == std::string::npos || line.find('\r') != std::string::npos);
    }
    return 0;
}
