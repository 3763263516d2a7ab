// A program started as the operator starts it: a process of its own, with the arguments
// given (a program of the suite takes none), killed when the test is over.
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "WaitUntil.h"

extern char** environ;

class TProgramProcess {
public:
    explicit TProgramProcess(std::string path, std::vector<std::string> arguments = {})
        : path(std::move(path)), arguments(std::move(arguments))
    {
    }
    ~TProgramProcess() { Kill(); }
    TProgramProcess(const TProgramProcess&) = delete;
    TProgramProcess& operator=(const TProgramProcess&) = delete;

    bool Start()
    {
        std::vector<char*> argv{path.data()};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
    }

    bool Running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    // The process id while it runs (for its figures under /proc); -1 before and after.
    pid_t Pid() const { return pid; }

    // The exit code; -1 when it still runs at the deadline, -2 when a signal ended it.
    int WaitForExit(std::chrono::milliseconds deadline)
    {
        int status = 0;
        if (!WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, deadline))
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }

    // As a pulled plug or a crash would end it: no chance to tidy up.
    void Kill()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    std::string path;
    std::vector<std::string> arguments;
    pid_t pid = -1;
};
