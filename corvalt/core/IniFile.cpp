#include "IniFile.h"

#include <KeyValueLines.h>
#include <TextHelpers.h>

#include "TextFields.h"

std::string BoundedPath(const std::string& folder, const std::string& name)
{
    return CutText(folder + name, TAppPaths::PathCapacity);
}

TAppPaths::TAppPaths(const std::string& programFolder)
    : ProgramFolder(CutText(programFolder, PathCapacity)),
      DocumentsFolder(BoundedPath(ProgramFolder, "Documents/")),
      DevicesFolder(BoundedPath(ProgramFolder, "Devices/")),
      LogsFolder(BoundedPath(ProgramFolder, "Logs/")),
      IniFile(BoundedPath(ProgramFolder, "Velmora_INI.txt")),
      RestartFile(BoundedPath(ProgramFolder, "Velmora_RESTART.txt")),
      RadioRestartFile(BoundedPath(ProgramFolder, "Velmora_RADIORESTART.txt")),
      DevicesFile(BoundedPath(DevicesFolder, "Velmora_DEVICES.txt")),
      DefaultLogFile(BoundedPath(LogsFolder, "Velmora_DEFAULTLOG.txt")),
      MessageTemplateFile(BoundedPath(ProgramFolder, "Velmora_MSGTEMPLATE.txt")),
      BackupRestartFile(BoundedPath(ProgramFolder, "Corvalt_RESTART_B.txt"))
{
}

void TAppPaths::ApplyIniLines(const std::vector<std::string>& lines)
{
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitKeyValue(line, key, value))
            continue;
        for (const TIniKey& ini : IniKeys) {
            if (!SameText(key, ini.Key))
                continue;
            const std::string& folder = ini.Folder == TIniFolder::Program     ? ProgramFolder
                                        : ini.Folder == TIniFolder::Documents ? DocumentsFolder
                                                                              : std::string();
            this->*ini.Field = CutText(folder + value, ini.Capacity);
        }
    }
}
