// Where the program's files are: its folders, fixed file names and the installation's INI file.
#pragma once
#include <string>
#include <vector>

struct TAppPaths {
    static constexpr size_t PathCapacity = 260;
    static constexpr size_t VersionCapacity = 14;

    // Builds every folder and fixed file name from the program folder (which ends in '/').
    explicit TAppPaths(const std::string& programFolder);
    // Applies the INI file's lines; unknown keys and keys without a value are skipped.
    void ApplyIniLines(const std::vector<std::string>& lines);

    std::string ProgramFolder, DocumentsFolder, DevicesFolder, LogsFolder;
    std::string IniFile, RestartFile, RadioRestartFile, DevicesFile, DefaultLogFile, MessageTemplateFile;
    std::string BackupRestartFile;
    std::string UserHelpFile, ManualFile, NamesHistoryFile;
    std::string AllocationChartFile, ExtraBandFile, AdvancedBandFile, GeneralBandFile;
    std::string CheckRevisionsUrl, CorvaltUrl, ElecraftUrl;
    // Where Hamlib clients reach the radio: this machine only unless the operator says otherwise.
    std::string ShareRadioAddress = "127.0.0.1", ShareRadioPort = "4532";
    std::string Version;
};

// A folder and a name joined, cut at the program's path capacity.
std::string BoundedPath(const std::string& folder, const std::string& name);

enum class TIniFolder { Program, Documents, None };
struct TIniKey { const char* Key; TIniFolder Folder; std::string TAppPaths::*Field; size_t Capacity; };
inline constexpr TIniKey IniKeys[] = {
    {"VERSION", TIniFolder::None, &TAppPaths::Version, TAppPaths::VersionCapacity},
    {"RESTART_FILE", TIniFolder::Program, &TAppPaths::RestartFile, TAppPaths::PathCapacity},
    {"NAMES_HISTORY_FILE", TIniFolder::Documents, &TAppPaths::NamesHistoryFile, TAppPaths::PathCapacity},
    {"USER_HELP_FILE", TIniFolder::Documents, &TAppPaths::UserHelpFile, TAppPaths::PathCapacity},
    {"K3_MANUAL_FILE", TIniFolder::Documents, &TAppPaths::ManualFile, TAppPaths::PathCapacity},
    {"FREQ_ALLOCATION_FILE", TIniFolder::Documents, &TAppPaths::AllocationChartFile, TAppPaths::PathCapacity},
    {"FREQ_ALLOCATION_EXTRA", TIniFolder::Documents, &TAppPaths::ExtraBandFile, TAppPaths::PathCapacity},
    {"FREQ_ALLOCATION_ADVANCED", TIniFolder::Documents, &TAppPaths::AdvancedBandFile, TAppPaths::PathCapacity},
    {"FREQ_ALLOCATION_GENERAL", TIniFolder::Documents, &TAppPaths::GeneralBandFile, TAppPaths::PathCapacity},
    {"CHECK_REVISIONS_URL", TIniFolder::None, &TAppPaths::CheckRevisionsUrl, TAppPaths::PathCapacity},
    {"CORVALT_URL", TIniFolder::None, &TAppPaths::CorvaltUrl, TAppPaths::PathCapacity},
    {"ELECRAFT_URL", TIniFolder::None, &TAppPaths::ElecraftUrl, TAppPaths::PathCapacity},
    {"SHARE_RADIO_ADDRESS", TIniFolder::None, &TAppPaths::ShareRadioAddress, 64},
    {"SHARE_RADIO_PORT", TIniFolder::None, &TAppPaths::ShareRadioPort, 5},
};
