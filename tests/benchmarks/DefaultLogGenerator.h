// A default log as a DXer's lifetime leaves it: contacts over forty years in the order they
// were filed, some stations worked once, a few friends hundreds of times on every band, in
// CW, SSB, FT8 and RTTY. The same count gives the same log.
#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace loggen {

struct TBandPlan {
    int lowerKhz, upperKhz;
};
inline constexpr TBandPlan Bands[] = {{1800, 1900},   {3500, 3800},   {7000, 7200},   {10100, 10140}, {14000, 14300},
                                      {18068, 18160}, {21000, 21400}, {24890, 24980}, {28000, 28600}, {50000, 50300}};
inline constexpr const char* Modes[] = {"CW", "CW", "CW", "PH", "SSB", "FT8", "FT8", "RY"};
inline constexpr const char* Prefixes[] = {"K",  "W",  "N",  "AA", "KB", "WA", "VE", "G",  "M",  "DL", "F",  "I", "EA",
                                           "JA", "VK", "ZL", "PY", "LU", "OH", "SM", "ON", "PA", "OK", "SP", "UA"};

// The n-th station of the world, the same each time: prefix, digit, two or three letters.
inline std::string Station(uint32_t n)
{
    std::string call = Prefixes[n % std::size(Prefixes)];
    n /= std::size(Prefixes);
    call += static_cast<char>('0' + n % 10);
    n /= 10;
    call += static_cast<char>('A' + n % 26);
    n /= 26;
    call += static_cast<char>('A' + n % 26);
    n /= 26;
    if (n % 2)
        call += static_cast<char>('A' + (n / 2) % 26);
    return call;
}

// Writes count contacts; false when the file cannot be written.
inline bool WriteDefaultLog(const std::string& path, uint32_t count)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::mt19937 random(count);
    // Half the contacts with a few hundred friends, the rest spread over many thousand stations.
    std::uniform_int_distribution<uint32_t> friends(0, 299), world(300, 300 + count), coin(0, 1);
    std::uniform_int_distribution<size_t> band(0, std::size(Bands) - 1), mode(0, std::size(Modes) - 1);
    constexpr int Years = 40;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t day = static_cast<uint32_t>(static_cast<uint64_t>(i) * Years * 365 / count);
        const int year = 1986 + static_cast<int>(day / 365), month = 1 + static_cast<int>(day % 365 / 31 % 12),
                  dayOfMonth = 1 + static_cast<int>(day % 28);
        const TBandPlan& plan = Bands[band(random)];
        const int khz =
            plan.lowerKhz + static_cast<int>(random() % static_cast<uint32_t>(plan.upperKhz - plan.lowerKhz));
        const int minute = static_cast<int>(random() % 1440);
        const std::string call = Station(coin(random) ? friends(random) : world(random));
        char line[128];
        std::snprintf(line, sizeof line, "%04d-%02d-%02d:%d:%s:100:%02d%02d:%s:599:579:%02d%02d:N/A:N/A:N/A\n", year,
                      month, dayOfMonth, khz, Modes[mode(random)], minute / 60, minute % 60, call.c_str(), minute / 60,
                      (minute + 1) % 60);
        out << line;
    }
    return static_cast<bool>(out.flush());
}

}   // namespace loggen
