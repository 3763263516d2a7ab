// The operator's band limits: legal edges and the CW, phone and RTTY ranges inside them, in kHz.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TRadioBand {
public:
    static constexpr size_t NameCapacity = 4;

    TRadioBand(const std::string& name, int32_t bandMin, int32_t bandMax);

    // Eight texts in line order: the two edges, then CW, PH and RY minimum and maximum.
    // Texts without digits ("N/A") read as 0; mode limits are clamped into the edges.
    void SetLimits(const std::vector<std::string>& texts);
    std::string LimitsText(size_t capacity) const;
    // "BANDLIMIT=" name and the eight limits.
    std::string Line() const;

    std::string Name;
    int32_t BandMin, BandMax;
    int32_t CwMin, CwMax;
    int32_t PhMin, PhMax;
    int32_t RyMin, RyMax;
};

using TRadioBandList = std::vector<TRadioBand>;

inline constexpr char BandLimitKey[] = "BANDLIMIT=";

struct TBandDefault {
    const char* Name;
    int32_t BandMin;
    int32_t BandMax;
};
inline constexpr TBandDefault DefaultBands[] = {
    {"160M", 1800, 2000},  {"80M", 3500, 4000},   {"40M", 7000, 7300},    {"30M", 10100, 10150},
    {"20M", 14000, 14350}, {"17M", 18068, 18168}, {"15M", 21000, 21450},  {"12M", 24890, 24990},
    {"10M", 28000, 29700}, {"6M", 50000, 54000},  {"2M", 144000, 148000},
};

// The eleven bands at their legal edges, every mode range open across the band.
TRadioBandList DefaultBandList();
// The band of that name, ignoring case; nullptr when there is none.
const TRadioBand* FindBand(const TRadioBandList& bands, const std::string& name);
TRadioBand* FindBand(TRadioBandList& bands, const std::string& name);
// Applies one "BANDLIMIT=" line (key compared with case, all nine fields needed) to the
// band it names; false when the line changed nothing.
bool ApplyBandLimitLine(TRadioBandList& bands, const std::string& line);
