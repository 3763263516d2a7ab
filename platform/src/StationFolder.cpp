/*
 * Decides where a station's writable files live and fills that folder from the program's
 * installation. ChooseStationFolder picks the folder from environment variables or the program
 * folder. PrepareStationFolder creates the folder and its subfolders, then copies each file named
 * in the installation's data list that is missing there or found damaged. OpenStationFolder runs
 * the two in that order and shows any problem text to the user. Problems come back as text, not as
 * failures, so the chosen folder is returned and used even when preparing it went partly wrong.
 */
#include <velmora/StationFolder.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include <velmora/Files.h>
#include <velmora/Messages.h>

namespace platform {
namespace {

// Adds a slash only when one is missing, so "/data" and "/data/" both give "/data/". An empty
// folder comes back unchanged.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// An unset variable and a set but empty one both give an empty string, and the callers treat
// either as absent.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Our text files never hold a zero byte: a station file that does was overwritten by something
// else (a crashed disk, a wrong copy).
bool HoldsZeroByte(const std::string& path)
{
    // The loop condition also takes the last partial block, where read fails but gcount is still
    // positive. A file that cannot be opened reads zero bytes, so it counts as holding no zero
    // byte.
    std::ifstream in(path, std::ios::binary);
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        if (std::memchr(buffer, 0, size_t(in.gcount())))
            return true;
    return false;
}

}   // namespace

// Order of preference: VELMORA_HOME; then the program folder itself, when it lacks the installed
// marker and is writable; then XDG_DATA_HOME plus "velmora/"; then HOME plus
// ".local/share/velmora/". With HOME unset, WithSlash gives nothing and the result is the relative
// ".local/share/velmora/".
std::string ChooseStationFolder(const std::string& programFolder)
{
    if (const std::string home = Environment("VELMORA_HOME"); !home.empty())
        return WithSlash(home);
    if (!FileExists(programFolder + InstalledMarkerName) && ::access(programFolder.c_str(), W_OK) == 0)
        return WithSlash(programFolder);
    if (const std::string data = Environment("XDG_DATA_HOME"); !data.empty())
        return WithSlash(data) + "velmora/";
    return WithSlash(Environment("HOME")) + ".local/share/velmora/";
}

std::string PrepareStationFolder(const std::string& programFolder, const std::string& stationFolder)
{
    namespace fs = std::filesystem;
    // The error_code overloads report through error instead of throwing. A folder that already
    // exists is not an error. The "" entry makes the station folder itself before its subfolders.
    std::error_code error;
    for (const char* folder : {"", "Logs", "Documents", "Devices"})
        if (fs::create_directories(stationFolder + folder, error); error)
            return "The station folder " + stationFolder + folder + " could not be created.";
    // When both names lead to the same folder, the installation already is the station folder and
    // there is nothing to copy. If the comparison fails, error is set, the result is false, and
    // copying goes on.
    if (fs::equivalent(programFolder, stationFolder, error))
        return "";
    std::vector<std::string> dataFiles;
    // Each line is a name relative to both folders. Blank names and names containing ".." are
    // skipped, so a copy never lands above the station folder.
    ReadAllLines(programFolder + StationDataListName, dataFiles);
    std::string missing;
    std::string damaged;
    for (const std::string& name : dataFiles) {
        if (name.empty() || name.find("..") != std::string::npos)
            continue;
        const std::string target = stationFolder + name;
        // An existing file is replaced only when it holds a zero byte and the installed copy does
        // not. If the rename fails, the damaged file stays in place and is neither copied over nor
        // reported.
        if (FileExists(target)) {
            // A damaged file is set aside, never lost, and the installed one takes its place.
            if (!HoldsZeroByte(target) || HoldsZeroByte(programFolder + name))
                continue;
            fs::rename(target, target + ".damaged", error);
            if (error)
                continue;
            damaged += (damaged.empty() ? "" : ", ") + name;
        }
        // Names with subfolders, such as "Devices/x", need their parent made first. A failure here
        // shows up as a failed copy below.
        fs::create_directories(fs::path(target).parent_path(), error);
        // The other program of the suite may be making the same file at the same moment.
        if (!CopyFileTo(programFolder + name, target, true) && !FileExists(target) && missing.empty())
            missing = "The installed file " + programFolder + name + " could not be copied to the station folder.";
    }
    // Damaged files and the first copy failure are reported together, on separate lines.
    if (!damaged.empty())
        return "Damaged files of the station folder " + stationFolder + " were replaced from the installation " +
               "(each damaged copy is kept beside it, ending in .damaged): " + damaged + "." +
               (missing.empty() ? "" : "\n" + missing);
    return missing;
}

std::string OpenStationFolder()
{
    // The station folder is returned even when preparing it reported a problem.
    const std::string program = ProgramFolder();
    const std::string station = ChooseStationFolder(program);
    if (const std::string problem = PrepareStationFolder(program, station); !problem.empty())
        ShowMessage(problem);
    return station;
}

}   // namespace platform
