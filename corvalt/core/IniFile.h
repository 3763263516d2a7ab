// Where the program's files are: its folders, fixed file names and the installation's INI file.
#pragma once
#include <string>
#include <vector>

#include "SettingsRows.h"

struct TAppPaths {
    static constexpr size_t PathCapacity = 260;
    static constexpr size_t VersionCapacity = 14;

    // Builds every folder and fixed file name from the program folder (which ends in '/').
    explicit TAppPaths(const std::string& programFolder);
    // Applies the INI file's lines; unknown keys and keys without a value are skipped.
    void ApplyIniLines(const std::vector<std::string>& lines);

    std::string ProgramFolder, DocumentsFolder, DevicesFolder, LogsFolder;
    std::string IniFile, RestartFile, RadioRestartFile, DevicesFile, DefaultLogFile;
    // Holds the contact being filed until the default log, the user log and the serial I/O log
    // all have it: one left by a crash is completed at the next start.
    std::string FilingMarkFile;
    std::string MessageTemplateFile;
    std::string BackupRestartFile;
    std::string UserHelpFile, ManualFile, NamesHistoryFile;
    std::string AllocationChartFile, ExtraBandFile, AdvancedBandFile, GeneralBandFile;
    std::string CheckRevisionsUrl, CorvaltUrl, ElecraftUrl;
    // Where Hamlib clients reach the radio: this machine only unless the operator says otherwise,
    // and then only the machines the allow-list names; a client silent for the idle minutes is closed.
    std::string ShareRadioAddress, ShareRadioPort, ShareRadioAllow, ShareRadioIdleMinutes;
    // Where flrig's XML-RPC clients and cwdaemon's loggers reach the radio (the same allow-list);
    // raw CAT commands through flrig's port only when the operator writes YES.
    std::string FlrigXmlRpcAddress, FlrigXmlRpcPort, FlrigXmlRpcCatString;
    std::string CwDaemonAddress, CwDaemonPort;
    // Where other programs send the contacts they logged, and the other computers allowed to.
    std::string LoggerUdpAddress, LoggerUdpPort, LoggerUdpAllow;
    // Where every contact filed is passed on ("address:port", comma-separated).
    std::string LoggerForward;
    // How WSJT-X and JTDX show a decoded call worked before: background and foreground colour
    // ("#rrggbb,#rrggbb"), for this band and mode (a dupe), and for another band or mode.
    std::string LoggerHighlightDupe, LoggerHighlightWorked;
    std::string Version;
};

// A folder and a name joined, cut at the program's path capacity.
std::string BoundedPath(const std::string& folder, const std::string& name);

// The INI file's keys; a file name is kept in its folder, cut at the path capacity.
extern const std::span<const TSettingRow<TAppPaths>> IniKeys;
