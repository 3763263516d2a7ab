#include <velmora/StationFolder.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include <velmora/Files.h>
#include <velmora/Messages.h>

namespace platform {
namespace {

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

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
    std::error_code error;
    for (const char* folder : {"", "Logs", "Documents", "Devices"})
        if (fs::create_directories(stationFolder + folder, error); error)
            return "The station folder " + stationFolder + folder + " could not be created.";
    if (fs::equivalent(programFolder, stationFolder, error))
        return "";
    std::vector<std::string> dataFiles;
    ReadAllLines(programFolder + StationDataListName, dataFiles);
    std::string missing;
    for (const std::string& name : dataFiles) {
        if (name.empty() || name.find("..") != std::string::npos || FileExists(stationFolder + name))
            continue;
        fs::create_directories(fs::path(stationFolder + name).parent_path(), error);
        if (!CopyFileTo(programFolder + name, stationFolder + name, true) && missing.empty())
            missing = "The installed file " + programFolder + name + " could not be copied to the station folder.";
    }
    return missing;
}

std::string OpenStationFolder()
{
    const std::string program = ProgramFolder();
    const std::string station = ChooseStationFolder(program);
    if (const std::string problem = PrepareStationFolder(program, station); !problem.empty())
        ShowMessage(problem);
    return station;
}

} // namespace platform
