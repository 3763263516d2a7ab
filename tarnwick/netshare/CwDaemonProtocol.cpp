/*
 * Classifies one cwdaemon datagram as text to key or an escape request. A datagram not starting
 * with ESC is text, cut to CwDatagramCapacity. Otherwise the character after ESC is looked up in
 * CwRequests. A numeric request reads a whole number from the rest with its line end removed and
 * is marked Invalid when the number is missing or out of range. A code not in the table stays
 * Unknown.
 */
#include "CwDaemonProtocol.h"

#include <charconv>

namespace tarnwick::netshare {

namespace {

constexpr char Escape = 27;

std::string_view WithoutLineEnd(std::string_view text)
{
    // Loggers end requests with "\r\n" or a trailing zero; all of these are stripped from the end
    // only.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

bool ReadValue(std::string_view text, int& value)
{
    // " +20" reads as 20: outer spaces and one leading '+' are dropped because from_chars accepts
    // neither. Any other leftover character fails the read.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && fault == std::errc() && end == text.data() + text.size();
}

}   // namespace

TCwRequest ReadCwDatagram(std::string_view datagram)
{
    TCwRequest request;
    // An empty datagram counts as text with nothing to key.
    if (datagram.empty() || datagram.front() != Escape) {
        request.kind = TCwRequestKind::Text;
        request.text = std::string(datagram.substr(0, CwDatagramCapacity));
        return request;
    }
    // A lone ESC matches no row and stays Unknown.
    if (datagram.size() < 2)
        return request;
    const char code = datagram[1];
    std::string_view rest = datagram.substr(2);
    for (const TCwRequestSpec& spec : CwRequests) {
        if (spec.code != code)
            continue;
        request.kind = spec.kind;
        if (spec.numeric) {
            // ESC "2" "70" is outside Speed's 4 to 60, so the whole request becomes Invalid with
            // value 0.
            if (!ReadValue(WithoutLineEnd(rest), request.value) || request.value < spec.lowest ||
                request.value > spec.highest)
                request = {TCwRequestKind::Invalid, 0, {}};
        } else if (spec.kind == TCwRequestKind::ReplyWhenKeyed) {
            // Sent back as it came, line end and all.
            request.text = std::string(rest.substr(0, CwDatagramCapacity));
        } else {
            // Device and sound-system names are kept without their line end.
            request.text = std::string(WithoutLineEnd(rest).substr(0, CwDatagramCapacity));
        }
        return request;
    }
    return request;
}

}   // namespace tarnwick::netshare
