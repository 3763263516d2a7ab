/*
 * Holds the receiver's settings and moves them to and from the restart file through one table,
 * each row naming a key, the member it fills, a length, a default and when it is written. The
 * constructor applies the defaults and makes sure the log folder and both files exist. Load then
 * overwrites members from whatever lines the file holds, and Save writes the rows back. The log
 * file in use, the format name and the setup dialog's format index are worked out from stored
 * members rather than kept apart.
 */
#include "HolliskApp.h"

#include <vector>

#include <velmora/Files.h>

#include "SettingsRows.h"

namespace {

// FIELD turns a member name into a lambda giving that member's address. WIDTH builds one list
// column's row from ColumnWidthKeys with the default "-1". Both are undefined right after the
// table.
#define FIELD(member) [](THolliskApp& a) -> TSettingField { return &a.member; }
// The number after each member is the length its text is cut to (npos: not cut). These are the
// lengths the main window uses when it copies the setup dialog's texts, e.g. 6 for the port.
#define WIDTH(column)                                                                                                  \
    {                                                                                                                  \
        ColumnWidthKeys[column], FIELD(ColumnWidths[column]), 0, "-1", TSettingWrite::Always                           \
    }

// A path is kept whole: cut, it would name another file. -1: the column sizes itself.
const TSettingRow<THolliskApp> HolliskKeys[] = {
    {"USER_DEFINED_LOG", FIELD(UserDefinedLogFile), std::string::npos, "", TSettingWrite::WhenFileExists},
    {"SIO_LOG_COMPORT", FIELD(Port), 6, "", TSettingWrite::Always},
    {"SIO_LOG_BAUDRATE", FIELD(Baud), 10, "", TSettingWrite::Always},
    {"SIO_LOG_STOPBITS", FIELD(StopBits), 4, "", TSettingWrite::Always},
    {"SIO_LOG_DATABITS", FIELD(DataBits), 1, "", TSettingWrite::Always},
    {"SIO_LOG_PARITY", FIELD(Parity), 4, "", TSettingWrite::Always},
    {"WANTS_SIO_LOG", FIELD(WantsSioLog), 0, "NO", TSettingWrite::Always},
    {"WANTS_ADIF_FORMAT", FIELD(AdifFormat), 0, "NO", TSettingWrite::Always},
    {"WANTS_ARRL_FORMAT", FIELD(ArrlFormat), 0, "YES", TSettingWrite::Always},
    WIDTH(0),
    WIDTH(1),
    WIDTH(2),
    WIDTH(3),
    WIDTH(4),
    WIDTH(5),
    WIDTH(6),
    WIDTH(7),
    WIDTH(8),
    WIDTH(9),
    WIDTH(10),
    WIDTH(11),
    {"FORM_LEFT", FIELD(FormLeft), 0, "0", TSettingWrite::Always},
    {"FORM_TOP", FIELD(FormTop), 0, "0", TSettingWrite::Always},
    {"FORM_WIDTH", FIELD(FormWidth), 0, "0", TSettingWrite::Always},
    {"FORM_HEIGHT", FIELD(FormHeight), 0, "0", TSettingWrite::Always},
};

#undef WIDTH
#undef FIELD

// Used only by Load. Save builds its lines with SettingLines and does not take these options.
constexpr TSettingsReading HolliskReading = {.skipEmptyFields = true, .trimValues = false, .wholeNumbers = true};

}   // namespace

void CreateEmptyFileIfMissing(const std::string& path)
{
    // An empty append is what creates the file. The FileExists test keeps an existing file from
    // being touched.
    if (!platform::FileExists(path))
        platform::AppendDurable(path, std::string());
}

// The paths are joined with no separator, so programFolder must end in '/'. The restart file is
// looked up ignoring case and created empty in the body when it is missing.
THolliskApp::THolliskApp(const std::string& programFolder)
    : ProgramFolder(programFolder),
      LogFolder(programFolder + "SioLogs/"),
      RestartFile(platform::FindFileIgnoringCase(programFolder + "Hollisk_RESTART.txt"))
{
    // Defaults come before Load, so a key missing from the restart file keeps its default. For
    // example, a missing WANTS_ARRL_FORMAT leaves ArrlFormat as set from "YES".
    ApplySettingDefaults<THolliskApp>(HolliskKeys, *this);
    // The folder must exist before the default log is looked up and created in it below.
    if (!platform::FolderExists(LogFolder))
        platform::CreateFolder(LogFolder);
    DefaultLogFile = platform::FindFileIgnoringCase(LogFolder + "Hollisk_DEFAULTLOG.txt");
    CreateEmptyFileIfMissing(RestartFile);
    CreateEmptyFileIfMissing(DefaultLogFile);
}

void THolliskApp::Load()
{
    std::vector<std::string> lines;
    // A restart file that cannot be read leaves the constructor's defaults in place.
    if (platform::ReadAllLines(RestartFile, lines))
        ApplySettingLines<THolliskApp>(HolliskKeys, HolliskReading, lines, *this);
}

void THolliskApp::Save() const
{
    // Written from the current members, including the window place and column widths the main
    // window puts into app before it calls Save.
    platform::ReplaceFileLines(RestartFile, SettingLines<THolliskApp>(HolliskKeys, *this));
}

std::string THolliskApp::LogFileInUse() const
{
    // A user-defined path whose file was deleted falls back to DefaultLogFile from the next call
    // on.
    return !UserDefinedLogFile.empty() && platform::FileExists(UserDefinedLogFile) ? UserDefinedLogFile
                                                                                   : DefaultLogFile;
}

void THolliskApp::SetUserDefinedLogFile(const std::string& path)
{
    UserDefinedLogFile = path;
    CreateEmptyFileIfMissing(path);
}

std::string THolliskApp::FormatName() const
{
    // ADIF wins when both flags are set, e.g. both YES in a hand-edited restart file. Neither flag
    // set gives "NONE".
    return AdifFormat ? "ADIF" : ArrlFormat ? "ARRL" : "NONE";
}

int THolliskApp::FormatIndex() const
{
    // Checked in the same order as FormatName, so the name and the index agree.
    return AdifFormat ? 0 : ArrlFormat ? 1 : -1;
}

void THolliskApp::SetFormatIndex(int index)
{
    // -1 (nothing selected) leaves both flags as they were. Index 0 sets only AdifFormat and 1
    // only ArrlFormat; any other non-negative index clears both.
    if (index < 0)
        return;
    AdifFormat = index == 0;
    ArrlFormat = index == 1;
}
