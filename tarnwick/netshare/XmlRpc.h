// flrig's XML-RPC as its clients speak it: an HTTP POST whose body is one methodCall, answered
// by a methodResponse holding one value or a fault. The readers take bytes from the network
// and never trust them; the writers make the whole HTTP answer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::netshare {

struct TXmlRpcValue {
    enum TType { Nil, Int, Bool, Double, String, Array, Struct } type = Nil;
    int64_t integer = 0;               // Int and Bool
    double real = 0;                   // Double
    std::string text;                  // String
    std::vector<TXmlRpcValue> items;   // Array items, Struct member values
    std::vector<std::string> names;    // Struct member names

    static TXmlRpcValue Of(int64_t value);
    static TXmlRpcValue Of(std::string value);
    static TXmlRpcValue Of(std::vector<TXmlRpcValue> items);
    static TXmlRpcValue Texts(const std::vector<std::string>& texts);
    // A number given as an int, a double, a boolean or a numeral in a string; false for anything else.
    bool Number(double& value) const;
};

// The request head and body together stay below this; a larger one is refused.
inline constexpr size_t XmlRpcRequestCapacity = 16 * 1024;
inline constexpr size_t XmlRpcHeadCapacity = 4 * 1024;

enum class THttpRead { NeedMore, Whole, TooLarge, Malformed };

struct THttpRequest {
    size_t length = 0;       // head and body
    std::string_view body;   // within the input
    bool keepAlive = true;
};

// One HTTP POST from the front of input.
THttpRead ReadHttpRequest(std::string_view input, THttpRequest& request);

struct TMethodCall {
    std::string methodName;
    std::vector<TXmlRpcValue> params;
};

// False, with the reason in error, for a body that is not one well-formed methodCall.
bool ReadMethodCall(std::string_view body, TMethodCall& call, std::string& error);

// The XML-RPC fault codes clients know.
enum TXmlRpcFault : int {
    FaultParse = -32700,
    FaultNoMethod = -32601,
    FaultParams = -32602,
    FaultServer = -32500,
};

std::string MethodResponse(const TXmlRpcValue& value, bool keepAlive);
std::string FaultResponse(int code, std::string_view text, bool keepAlive);
// An HTTP error with no XML-RPC body (a request too large or not HTTP); the connection closes.
std::string HttpError(int status, std::string_view reason);

}   // namespace tarnwick::netshare
