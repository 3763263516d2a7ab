// Band-limit files as the driver reads them: every limit within its band, every width
// non-negative, each Hz value its kHz value times 1000.
#include <algorithm>

#include "BandLimitFile.h"
#include "FuzzInput.h"
#include "RadioLists.h"

// Each run overwrites one file in the shared fuzz folder, reads its values, and applies each value
// in turn before every resulting band is checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFolder() + "BandLimits.txt";
    WriteFile(path, FuzzText(data, size));
    std::vector<std::string> values;
    FUZZ_CHECK(ReadBandLimitValues(path, values));
    TRadioLists lists;
    for (const std::string& value : values)
        lists.UpdateBandLimits(value);
    for (const TRadioBand& band : lists.Bands()) {
        FUZZ_CHECK(0 <= band.bandLowkHz && band.bandLowkHz <= band.bandHighkHz);
        const int32_t limits[] = {band.cwLowkHz,     band.cwHighkHz,  band.phoneLowkHz,
                                  band.phoneHighkHz, band.dataLowkHz, band.dataHighkHz};
        for (int32_t limit : limits)
            FUZZ_CHECK(band.bandLowkHz <= limit && limit <= band.bandHighkHz);
        // Hz values are compared in 64 bits, since a large kHz value times 1000 would overflow 32
        // bits.
        FUZZ_CHECK(band.bandLowHz == int64_t(band.bandLowkHz) * 1000);
        FUZZ_CHECK(band.bandHighHz == int64_t(band.bandHighkHz) * 1000);
        FUZZ_CHECK(band.cwHighHz == int64_t(band.cwHighkHz) * 1000);
        // Modes 0 through 9 are probed at each band's low edge; neither the width nor the low
        // limit may be negative for any of them.
        for (int mode = 0; mode < 10; ++mode) {
            const int32_t width = lists.BandLimitWidth(band.bandLowHz, mode);
            FUZZ_CHECK(width >= 0);
            FUZZ_CHECK(lists.BandLimitLow(band.bandLowHz, mode) >= 0);
        }
    }
    return 0;
}
