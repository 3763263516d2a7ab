/*
 * Joins two pseudo-terminals with a socat child process and links them into a ports folder under
 * the near and far names, so a program opening one name talks to whatever opens the other. The
 * constructor spawns socat and waits up to 30 seconds for both links, which Ready then reports.
 * The destructor ends and reaps the child; a failed spawn leaves nothing to stop.
 */
#include "NullModemCable.h"

#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

#include "Command.h"
#include "WaitUntil.h"

extern char** environ;

TNullModemCable::TNullModemCable(const std::string& portsFolder, const std::string& nearEnd, const std::string& farEnd)
{
    const std::string near = portsFolder + "/" + nearEnd;
    const std::string far = portsFolder + "/" + farEnd;
    std::vector<std::string> arguments = {FindOnPath("socat"), "pty,raw,echo=0,link=" + near,
                                          "pty,raw,echo=0,link=" + far};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // When socat is not found on the PATH, no spawn is tried; socat stays -1, Ready stays false
    // and the destructor does nothing.
    if (arguments[0].empty() || posix_spawn(&socat, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        socat = -1;
        return;
    }
    // The links appear only once socat has opened both pseudo-terminals, so waiting for them is
    // waiting for the cable to work.
    ready = WaitUntil([&] { return std::filesystem::exists(near) && std::filesystem::exists(far); },
                      std::chrono::seconds(30));
}

TNullModemCable::~TNullModemCable()
{
    // Covers both the failed spawn (-1) and a never-started child, so no signal is sent to a pid
    // that is not ours.
    if (socat <= 0)
        return;
    ::kill(socat, SIGTERM);
    ::waitpid(socat, nullptr, 0);
}
