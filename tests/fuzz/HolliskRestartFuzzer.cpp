// The receiver's restart file: what it saves loads back to the same file.
#include "FuzzInput.h"
#include "HolliskApp.h"

namespace {

std::string LoadAndSave()
{
    THolliskApp app(FuzzFolder());
    app.Load();
    app.Save();
    return ReadFile(app.RestartFile);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFile(FuzzFolder() + "Hollisk_RESTART.txt", FuzzText(data, size));
    const std::string saved = LoadAndSave();
    FUZZ_CHECK(LoadAndSave() == saved);
    return 0;
}
