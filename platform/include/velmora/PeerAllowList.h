// Which machines may reach a port of this station: addresses and CIDR ranges (IPv4 or
// IPv6) written in one text, separated by commas or blanks. An empty list lets in this
// computer alone (127.0.0.1 and ::1), so a port opened beyond loopback keys the
// transmitter only for the machines the operator has named.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace platform {

class TPeerAllowList {
public:
    // Entries that are no address or range are left out (they let nobody in) and listed in Rejected().
    explicit TPeerAllowList(std::string_view text);
    TPeerAllowList() : TPeerAllowList(std::string_view()) { }

    bool Allows(const sockaddr_storage& peer) const;
    const std::vector<std::string>& Rejected() const { return rejected; }

private:
    struct TRange {
        int family;                      // AF_INET or AF_INET6
        std::array<uint8_t, 16> bytes;   // the network, in network order
        int prefixBits;
    };
    bool Add(const std::string& entry);

    std::vector<TRange> ranges;
    std::vector<std::string> rejected;
};

}   // namespace platform
