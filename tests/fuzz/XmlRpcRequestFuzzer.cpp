// The flrig port's request reader: bytes from a client framed into HTTP requests and their
// bodies read as method calls, then answered with no radio in the slot, against the rules:
// a whole request lies inside the input, a call has a method name, and every answer is one
// HTTP response whose length says what follows.
#include <string>

#include "FlrigMethods.h"
#include "FuzzInput.h"
#include "XmlRpc.h"

using namespace tarnwick::netshare;

namespace {

void CheckAnswer(const std::string& answer)
{
    const size_t head = answer.find("\r\n\r\n");
    FUZZ_CHECK(answer.rfind("HTTP/1.1 200 OK\r\n", 0) == 0 && head != std::string::npos);
    const std::string length = "Content-Length: " + std::to_string(answer.size() - head - 4) + "\r\n";
    FUZZ_CHECK(answer.find(length) != std::string::npos);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input = FuzzText(data, size);
    while (!input.empty()) {
        THttpRequest request;
        THttpRead read = ReadHttpRequest(input, request);
        if (read != THttpRead::Whole)
            break;
        FUZZ_CHECK(request.length > 0 && request.length <= input.size() && request.length <= XmlRpcRequestCapacity);
        FUZZ_CHECK(request.body.data() + request.body.size() == input.data() + request.length);
        TMethodCall call;
        std::string error;
        if (ReadMethodCall(request.body, call, error)) {
            FUZZ_CHECK(!call.methodName.empty());
            TFlrigResult result = CallFlrigMethod(call, nullptr, {});
            FUZZ_CHECK(result.faultCode == 0 || result.faultText.rfind(call.methodName, 0) == 0);
            CheckAnswer(result.faultCode ? FaultResponse(result.faultCode, result.faultText, request.keepAlive)
                                         : MethodResponse(result.value, request.keepAlive));
        } else {
            FUZZ_CHECK(!error.empty());
            CheckAnswer(FaultResponse(FaultParse, error, request.keepAlive));
        }
        input.erase(0, request.length);
    }
    // A body read alone, as a client could send any bytes after a good head.
    TMethodCall call;
    std::string error;
    if (!ReadMethodCall(FuzzText(data, size), call, error))
        FUZZ_CHECK(!error.empty());
    return 0;
}
