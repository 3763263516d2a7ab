/*
 * Defines where the program's folders and fixed files lie, and how each INI key maps onto a
 * TAppPaths member. Every row names a key, a lambda returning the member (TSettingPath also
 * carries its folder), a capacity, a default and a write rule. The constructor first derives the
 * fixed paths from the program folder, then applies each row's default. ApplyIniLines later
 * overrides members with the file's values through the same IniKeys table, so it must run on a
 * constructed object.
 */
#include "IniFile.h"

#include "TextFields.h"
#include "WsjtxHighlighter.h"

// TEXT gives the member as plain text. IN_FOLDER pairs the member with the folder member it
// belongs to.
#define TEXT(member) [](TAppPaths& p) -> TSettingField { return &p.member; }
#define IN_FOLDER(member, folder) [](TAppPaths& p) -> TSettingField { return TSettingPath{&p.member, &p.folder}; }

constexpr size_t PathCapacity = TAppPaths::PathCapacity;

// Port rows have capacity 5, which is enough for "65535". Address rows have capacity 64.
const TSettingRow<TAppPaths> IniRows[] = {
    {"VERSION", TEXT(Version), TAppPaths::VersionCapacity, "", TSettingWrite::Always},
    {"RESTART_FILE", IN_FOLDER(RestartFile, ProgramFolder), PathCapacity, "Velmora_RESTART.txt", TSettingWrite::Always},
    {"NAMES_HISTORY_FILE", IN_FOLDER(NamesHistoryFile, DocumentsFolder), PathCapacity, "", TSettingWrite::Always},
    {"USER_HELP_FILE", IN_FOLDER(UserHelpFile, DocumentsFolder), PathCapacity, "", TSettingWrite::Always},
    {"K3_MANUAL_FILE", IN_FOLDER(ManualFile, DocumentsFolder), PathCapacity, "", TSettingWrite::Always},
    {"FREQ_ALLOCATION_FILE", IN_FOLDER(AllocationChartFile, DocumentsFolder), PathCapacity, "", TSettingWrite::Always},
    {"FREQ_ALLOCATION_EXTRA", IN_FOLDER(ExtraBandFile, DocumentsFolder), PathCapacity, "", TSettingWrite::Always},
    {"FREQ_ALLOCATION_ADVANCED", IN_FOLDER(AdvancedBandFile, DocumentsFolder), PathCapacity, "", TSettingWrite::Always},
    {"FREQ_ALLOCATION_GENERAL", IN_FOLDER(GeneralBandFile, DocumentsFolder), PathCapacity, "", TSettingWrite::Always},
    {"CHECK_REVISIONS_URL", TEXT(CheckRevisionsUrl), PathCapacity, "", TSettingWrite::Always},
    {"CORVALT_URL", TEXT(CorvaltUrl), PathCapacity, "", TSettingWrite::Always},
    {"ELECRAFT_URL", TEXT(ElecraftUrl), PathCapacity, "", TSettingWrite::Always},
    {"SHARE_RADIO_ADDRESS", TEXT(ShareRadioAddress), 64, "127.0.0.1", TSettingWrite::Always},
    {"SHARE_RADIO_PORT", TEXT(ShareRadioPort), 5, "4532", TSettingWrite::Always},
    {"SHARE_RADIO_ALLOW", TEXT(ShareRadioAllow), 256, "", TSettingWrite::Always},
    {"SHARE_RADIO_IDLE_MINUTES", TEXT(ShareRadioIdleMinutes), 4, "10", TSettingWrite::Always},
    {"FLRIG_XMLRPC_ADDRESS", TEXT(FlrigXmlRpcAddress), 64, "127.0.0.1", TSettingWrite::Always},
    {"FLRIG_XMLRPC_PORT", TEXT(FlrigXmlRpcPort), 5, "12345", TSettingWrite::Always},
    {"FLRIG_XMLRPC_CAT_STRING", TEXT(FlrigXmlRpcCatString), 3, "NO", TSettingWrite::Always},
    {"CWDAEMON_ADDRESS", TEXT(CwDaemonAddress), 64, "127.0.0.1", TSettingWrite::Always},
    {"CWDAEMON_PORT", TEXT(CwDaemonPort), 5, "6789", TSettingWrite::Always},
    {"LOGGER_UDP_ADDRESS", TEXT(LoggerUdpAddress), 64, "127.0.0.1", TSettingWrite::Always},
    {"LOGGER_UDP_PORT", TEXT(LoggerUdpPort), 5, "2237", TSettingWrite::Always},
    {"LOGGER_UDP_ALLOW", TEXT(LoggerUdpAllow), PathCapacity, "", TSettingWrite::Always},
    {"LOGGER_FORWARD", TEXT(LoggerForward), PathCapacity, "", TSettingWrite::Always},
    {"LOGGER_HIGHLIGHT_DUPE", TEXT(LoggerHighlightDupe), 15, DefaultDupeColors, TSettingWrite::Always},
    {"LOGGER_HIGHLIGHT_WORKED", TEXT(LoggerHighlightWorked), 15, DefaultWorkedColors, TSettingWrite::Always},
};

const std::span<const TSettingRow<TAppPaths>> IniKeys = IniRows;

#undef IN_FOLDER
#undef TEXT

// The name is cut after joining. For example, a 255-character folder plus "Documents/" (10) gives
// 265 characters, cut to 260, so the name's end is lost.
std::string BoundedPath(const std::string& folder, const std::string& name)
{
    return CutText(folder + name, TAppPaths::PathCapacity);
}

// The initializers read ProgramFolder, DevicesFolder and LogsFolder. This works only because those
// members are declared before the ones built from them. Reordering the struct's members would make
// these initializers read strings that are not yet constructed.
TAppPaths::TAppPaths(const std::string& programFolder)
    : ProgramFolder(CutText(programFolder, PathCapacity)),
      DocumentsFolder(BoundedPath(ProgramFolder, "Documents/")),
      DevicesFolder(BoundedPath(ProgramFolder, "Devices/")),
      LogsFolder(BoundedPath(ProgramFolder, "Logs/")),
      IniFile(BoundedPath(ProgramFolder, "Velmora_INI.txt")),
      RadioRestartFile(BoundedPath(ProgramFolder, "Velmora_RADIORESTART.txt")),
      DevicesFile(BoundedPath(DevicesFolder, "Velmora_DEVICES.txt")),
      DefaultLogFile(BoundedPath(LogsFolder, "Velmora_DEFAULTLOG.txt")),
      FilingMarkFile(BoundedPath(LogsFolder, "Velmora_FILING.txt")),
      MessageTemplateFile(BoundedPath(ProgramFolder, "Velmora_MSGTEMPLATE.txt")),
      BackupRestartFile(BoundedPath(ProgramFolder, "Corvalt_RESTART_B.txt"))
{
    // Runs after the initializers, so the folder members that IN_FOLDER rows point at already hold
    // their values.
    ApplySettingDefaults<TAppPaths>(IniKeys, *this);
}

void TAppPaths::ApplyIniLines(const std::vector<std::string>& lines)
{
    // INI values are taken as written: they are not trimmed, and they are not read as whole
    // numbers.
    ApplySettingLines<TAppPaths>(IniKeys, {.skipEmptyFields = false, .trimValues = false, .wholeNumbers = false}, lines,
                                 *this);
}
