/*
 * Starts WSJT-X through /usr/bin/env in a temporary home with its own config, data and temp
 * folders, under a rig name built from the test process's id. It also supplies the caption
 * patterns for WSJT-X's windows and reads WSJT-X's own ADIF log. The constructor writes the
 * settings file before Start can run, so WSJT-X finds it at launch. The destructor lists WSJT-X's
 * child processes from /proc before killing it, then kills each child too.
 */
#include "WsjtxProgram.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// The processes a program started: WSJT-X's decoder outlives a killed WSJT-X.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return children;
    while (dirent* entry = ::readdir(processes)) {
        // Entries of /proc whose names are not numbers, such as "self", give atoi 0 and are
        // skipped.
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream statFile("/proc/" + std::string(entry->d_name) + "/stat");
        const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        // The command name in parentheses may itself hold ')' or spaces, so the last ')' ends it;
        // the state and the parent's pid follow after ") ". Example: "123 (a) b) S 45 ..." reads
        // state "S" and parent 45.
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(nameEnd + 2));
        std::string state;
        pid_t parentOfIt = 0;
        fields >> state >> parentOfIt;
        if (parentOfIt == parent)
            children.push_back(pid);
    }
    ::closedir(processes);
    return children;
}

}   // namespace

// home and name are declared before process, so both are set when the env command line is built
// from them.
TWsjtxProgram::TWsjtxProgram(const std::string& path, const std::string& settings)
    : name("velmora-" + std::to_string(::getpid())),
      process("/usr/bin/env",
              // On the test's X screen, whatever platform the test itself runs Qt on.
              {"QT_QPA_PLATFORM=xcb", "HOME=" + home.Path, "XDG_CONFIG_HOME=" + home.Path + "config",
               "XDG_DATA_HOME=" + home.Path + "data", "TMPDIR=" + home.Path, path, "--rig-name=" + name})
{
    // The file name carries the same name as --rig-name, tying this settings file to that
    // configuration.
    home.Write("config/WSJT-X - " + name + ".ini", "[Configuration]\nMyCall=N0CALL\nMyGrid=FN31\n" + settings);
}

TWsjtxProgram::~TWsjtxProgram()
{
    // Children are gathered before the kill, because once the parent dies they are reparented and
    // no longer list its pid; a Pid of 0 or less means nothing was started.
    const std::vector<pid_t> started = process.Pid() > 0 ? ChildrenOf(process.Pid()) : std::vector<pid_t>{};
    process.Kill();
    for (pid_t child : started)
        ::kill(child, SIGKILL);
}

std::string TWsjtxProgram::MainWindow() const
{
    // A regular expression: any run of digits and dots may follow the 'v'.
    return "^WSJT-X - " + name + " +v[0-9.]+ +by K1JT";
}

std::string TWsjtxProgram::LogQsoDialog() const
{
    return MainWindow() + ".* - Log QSO$";
}

std::string TWsjtxProgram::Adif() const
{
    return home.Read("data/WSJT-X - " + name + "/wsjtx_log.adi");
}
