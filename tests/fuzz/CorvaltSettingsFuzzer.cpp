// The operator program's INI and restart readers: every value within its capacity, and
// the restart file and the band limits read back from what was written give the same lines.
#include "FuzzInput.h"
#include "IniFile.h"
#include "RadioBand.h"
#include "RestartSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> lines = FuzzLines(data, size);

    TAppPaths paths("/velmora/");
    paths.ApplyIniLines(lines);
    for (const TSettingRow<TAppPaths>& key : IniKeys)
        FUZZ_CHECK(SettingValueText(key.member(paths)).size() <= key.capacity);

    TRestartSettings first;
    first.ApplyLines(lines);
    const std::vector<std::string> written = first.Lines();
    TRestartSettings second;
    second.ApplyLines(written);
    FUZZ_CHECK(second.Lines() == written);

    TRadioBandList bands = DefaultBandList();
    for (const std::string& line : lines)
        ApplyBandLimitLine(bands, line);
    TRadioBandList reread = DefaultBandList();
    for (const TRadioBand& band : bands)
        ApplyBandLimitLine(reread, band.Line());
    for (size_t i = 0; i < bands.size(); ++i)
        FUZZ_CHECK(reread[i].Line() == bands[i].Line());
    return 0;
}
