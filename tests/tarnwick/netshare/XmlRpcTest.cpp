// flrig's XML-RPC on its own: HTTP requests framed from a byte stream, method calls read from
// their XML, and answers written the way Python's xmlrpc.client and Hamlib's FLRig model read them.
#include <gtest/gtest.h>

#include <algorithm>

#include "FlrigMethods.h"
#include "XmlRpc.h"

using namespace tarnwick::netshare;

namespace {

// The Content-Length is the body's byte count. Any extraHeaders go before it and must end in CRLF
// themselves.
std::string Post(const std::string& body, const std::string& extraHeaders = "")
{
    return "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Any params must already be whole param elements.
std::string Call(const std::string& method, const std::string& params = "")
{
    return "<?xml version='1.0'?>\n<methodCall>\n<methodName>" + method + "</methodName>\n<params>\n" + params +
           "</params>\n</methodCall>\n";
}

TEST(XmlRpc, RequestsAreFramedFromTheStream)
{
    const std::string body = Call("rig.get_vfo");
    struct TCase {
        std::string input;
        THttpRead read;
        bool keepAlive;
    };
    // Keep-alive follows the HTTP version: 1.1 keeps the connection unless "Connection: close" is
    // sent, and 1.0 closes it. Bare LF line ends and a lower-case header name are accepted. A
    // missing, negative or non-numeric Content-Length is Malformed, and so are chunked encoding
    // and a GET. A body at the request capacity, a huge declared length, or a head over the head
    // capacity is TooLarge. Input cut short, even by one byte, is NeedMore.
    const TCase cases[] = {
        {Post(body), THttpRead::Whole, true},
        {Post(body).substr(0, 30), THttpRead::NeedMore, true},
        {Post(body).substr(0, Post(body).size() - 1), THttpRead::NeedMore, true},
        {Post(body, "Connection: close\r\n"), THttpRead::Whole, false},
        {"POST /RPC2 HTTP/1.0\r\nContent-length: " + std::to_string(body.size()) + "\r\n\r\n" + body, THttpRead::Whole,
         false},
        {"POST / HTTP/1.1\ncontent-length: " + std::to_string(body.size()) + "\n\n" + body, THttpRead::Whole, true},
        {"GET / HTTP/1.1\r\n\r\n", THttpRead::Malformed, true},
        {"POST /RPC2 HTTP/1.1\r\nHost: x\r\n\r\n" + body, THttpRead::Malformed, true},
        {"POST /RPC2 HTTP/1.1\r\nContent-Length: -4\r\n\r\n", THttpRead::Malformed, true},
        {"POST /RPC2 HTTP/1.1\r\nContent-Length: 4x\r\n\r\n", THttpRead::Malformed, true},
        {"POST /RPC2 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", THttpRead::Malformed, true},
        {"POST /RPC2 HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n", THttpRead::TooLarge, true},
        {Post(std::string(XmlRpcRequestCapacity, 'x')), THttpRead::TooLarge, true},
        {"POST /RPC2 HTTP/1.1\r\nX: " + std::string(XmlRpcHeadCapacity, 'x'), THttpRead::TooLarge, true},
    };
    for (const TCase& c : cases) {
        THttpRequest request;
        EXPECT_EQ(ReadHttpRequest(c.input, request), c.read) << c.input.substr(0, 80);
        if (c.read == THttpRead::Whole) {
            EXPECT_EQ(request.body, body);
            // The length is the bytes the request took from the input. A caller drops that many
            // bytes and reads the rest.
            EXPECT_EQ(request.length, c.input.size());
            EXPECT_EQ(request.keepAlive, c.keepAlive) << c.input.substr(0, 40);
        }
    }
    // Two calls back to back on a kept connection: the first is taken alone.
    THttpRequest first;
    // With two requests back to back, length covers exactly the first Post. The second stays for
    // the next read.
    ASSERT_EQ(ReadHttpRequest(Post(body) + Post(body), first), THttpRead::Whole);
    EXPECT_EQ(first.length, Post(body).size());
}

TEST(XmlRpc, MethodCallsAndTheirParameters)
{
    TMethodCall call;
    std::string error;
    ASSERT_TRUE(
        ReadMethodCall(Call("rig.set_vfo", "<param><value><double>14070000.0</double></value></param>\n"), call, error))
        << error;
    EXPECT_EQ(call.methodName, "rig.set_vfo");
    ASSERT_EQ(call.params.size(), 1u);
    EXPECT_EQ(call.params[0].type, TXmlRpcValue::Double);
    EXPECT_DOUBLE_EQ(call.params[0].real, 14070000.0);

    // The entities &lt;, &gt;, &amp;, &#65; (A) and &#x42; (B) decode to "CQ <TEST> & AB". A value
    // with no type tag reads as text. Blanks around an i4 are allowed. An empty value element
    // becomes a String item. A struct keeps its member names in names.
    ASSERT_TRUE(ReadMethodCall(Call("rig.cwio_text", "<param><value><string>CQ &lt;TEST&gt; &amp; &#65;&#x42;</string>"
                                                     "</value></param><param><value>plain</value></param>"
                                                     "<param><value><i4> 28 </i4></value></param>"
                                                     "<param><value><boolean>1</boolean></value></param>"
                                                     "<param><value><array><data><value><int>1</int></value>"
                                                     "<value/></data></array></value></param>"
                                                     "<param><value><struct><member><name>a</name><value><nil/>"
                                                     "</value></member></struct></value></param>"),
                               call, error))
        << error;
    ASSERT_EQ(call.params.size(), 6u);
    EXPECT_EQ(call.params[0].text, "CQ <TEST> & AB");
    EXPECT_EQ(call.params[1].text, "plain");
    EXPECT_EQ(call.params[2].integer, 28);
    EXPECT_EQ(call.params[3].type, TXmlRpcValue::Bool);
    ASSERT_EQ(call.params[4].items.size(), 2u);
    EXPECT_EQ(call.params[4].items[1].type, TXmlRpcValue::String);
    EXPECT_EQ(call.params[5].names, std::vector<std::string>{"a"});

    // A call without params gives an empty parameter list.
    ASSERT_TRUE(ReadMethodCall("<methodCall><methodName>system.listMethods</methodName></methodCall>", call, error));
    EXPECT_TRUE(call.params.empty());
}

TEST(XmlRpc, WhatXmlAllowsBeforeAndBetweenTheElementsIsPassedOver)
{
    const std::string call = "<methodCall><methodName>rig.get_vfoA</methodName>\r\n</methodCall>\r\n";
    // The first two bodies have the clientid processing instruction sent by Hamlib and by fldigi.
    // The others add a UTF-8 byte order mark, comments, a DOCTYPE with an internal subset, and
    // processing instructions and comments after the root element and inside it.
    const std::pair<std::string, const char*> cases[] = {
        {"<?xml version=\"1.0\"?>\r\n<?clientid=\"hamlib(18083)\"?>\r\n" + call, "Hamlib's FLRig model"},
        {"<?xml version=\"1.0\"?>\n<?clientid=\"fldigi 5494\"?>\n" + call, "fldigi"},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><!-- a note -->\n<?pi?>" + call, "mark, comment, PI"},
        {"<?xml version=\"1.0\"?><!DOCTYPE methodCall [<!ELEMENT methodCall ANY>]>" + call, "document type"},
        {"<!DOCTYPE methodCall>" + call + "<!-- after --><?end?>", "after the element too"},
        {"<methodCall><?pi inside?><methodName>rig.get_vfoA</methodName><!-- c --></methodCall>", "inside"},
    };
    for (const auto& [body, why] : cases) {
        TMethodCall parsed;
        std::string error;
        EXPECT_TRUE(ReadMethodCall(body, parsed, error)) << why << ": " << error;
        EXPECT_EQ(parsed.methodName, "rig.get_vfoA") << why;
    }
}

TEST(XmlRpc, MalformedCallsAreNamed)
{
    // After the loop, nested holds twenty arrays around one int, twenty-one value levels deep. The
    // reader must refuse nesting this deep.
    std::string nested = "<value>1</value>";
    for (int i = 0; i < 20; ++i)
        nested = "<value><array><data>" + nested + "</data></array></value>";
    // Each body fails for one reason: nothing, no XML, an unclosed root, an empty method name, an
    // int with trailing text, a close tag that does not match, a boolean other than 0 or 1, a nan
    // double, an unknown entity, content after the root, the deep nesting, and a run of 40 '<'.
    const std::string bodies[] = {
        "",
        "not xml at all",
        "<methodCall><methodName>rig.get_vfo</methodName>",
        "<methodCall><methodName></methodName></methodCall>",
        "<methodCall><methodName>a</methodName><params><param><value><i4>12x</i4></value></param></params></"
        "methodCall>",
        "<methodCall><methodName>a</methodName><params><param><value><i4>1</int></value></param></params></methodCall>",
        "<methodCall><methodName>a</methodName><params><param><value><boolean>2</boolean></value></param></params></"
        "methodCall>",
        "<methodCall><methodName>a</methodName><params><param><value><double>nan</double></value></param></params></"
        "methodCall>",
        "<methodCall><methodName>a&bogus;</methodName></methodCall>",
        "<methodCall><methodName>a</methodName></methodCall><extra/>",
        "<methodCall><methodName>a</methodName><params><param>" + nested + "</param></params></methodCall>",
        std::string(40, '<'),
    };
    for (const std::string& body : bodies) {
        TMethodCall call;
        std::string error;
        EXPECT_FALSE(ReadMethodCall(body, call, error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
}

TEST(XmlRpc, AnswersAsClientsReadThem)
{
    // Texts makes an array of strings. The true keeps the connection open.
    std::string answer = MethodResponse(TXmlRpcValue::Texts({"14070000", "a<b"}), true);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    // Content-Length must equal the bytes after the blank line that ends the head.
    const size_t body = answer.find("\r\n\r\n") + 4;
    EXPECT_NE(answer.find("Content-Length: " + std::to_string(answer.size() - body) + "\r\n"), std::string::npos);
    // Strings untyped, as flrig writes them: Hamlib's FLRig model reads no <string> tag.
    EXPECT_NE(answer.find("<array><data><value>14070000</value><value>a&lt;b</value></data>"), std::string::npos);
    EXPECT_NE(answer.find("Connection: keep-alive"), std::string::npos);

    // FaultNoMethod is written as the i4 -32601. The false makes the reply close the connection.
    std::string fault = FaultResponse(FaultNoMethod, "rig.nothing: unknown method name", false);
    EXPECT_NE(fault.find("<fault><value><struct><member><name>faultCode</name><value><i4>-32601</i4></value>"),
              std::string::npos);
    EXPECT_NE(fault.find("<value>rig.nothing: unknown method name</value>"), std::string::npos);
    EXPECT_NE(fault.find("Connection: close"), std::string::npos);
}

TEST(FlrigMethods, UnknownRefusedAndMisfittingCallsAreFaultsThatNameTheMethod)
{
    struct TCase {
        TMethodCall call;
        int fault;
    };
    const TCase cases[] = {
        {{"rig.no_such", {}}, FaultNoMethod},
        {{"rig.tune", {}}, FaultServer},   // flrig's, refused
        {{"rig.set_vfo", {}}, FaultParams},
        {{"rig.set_vfo", {TXmlRpcValue::Of(std::string("fourteen"))}}, FaultParams},
        {{"rig.set_mode", {TXmlRpcValue::Of(int64_t{3})}}, FaultParams},
        {{"rig.get_vfo", {}}, FaultServer},   // no radio
        {{"rig.cat_string", {TXmlRpcValue::Of(std::string("FA;"))}}, FaultServer},
    };
    for (const TCase& c : cases) {
        TFlrigResult result = CallFlrigMethod(c.call, nullptr, {});
        EXPECT_EQ(result.faultCode, c.fault) << c.call.methodName;
        // Every fault text begins with the method name and ": ", whichever kind of fault it is.
        EXPECT_EQ(result.faultText.rfind(c.call.methodName + ": ", 0), 0u) << result.faultText;
        // Hamlib's FLRig model takes a method as missing when, and only when, the fault says "unknown".
        EXPECT_EQ(result.faultText.find("unknown") != std::string::npos, c.fault == FaultNoMethod) << result.faultText;
    }
    // What needs no radio is answered without one.
    EXPECT_EQ(CallFlrigMethod({"main.get_version", {}}, nullptr, {}).value.text, "1.4.7");
    // system.listMethods gives one item per row of FlrigMethods, and each listed name must be
    // found again by FindFlrigMethod.
    TFlrigResult listed = CallFlrigMethod({"system.listMethods", {}}, nullptr, {});
    ASSERT_EQ(listed.value.items.size(), FlrigMethods().size());
    for (const TXmlRpcValue& name : listed.value.items)
        EXPECT_NE(FindFlrigMethod(name.text), nullptr) << name.text;
}

// Only reads are answered on the serving thread; a set, or a read that needs the radio when
// none is connected, goes to the worker, which says why.
TEST(FlrigMethods, OnlyReadsAreAnsweredOnTheSpot)
{
    struct TCase {
        TMethodCall call;
        bool onTheSpot;
    };
    const TCase cases[] = {
        {{"main.get_version", {}}, true},
        {{"rig.get_modes", {}}, true},
        {{"rig.get_vfo", {}}, false},   // no radio
        {{"rig.set_ptt", {TXmlRpcValue::Of(int64_t{1})}}, false},
        {{"rig.cwio_text", {TXmlRpcValue::Of(std::string("cq"))}}, false},
        {{"rig.no_such", {}}, false},
    };
    for (const TCase& c : cases) {
        TFlrigResult result;
        // A true return means the call was answered from state held on the serving thread. A false
        // return leaves the call for the worker, including a read with no radio and an unknown
        // name.
        EXPECT_EQ(AnswerFromState(c.call, nullptr, {}, nullptr, result), c.onTheSpot) << c.call.methodName;
    }
}

TEST(FlrigMethods, RowsHaveOneNameAndAnFlrigSignature)
{
    std::vector<std::string_view> names;
    for (const TFlrigMethod& method : FlrigMethods()) {
        names.push_back(method.name);
        const std::string_view signature = method.signature;
        // A signature is return types, a colon, then argument types. The return side may use the
        // letters n, i, s, d and A, and the argument side only n, i, s and d.
        const size_t colon = signature.find(':');
        ASSERT_NE(colon, std::string_view::npos) << method.name;
        EXPECT_EQ(signature.substr(0, colon).find_first_not_of("nisdA"), std::string_view::npos) << method.name;
        EXPECT_EQ(signature.substr(colon + 1).find_first_not_of("nisd"), std::string_view::npos) << method.name;
        EXPECT_FALSE(method.help.empty()) << method.name;
    }
    // Once the names are sorted, any duplicate sits next to its twin, and adjacent_find finds it.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(FlrigMethods, WidthsRiseAndStayInsideTheK3Range)
{
    // The widths run upward, in hertz, from 50 to 4000.
    const std::vector<int> widths = FlrigBandwidths();
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.front(), 50);
    EXPECT_EQ(widths.back(), 4000);
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    // A place in the list and a width in hertz never meet.
    EXPECT_LT(static_cast<int>(widths.size()), widths.front());
}

}   // namespace
