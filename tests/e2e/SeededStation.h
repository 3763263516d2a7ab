// A station for the whole programs on the test's screen: a copy of the staged program folder
// without what other runs left in it, seeded for the simulated K3 as scripts/run-suite seeds
// it, with a runtime folder of its own and the operator's call in the message template.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Command.h"
#include "SignedTemplate.h"
#include "TempFolder.h"

inline bool SeedStation(const TTempFolder& station, const std::string& runtime)
{
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::unsetenv("VELMORA_HOME");
    station.CopyFrom(VELMORA_STAGE_DIR);
    // What runs of other tests may have left in the build's program folder is not ours.
    for (const char* left : {"Velmora_RESTART.txt", "Hollisk_RESTART.txt", "Logs", "SioLogs", "Ports"})
        std::filesystem::remove_all(station.Path + left);
    SignTemplate(station);
    return RunCommand({std::string(VELMORA_SOURCE_DIR) + "/scripts/seed-simulated-station", station.Path, station.Path})
               .exitCode == 0;
}
