/*
 * Gives end-to-end tests a private X desktop and drives it with xdotool. The constructor starts
 * Xvfb with -displayfd, reads the display number back through a pipe and points DISPLAY at it. If
 * any step fails, it records why in problem. StartWindowManager is meant to run after a successful
 * constructor: it starts openbox and waits until xdotool can report the current desktop. The query
 * and input methods each run xdotool through RunCommand, and Keys and Type focus the window first.
 * The destructor stops the window manager first and the X server second.
 */
#include "Desktop.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "Command.h"
#include "WaitUntil.h"

extern char** environ;

namespace {

// Xvfb writes its display number here once it takes clients.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds deadline)
{
    std::string number;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, int(left.count())) <= 0)
            return "";
        char buffer[32];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            return "";
        number.append(buffer, size_t(count));
    }
    return number.substr(0, number.find('\n'));
}

// The arguments are taken by value because argv needs mutable char* pointers. posix_spawn does not
// search the PATH, so argv[0] must be a path; the constructor passes FindOnPath's result for Xvfb.
pid_t Spawn(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard error goes to /dev/null. Returns -1 when the spawn fails.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

// The numbers after a label in xdotool's output ("Position: 10,20", "Geometry: 300x200").
std::pair<int, int> NumbersAfter(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    // A missing label gives {0, 0}.
    if (at == std::string::npos)
        return {0, 0};
    // An empty label matches at offset 0, so parsing starts at the beginning of the text, as
    // Screen needs. The second strtol starts one character past the first number, skipping a
    // single separator such as ',' or 'x'.
    const char* cursor = text.c_str() + at + label.size();
    char* end = nullptr;
    const int first = int(std::strtol(cursor, &end, 10));
    const int second = int(std::strtol(end + 1, nullptr, 10));
    return {first, second};
}

}   // namespace

TDesktop::TDesktop()
{
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty() || FindOnPath("xdotool").empty()) {
        problem = "Xvfb and xdotool are needed (Debian packages xvfb and xdotool)";
        return;
    }
    int pipe[2];
    if (::pipe(pipe) != 0) {
        problem = "no pipe for the X server";
        return;
    }
    ::fcntl(pipe[0], F_SETFD, FD_CLOEXEC);
    server = Spawn(
        {xvfb, "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    ::close(pipe[1]);
    const std::string number = server > 0 ? ReadDisplayNumber(pipe[0], std::chrono::seconds(60)) : "";
    ::close(pipe[0]);
    if (number.empty()) {
        problem = "the X server did not start";
        return;
    }
    display = ":" + number;
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
}

TDesktop::~TDesktop()
{
    // The window manager is stopped before the X server it runs on.
    if (windowManager > 0) {
        ::kill(windowManager, SIGTERM);
        ::waitpid(windowManager, nullptr, 0);
    }
    // Spawn failing leaves server at -1, so there is nothing to stop.
    if (server <= 0)
        return;
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
}

bool TDesktop::StartWindowManager()
{
    const std::string openbox = FindOnPath("openbox");
    if (!Ready() || openbox.empty())
        return false;
    windowManager = Spawn({openbox});
    // The current desktop is known once a window manager looks after the screen.
    return windowManager > 0 &&
           WaitUntil(
               [] {
                   return RunCommand({"xdotool", "get_desktop"}, std::chrono::seconds(20)).exitCode == 0;
               },
               std::chrono::seconds(30), [] { ::usleep(50000); });
}

TWindowRect TDesktop::Screen() const
{
    const auto [width, height] =
        NumbersAfter(RunCommand({"xdotool", "getdisplaygeometry"}, std::chrono::seconds(20)).output, "");
    return {0, 0, width, height};
}

TWindowRect TDesktop::Geometry(const std::string& window) const
{
    const std::string text = RunCommand({"xdotool", "getwindowgeometry", window}, std::chrono::seconds(20)).output;
    const auto [x, y] = NumbersAfter(text, "Position: ");
    const auto [width, height] = NumbersAfter(text, "Geometry: ");
    return {x, y, width, height};
}

bool TDesktop::WindowShown(const std::string& captionPattern) const
{
    // The window is shown when the search prints at least one id, meaning a visible window whose
    // name matches the pattern.
    return !RunCommand({"xdotool", "search", "--onlyvisible", "--name", captionPattern}, std::chrono::seconds(20))
                .output.empty();
}

std::vector<std::string> TDesktop::ShownCaptions() const
{
    std::vector<std::string> captions;
    // The pattern "." matches any non-empty window name. Each id found then costs one more xdotool
    // run to fetch its caption.
    const std::string windows =
        RunCommand({"xdotool", "search", "--onlyvisible", "--name", "."}, std::chrono::seconds(20)).output;
    size_t start = 0;
    for (size_t end; (end = windows.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string caption =
            RunCommand({"xdotool", "getwindowname", windows.substr(start, end - start)}, std::chrono::seconds(20))
                .output;
        // The newline xdotool prints after the caption is removed.
        if (!caption.empty() && caption.back() == '\n')
            caption.pop_back();
        captions.push_back(caption);
    }
    return captions;
}

std::string TDesktop::WaitForWindow(const std::string& captionPattern, std::chrono::milliseconds deadline) const
{
    std::string window;
    WaitUntil(
        [&] {
            const std::string found =
                RunCommand({"xdotool", "search", "--onlyvisible", "--name", captionPattern}, std::chrono::seconds(20))
                    .output;
            // Only the first id is kept when several windows match. The result is "" if none
            // appears before the deadline.
            window = found.substr(0, found.find('\n'));
            return !window.empty();
        },
        deadline, [] { ::usleep(50000); });
    return window;
}

bool TDesktop::Focus(const std::string& window) const
{
    // --sync makes xdotool wait until the window really has focus.
    return Xdotool({"windowfocus", "--sync", window});
}

bool TDesktop::Keys(const std::string& window, const std::vector<std::string>& keys) const
{
    std::vector<std::string> arguments = {"key", "--delay", "50"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    // Nothing is typed if focusing fails. --delay 50 puts 50 ms between keys.
    return Focus(window) && Xdotool(arguments);
}

bool TDesktop::Type(const std::string& window, const std::string& text) const
{
    return Focus(window) && Xdotool({"type", "--delay", "50", text});
}

bool TDesktop::Click(const std::string& window, int x, int y, int button) const
{
    // One xdotool run keeps the move before the click. Not "--sync": it waits for the pointer
    // to move, and a pointer already on the spot never does (15 s lost at each such click).
    return Xdotool(
        {"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

bool TDesktop::Xdotool(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // A run that overruns its 30 s limit has exitCode -1 and so counts as failed.
    return RunCommand(command, std::chrono::seconds(30)).exitCode == 0;
}
