/*
 * Converts between "host:port" text and a TUdpPeer held in host byte order, accepting only a
 * dotted IPv4 address or "localhost".
 */
#include "UdpPeer.h"

#include <arpa/inet.h>

#include <TextHelpers.h>

bool ReadUdpPeer(const std::string& text, TUdpPeer& peer)
{
    const std::string entry = Trim(text);
    // The split is at the last colon.
    const size_t colon = entry.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = SameText(entry.substr(0, colon), "localhost") ? "127.0.0.1" : entry.substr(0, colon);
    const std::string port = entry.substr(colon + 1);
    in_addr address{};
    // The port must be one to five digits, so stol cannot throw. "99999" passes this test and is
    // then refused by the range check.
    if (inet_pton(AF_INET, host.c_str(), &address) != 1 || port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long number = std::stol(port);
    if (number < 1 || number > 65535)
        return false;
    // inet_pton yields network order, which ntohl turns into host order for storage.
    peer = {ntohl(address.s_addr), static_cast<uint16_t>(number)};
    return true;
}

std::string UdpPeerText(const TUdpPeer& peer)
{
    // The address goes back to network order so that inet_ntop prints dotted text.
    in_addr address{htonl(peer.Address)};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return std::string(text) + ":" + std::to_string(peer.Port);
}
