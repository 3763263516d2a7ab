/*
 * Parses a list of IPv4 and IPv6 addresses, each with an optional /prefix and separated by spaces,
 * tabs or commas, and tells whether a peer address falls in any of them. A list that is empty or
 * only separators means the loopback address of each family. Entries that fail to parse are kept
 * in rejected and match nothing.
 */
#include <velmora/PeerAllowList.h>

#include <arpa/inet.h>
#include <charconv>
#include <cstring>
#include <netinet/in.h>

namespace platform {

namespace {

constexpr const char* ThisComputer = "127.0.0.1 ::1";

// Compares whole bytes, then the top rest bits of the next one: /20 compares 2 bytes, then the
// third under mask 0xf0. With rest 0 that next byte is never read, so /32 and /128 stay in bounds.
bool SameNetwork(const uint8_t* a, const uint8_t* b, int prefixBits)
{
    int whole = prefixBits / 8, rest = prefixBits % 8;
    if (std::memcmp(a, b, static_cast<size_t>(whole)) != 0)
        return false;
    uint8_t mask = static_cast<uint8_t>(0xff << (8 - rest));
    return rest == 0 || ((a[whole] ^ b[whole]) & mask) == 0;
}

}   // namespace

TPeerAllowList::TPeerAllowList(std::string_view text)
{
    std::string entries(text.find_first_not_of(" \t,") == std::string_view::npos ? ThisComputer : text);
    size_t start = 0;
    while ((start = entries.find_first_not_of(" \t,", start)) != std::string::npos) {
        size_t end = entries.find_first_of(" \t,", start);
        std::string entry = entries.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!Add(entry))
            rejected.push_back(entry);
        start = end;
    }
}

bool TPeerAllowList::Add(const std::string& entry)
{
    size_t slash = entry.find('/');
    std::string address = entry.substr(0, slash);
    TRange range{};
    range.family = address.find(':') == std::string::npos ? AF_INET : AF_INET6;
    const int maxBits = range.family == AF_INET ? 32 : 128;
    if (inet_pton(range.family, address.c_str(), range.bytes.data()) != 1)
        return false;
    // No prefix means a single address.
    range.prefixBits = maxBits;
    if (slash != std::string::npos) {
        const char* first = entry.data() + slash + 1;
        const char* last = entry.data() + entry.size();
        auto [end, fault] = std::from_chars(first, last, range.prefixBits);
        if (first == last || end != last || fault != std::errc() || range.prefixBits < 0 || range.prefixBits > maxBits)
            return false;
    }
    ranges.push_back(range);
    return true;
}

// A peer matches only ranges of its own family, so an IPv4 address in IPv6 form is not compared
// with IPv4 entries; peers of other families are always refused.
bool TPeerAllowList::Allows(const sockaddr_storage& peer) const
{
    const uint8_t* bytes = nullptr;
    if (peer.ss_family == AF_INET)
        bytes = reinterpret_cast<const uint8_t*>(&reinterpret_cast<const sockaddr_in&>(peer).sin_addr);
    else if (peer.ss_family == AF_INET6)
        bytes = reinterpret_cast<const uint8_t*>(&reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr);
    for (const TRange& range : ranges)
        if (bytes && range.family == peer.ss_family && SameNetwork(bytes, range.bytes.data(), range.prefixBits))
            return true;
    return false;
}

}   // namespace platform
