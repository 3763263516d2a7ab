/*
 * Finds programs on the PATH and runs them with a time limit. FindOnPath tries each PATH folder in
 * turn and returns the first executable match. RunCommand starts the program with posix_spawnp,
 * sending its standard output into a pipe. It reads that pipe until end of file or until the
 * deadline passes, and at the deadline it kills the child. In every case it reaps the child and
 * turns the wait status into exitCode.
 */
#include "Command.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string FindOnPath(const std::string& program)
{
    // With PATH unset, only the two fallback folders are searched.
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + program;
        // Empty entries, as in "::" or a trailing colon, are skipped rather than read as the
        // current folder.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

TCommandResult RunCommand(const std::vector<std::string>& arguments, std::chrono::milliseconds deadline)
{
    TCommandResult result;
    int out[2];
    // The pipe is close-on-exec. dup2 clears that flag on the copy it makes, so the child keeps
    // only its standard output and not a stray pipe end.
    if (arguments.empty() || ::pipe2(out, O_CLOEXEC) != 0)
        return result;
    // argv needs non-const char*, so the strings are copied and pointers into the copies are
    // passed. The copies must outlive posix_spawnp.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (started != 0) {
        ::close(out[0]);
        return result;
    }
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd readable{out[0], POLLIN, 0};
        // Once the deadline has passed, poll is not called and the child is treated as timed out.
        const int ready = left.count() > 0 ? ::poll(&readable, 1, int(left.count())) : 0;
        // A failed poll, for example one interrupted by a signal, is retried with the time that is
        // left.
        if (ready < 0)
            continue;
        if (ready == 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t count = ::read(out[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        result.output.append(buffer, size_t(count));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by SIGKILL after the deadline keeps exitCode -1. Any other signal, or a
    // SIGKILL that arrives before the deadline, gives -2.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WTERMSIG(status) != SIGKILL || std::chrono::steady_clock::now() < end)
        result.exitCode = -2;
    return result;
}
