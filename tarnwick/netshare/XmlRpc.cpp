/*
 * Parses and writes XML-RPC over HTTP in the form flrig's clients use. ReadHttpRequest finds one
 * POST at the front of the received bytes, checks its sizes against the head and request
 * capacities, and returns a view of its body. ReadMethodCall passes that body to TXmlReader, a
 * reader that keeps one byte offset into the text, walks the methodCall tag by tag, recurses
 * through Value for arrays and structs, and records the first failure. WriteValue turns a
 * TXmlRpcValue back into XML, and MethodResponse, FaultResponse and HttpError wrap it in a
 * complete HTTP/1.1 answer.
 */
#include "XmlRpc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarnwick::netshare {

namespace {

// Arrays in arrays deeper than any client sends are refused rather than followed.
constexpr int MaxDepth = 8;

// ASCII-only lowering, so bytes of UTF-8 sequences pass through unchanged.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-blind equality, used for HTTP header names and values such as "content-length" against
// "Content-Length".
bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Strips blanks, tabs and carriage returns, but not newlines.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// True only when the whole trimmed text is one decimal integer that fits int64_t; "12x", an empty
// string and out-of-range numerals all give false.
bool ParseWhole(std::string_view text, int64_t& value)
{
    text = Trim(text);
    // from_chars accepts a leading minus but not a plus, so a "+5" is reduced to "5" here first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && fault == std::errc() && end == text.data() + text.size();
}

// Copies into a std::string because strtod needs a terminated string; the whole text must be
// consumed and the result finite, so "inf", "nan" and overflowing numerals are refused.
bool ParseReal(std::string_view text, double& value)
{
    std::string copy(Trim(text));
    if (copy.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// Reads the elements of one methodCall: tags, their text, nothing else of XML.
class TXmlReader {
public:
    explicit TXmlReader(std::string_view text) : text(text) { }

    // Expects methodCall, then methodName, then an optional params list, and then nothing but
    // blanks or comments to the end; each Open and Close also skips blanks before its tag.
    bool Document(TMethodCall& call)
    {
        SkipProlog();
        if (!Open("methodCall") || !Open("methodName") || !Text(call.methodName) || !Close("methodName"))
            return false;
        // A present but empty <methodName></methodName> reads as "" and is refused here.
        if (call.methodName.empty())
            return Fail("no method name");
        // Params may be absent, an empty <params/>, or a list of <param> elements, each holding
        // exactly one value at depth 0.
        if (PeekOpen("params")) {
            if (!Open("params"))
                return false;
            while (PeekOpen("param")) {
                TXmlRpcValue value;
                if (!Open("param") || !Value(value, 0) || !Close("param"))
                    return false;
                call.params.push_back(std::move(value));
            }
            if (!Close("params"))
                return false;
        } else if (PeekEmpty("params") && !Empty("params")) {
            return false;
        }
        if (!Close("methodCall"))
            return false;
        SkipSpace();
        // Any bytes left after </methodCall> make the whole body fail.
        return at == text.size() || Fail("text after the methodCall");
    }

    const std::string& Error() const { return error; }

private:
    // Keeps only the first reason, with the offset of the cursor at that moment, and always
    // returns false so callers can write "return Fail(...)".
    bool Fail(std::string reason)
    {
        if (error.empty())
            error = std::move(reason) + " at byte " + std::to_string(at);
        return false;
    }

    // Blanks, comments and processing instructions: XML allows them between any two tags, and
    // flrig's clients put theirs (Hamlib's and fldigi's <?clientid=...?>) before <methodCall>.
    void SkipSpace()
    {
        // Loops because blanks, comments and processing instructions can alternate any number of
        // times.
        for (;;) {
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
                ++at;
            std::string_view end;
            if (text.substr(at, 4) == "<!--")
                end = "-->";
            else if (text.substr(at, 2) == "<?")
                end = "?>";
            else
                return;
            // The search for the closer starts past the opener's first two bytes; with no closer
            // the rest of the text is skipped, so the next tag test fails at the end.
            size_t found = text.find(end, at + 2);
            at = found == std::string_view::npos ? text.size() : found + end.size();
        }
    }

    // A byte-order mark, the declaration, and a document type (its internal subset in brackets).
    void SkipProlog()
    {
        // The UTF-8 byte-order mark can only stand at the very start.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            at = 3;
        SkipSpace();
        if (text.substr(at, 9) != "<!DOCTYPE")
            return;
        size_t close = text.find('>', at);
        // When a '[' comes before the first '>', the declaration ends at the first '>' after the
        // matching ']', because the internal subset can hold '>' itself.
        if (size_t subset = text.find('[', at); subset < close) {
            size_t subsetEnd = text.find(']', subset);
            // No ']' leaves close at npos, which moves the cursor to the end of the text.
            close = subsetEnd == std::string_view::npos ? subsetEnd : text.find('>', subsetEnd);
        }
        at = close == std::string_view::npos ? text.size() : close + 1;
        SkipSpace();
    }

    // The tag at `at` (after blanks): its name, whether it closes or is empty.
    bool Tag(std::string_view& name, bool& closing, bool& empty, size_t& after)
    {
        // Only reads the tag; the cursor stays before it, and the caller commits by setting at to
        // after.
        SkipSpace();
        if (at >= text.size() || text[at] != '<')
            return false;
        size_t end = text.find('>', at);
        if (end == std::string_view::npos)
            return false;
        // For "</value>" inside is "/value"; for "<params/>" it is "params/"; both marks are
        // peeled off before the name is taken.
        std::string_view inside = text.substr(at + 1, end - at - 1);
        closing = !inside.empty() && inside.front() == '/';
        if (closing)
            inside.remove_prefix(1);
        empty = !inside.empty() && inside.back() == '/';
        if (empty)
            inside.remove_suffix(1);
        // The name ends at the first blank, so any attributes are read past and ignored.
        name = inside.substr(0, inside.find_first_of(" \t\r\n"));
        after = end + 1;
        return true;
    }

    // Lookahead: the cursor moves only past blanks and comments, never past the tag.
    bool Is(std::string_view wanted, bool wantClosing, bool wantEmpty)
    {
        std::string_view name;
        bool closing = false, empty = false;
        size_t after = 0;
        return Tag(name, closing, empty, after) && name == wanted && closing == wantClosing && empty == wantEmpty;
    }

    // On a match the cursor moves past the tag; otherwise it fails with "<name> expected" or
    // "</name> expected".
    bool Take(std::string_view wanted, bool wantClosing, bool wantEmpty)
    {
        std::string_view name;
        bool closing = false, empty = false;
        size_t after = 0;
        if (!Tag(name, closing, empty, after) || name != wanted || closing != wantClosing || empty != wantEmpty)
            return Fail(std::string(wantClosing ? "</" : "<") + std::string(wanted) + "> expected");
        at = after;
        return true;
    }

    // Each helper fixes the kind of tag: Open and Close refuse a self-closing tag, and Empty
    // requires one.
    bool PeekOpen(std::string_view name) { return Is(name, false, false); }
    bool PeekEmpty(std::string_view name) { return Is(name, false, true); }
    bool Open(std::string_view name) { return Take(name, false, false); }
    bool Close(std::string_view name) { return Take(name, true, false); }
    bool Empty(std::string_view name) { return Take(name, false, true); }

    // Character data up to the next tag, with XML's entities and character references.
    bool Text(std::string& out)
    {
        // Text runs to the next '<', so a text with no following tag is refused.
        size_t end = text.find('<', at);
        if (end == std::string_view::npos)
            return Fail("unended text");
        std::string_view raw = text.substr(at, end - at);
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            size_t semicolon = raw.find(';', i);
            // An '&' must be closed by a ';' within ten bytes.
            if (semicolon == std::string_view::npos || semicolon - i > 10)
                return Fail("unended entity");
            std::string_view entity = raw.substr(i + 1, semicolon - i - 1);
            if (!Entity(entity, out))
                return Fail("unknown entity");
            i = semicolon;
        }
        at = end;
        return true;
    }

    // Handles the five predefined names, then decimal "#233" or hex "#xE9" references.
    static bool Entity(std::string_view entity, std::string& out)
    {
        static constexpr std::pair<std::string_view, char> Named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [name, c] : Named)
            if (entity == name) {
                out += c;
                return true;
            }
        if (entity.size() < 2 || entity.front() != '#')
            return false;
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        std::string_view digits = entity.substr(hex ? 2 : 1);
        unsigned code = 0;
        // Zero, values above 0x10ffff, trailing junk and a bare "#" or "#x" are refused.
        auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        if (digits.empty() || fault != std::errc() || end != digits.data() + digits.size() || code == 0 ||
            code > 0x10ffff)
            return false;
        // UTF-8, as the body is.
        if (code < 0x80) {
            // Below 0x80 one byte. For example, 0xE9 takes the two-byte branch: 0xC0|(0xE9>>6) =
            // 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
        return true;
    }

    bool Value(TXmlRpcValue& value, int depth)
    {
        // Top-level params are at depth 0 and each array or struct adds one, so depths 0 through 8
        // are read and depth 9 is refused.
        if (depth > MaxDepth)
            return Fail("values nested too deep");
        // <value/> reads as an empty string.
        if (PeekEmpty("value")) {
            value = TXmlRpcValue::Of(std::string());
            return Empty("value");
        }
        if (!Open("value"))
            return false;
        // Text straight inside <value> is a string.
        size_t start = at;
        // After the blanks, anything other than an opening tag means the value is untyped text;
        // the cursor goes back to start so leading blanks stay in the string, and
        // "<value></value>" gives "".
        SkipSpace();
        if (at >= text.size() || text[at] != '<' || text.substr(at, 2) == "</") {
            at = start;
            std::string plain;
            if (!Text(plain))
                return false;
            value = TXmlRpcValue::Of(std::move(plain));
            return Close("value");
        }
        std::string_view name;
        bool closing = false, empty = false;
        size_t after = 0;
        // A closing tag here cannot begin a typed value.
        if (!Tag(name, closing, empty, after) || closing)
            return Fail("a value type expected");
        const std::string type(name);
        // Self-closing types: <nil/> is Nil, <string/> is "", and <array/> or <struct/> have no
        // items; an empty number such as <int/> is refused.
        if (empty) {
            at = after;
            if (type == "nil")
                value = TXmlRpcValue();
            else if (type == "string")
                value = TXmlRpcValue::Of(std::string());
            else if (type == "array" || type == "struct")
                value.type = type == "array" ? TXmlRpcValue::Array : TXmlRpcValue::Struct;
            else
                return Fail("empty <" + type + ">");
            return Close("value");
        }
        at = after;
        // An array holds <data/> or a <data> element of zero or more values; the loop stops at the
        // first tag that is not a value.
        if (type == "array") {
            value.type = TXmlRpcValue::Array;
            if (PeekEmpty("data")) {
                if (!Empty("data"))
                    return false;
            } else {
                if (!Open("data"))
                    return false;
                while (PeekOpen("value") || PeekEmpty("value")) {
                    TXmlRpcValue item;
                    if (!Value(item, depth + 1))
                        return false;
                    value.items.push_back(std::move(item));
                }
                if (!Close("data"))
                    return false;
            }
        } else if (type == "struct") {
            value.type = TXmlRpcValue::Struct;
            // Members are read in order, so names[i] pairs with items[i]; a struct with no members
            // is simply empty.
            while (PeekOpen("member")) {
                std::string memberName;
                TXmlRpcValue item;
                if (!Open("member") || !Open("name") || !Text(memberName) || !Close("name") ||
                    !Value(item, depth + 1) || !Close("member"))
                    return false;
                value.names.push_back(std::move(memberName));
                value.items.push_back(std::move(item));
            }
        } else {
            // All other types go through Scalar; the text quoted in the error is cut to 32 bytes.
            std::string content;
            if (!Text(content))
                return false;
            if (!Scalar(type, content, value))
                return Fail("not a " + type + ": " + content.substr(0, 32));
        }
        // Every non-empty typed value needs its own closing tag and then </value>.
        return Close(type) && Close("value");
    }

    // Known scalar types are string, i4, int, i8, boolean and double; any other name, such as
    // base64, returns false.
    static bool Scalar(const std::string& type, std::string& content, TXmlRpcValue& value)
    {
        if (type == "string") {
            value = TXmlRpcValue::Of(std::move(content));
            return true;
        }
        if (type == "i4" || type == "int" || type == "i8") {
            value.type = TXmlRpcValue::Int;
            return ParseWhole(content, value.integer);
        }
        if (type == "boolean") {
            value.type = TXmlRpcValue::Bool;
            // A boolean must be exactly 0 or 1; "true" and "2" are refused.
            return ParseWhole(content, value.integer) && (value.integer == 0 || value.integer == 1);
        }
        if (type == "double") {
            value.type = TXmlRpcValue::Double;
            return ParseReal(content, value.real);
        }
        return false;
    }

    std::string_view text;
    size_t at = 0;
    std::string error;
};

// Only '<', '>' and '&' are replaced, which is enough for element text.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

// Recurses through arrays and structs, appending to out rather than returning a string.
void WriteValue(const TXmlRpcValue& value, std::string& out)
{
    out += "<value>";
    switch (value.type) {
    case TXmlRpcValue::Nil: out += "<nil/>"; break;
    // Every Int is written with the i4 tag, whatever its size.
    case TXmlRpcValue::Int: out += "<i4>" + std::to_string(value.integer) + "</i4>"; break;
    case TXmlRpcValue::Bool: out += value.integer ? "<boolean>1</boolean>" : "<boolean>0</boolean>"; break;
    case TXmlRpcValue::Double: {
        char number[40];
        // Six decimals are always written, so 14.0705 becomes "14.070500".
        std::snprintf(number, sizeof number, "%.6f", value.real);
        out += std::string("<double>") + number + "</double>";
        break;
    }
    // Untyped, as flrig writes its strings: Hamlib's FLRig model reads no <string> tag, and an
    // empty one would leave it the tag's name as the value.
    case TXmlRpcValue::String: out += Escaped(value.text); break;
    case TXmlRpcValue::Array:
        out += "<array><data>";
        for (const TXmlRpcValue& item : value.items)
            WriteValue(item, out);
        out += "</data></array>";
        break;
    case TXmlRpcValue::Struct:
        out += "<struct>";
        // Writes only as many members as both lists have, so an unmatched name or item is dropped.
        for (size_t i = 0; i < value.items.size() && i < value.names.size(); ++i) {
            out += "<member><name>" + Escaped(value.names[i]) + "</name>";
            WriteValue(value.items[i], out);
            out += "</member>";
        }
        out += "</struct>";
        break;
    }
    out += "</value>";
}

// Content-Length is the byte size of the body, and the Connection header follows keepAlive.
std::string HttpAnswer(int status, std::string_view reason, const std::string& body, bool keepAlive,
                       std::string_view contentType)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\nServer: Tarnwick\r\n" +
           "Content-Type: " + std::string(contentType) + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n" + body;
}

// Every XML-RPC answer, fault or not, goes out as HTTP 200 with a text/xml body.
std::string XmlAnswer(const std::string& inside, bool keepAlive)
{
    return HttpAnswer(200, "OK", "<?xml version=\"1.0\"?>\r\n<methodResponse>" + inside + "</methodResponse>\r\n",
                      keepAlive, "text/xml");
}

}   // namespace

// Each Of overload sets the type together with its matching field, leaving the others at their
// defaults.
TXmlRpcValue TXmlRpcValue::Of(int64_t value)
{
    TXmlRpcValue v;
    v.type = Int;
    v.integer = value;
    return v;
}

TXmlRpcValue TXmlRpcValue::Of(std::string value)
{
    TXmlRpcValue v;
    v.type = String;
    v.text = std::move(value);
    return v;
}

TXmlRpcValue TXmlRpcValue::Of(std::vector<TXmlRpcValue> items)
{
    TXmlRpcValue v;
    v.type = Array;
    v.items = std::move(items);
    return v;
}

// An array of untyped strings, one per input text.
TXmlRpcValue TXmlRpcValue::Texts(const std::vector<std::string>& texts)
{
    std::vector<TXmlRpcValue> items;
    for (const std::string& text : texts)
        items.push_back(Of(text));
    return Of(std::move(items));
}

// Bool gives 0.0 or 1.0, and a String must be a whole numeral such as "3.5"; Nil, Array and Struct
// give false.
bool TXmlRpcValue::Number(double& value) const
{
    switch (type) {
    case Int:
    case Bool: value = static_cast<double>(integer); return true;
    case Double: value = real; return true;
    case String: return ParseReal(text, value);
    default: return false;
    }
}

THttpRead ReadHttpRequest(std::string_view input, THttpRequest& request)
{
    // The head ends at the first blank line, written as CRLF CRLF or as two bare newlines.
    size_t headEnd = input.find("\r\n\r\n");
    size_t separator = 4;
    // A bare "\n\n" wins when it comes first; this also covers the case where no CRLF pair was
    // found at all.
    if (size_t bare = input.find("\n\n"); bare != std::string_view::npos && bare < headEnd) {
        headEnd = bare;
        separator = 2;
    }
    if (headEnd == std::string_view::npos)
        return input.size() >= XmlRpcHeadCapacity ? THttpRead::TooLarge : THttpRead::NeedMore;
    if (headEnd + separator > XmlRpcHeadCapacity)
        return THttpRead::TooLarge;
    std::string_view head = input.substr(0, headEnd);
    size_t lineEnd = head.find('\n');
    std::string_view requestLine = Trim(head.substr(0, lineEnd));
    // Only POST with an HTTP/1.x version is accepted.
    if (requestLine.substr(0, 5) != "POST " || requestLine.find(" HTTP/1.") == std::string_view::npos)
        return THttpRead::Malformed;
    // The request line ends in its version, so "POST /RPC2 HTTP/1.0" defaults to closing and 1.1
    // to keep-alive.
    request.keepAlive = requestLine.substr(requestLine.size() - 3) != "1.0";
    bool haveLength = false;
    int64_t length = 0;
    while (lineEnd != std::string_view::npos) {
        size_t start = lineEnd + 1;
        lineEnd = head.find('\n', start);
        std::string_view line =
            head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (SameWord(name, "Content-Length")) {
            // A second Content-Length, a non-numeral or a negative value is malformed.
            if (haveLength || !ParseWhole(value, length) || length < 0)
                return THttpRead::Malformed;
            haveLength = true;
        } else if (SameWord(name, "Connection")) {
            // "keep-alive" turns it on, "close" turns it off, and any other value keeps the
            // version's default.
            request.keepAlive = SameWord(value, "keep-alive") || (request.keepAlive && !SameWord(value, "close"));
        } else if (SameWord(name, "Transfer-Encoding")) {
            return THttpRead::Malformed;   // no client of flrig's sends its body in chunks
        }
    }
    if (!haveLength)
        return THttpRead::Malformed;
    const size_t bodyStart = headEnd + separator;
    // The head is at most 4096 bytes, so the subtraction cannot wrap; with a 200-byte head a body
    // may be up to 16184 bytes.
    if (static_cast<uint64_t>(length) > XmlRpcRequestCapacity - bodyStart)
        return THttpRead::TooLarge;
    // Waits until the whole body has arrived.
    if (input.size() < bodyStart + static_cast<size_t>(length))
        return THttpRead::NeedMore;
    // length spans head and body, so it marks where any following request in input would begin;
    // body points into input and is valid only while input is.
    request.length = bodyStart + static_cast<size_t>(length);
    request.body = input.substr(bodyStart, static_cast<size_t>(length));
    return THttpRead::Whole;
}

bool ReadMethodCall(std::string_view body, TMethodCall& call, std::string& error)
{
    // Cleared first, so no params from an earlier call remain.
    call = {};
    TXmlReader reader(body);
    if (reader.Document(call))
        return true;
    // The fallback text covers a failure that recorded no reason.
    error = reader.Error().empty() ? "not a methodCall" : reader.Error();
    return false;
}

std::string MethodResponse(const TXmlRpcValue& value, bool keepAlive)
{
    // A successful answer holds exactly one param.
    std::string inside = "<params><param>";
    WriteValue(value, inside);
    return XmlAnswer(inside + "</param></params>", keepAlive);
}

// The fault is a two-member struct of faultCode and faultString, as XML-RPC clients expect.
std::string FaultResponse(int code, std::string_view text, bool keepAlive)
{
    TXmlRpcValue fault;
    fault.type = TXmlRpcValue::Struct;
    fault.names = {"faultCode", "faultString"};
    fault.items = {TXmlRpcValue::Of(int64_t{code}), TXmlRpcValue::Of(std::string(text))};
    std::string inside = "<fault>";
    WriteValue(fault, inside);
    return XmlAnswer(inside + "</fault>", keepAlive);
}

std::string HttpError(int status, std::string_view reason)
{
    // The reason is also the plain-text body, and the connection is always marked to close.
    return HttpAnswer(status, reason, std::string(reason) + "\r\n", false, "text/plain");
}

}   // namespace tarnwick::netshare
