// The driver's settings file: whatever it holds, what the driver saves loads back to the
// same file.
#include "DriverSettings.h"
#include "FuzzInput.h"

namespace {

std::string LoadAndSave(const TSettingsPaths& paths)
{
    TDriverSettings settings;
    TRadioLists lists;
    LoadSettings(paths, TSettingsModel::K3, true, settings, lists);
    SaveSettings(paths, TSettingsModel::K3, settings, lists);
    return ReadFile(paths.settingsFile);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TSettingsPaths paths = SettingsPaths(TSettingsModel::K3, FuzzFolder());
    WriteFile(paths.settingsFile, FuzzText(data, size));
    const std::string saved = LoadAndSave(paths);
    FUZZ_CHECK(LoadAndSave(paths) == saved);
    return 0;
}
