/*
 * Starts socat to join two pseudo-terminals, linked into the ports folder under the near and far
 * names, and waits up to 30 s for both links; Ready reports the outcome. The test's side is the
 * far end, which FarEnd opens in raw mode the first time Write, WritePaced or ReadByte needs it.
 * The destructor closes that descriptor and then stops and reaps socat.
 */
#include "NullModem.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "WaitUntil.h"

// Passed to posix_spawnp so socat inherits this process's environment, including VELMORA_PORTS
// once setenv has put it there.
extern char** environ;

TNullModem::TNullModem(const std::string& portsFolder, const std::string& nearEnd, const std::string& farEnd)
    : farPath((std::filesystem::path(portsFolder) / farEnd).string())
{
    // The folder must exist before socat can create links inside it.
    std::filesystem::create_directories(portsFolder);
    ::setenv("VELMORA_PORTS", portsFolder.c_str(), 1);
    const std::string nearPath = (std::filesystem::path(portsFolder) / nearEnd).string();
    // raw,echo=0 keeps each pseudo-terminal from echoing or rewriting bytes; link= makes socat put
    // a symbolic link at that path to the terminal it allocates.
    std::vector<std::string> arguments = {"socat", "pty,raw,echo=0,link=" + nearPath, "pty,raw,echo=0,link=" + farPath};
    // argv points into the strings of arguments, so arguments must stay alive until the spawn;
    // posix_spawnp needs the closing nullptr.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&socat, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        // With socat at -1 the destructor kills nothing, and ready stays false, so FarEnd never
        // opens a path.
        socat = -1;
        return;
    }
    // Both links are awaited, since either may appear first; after 30 s without them ready stays
    // false and FarEnd keeps returning -1.
    ready = WaitUntil([&] { return std::filesystem::exists(nearPath) && std::filesystem::exists(farPath); },
                      std::chrono::seconds(30));
}

TNullModem::~TNullModem()
{
    // The far end is closed before socat is stopped.
    if (farFd >= 0)
        ::close(farFd);
    // waitpid reaps socat after SIGTERM so no zombie is left behind.
    if (socat > 0) {
        ::kill(socat, SIGTERM);
        ::waitpid(socat, nullptr, 0);
    }
}

int TNullModem::FarEnd()
{
    // Opened once, and only when ready; O_NOCTTY keeps the pseudo-terminal from becoming this
    // process's controlling terminal. If open fails, farFd stays -1 and the next call tries again.
    if (farFd < 0 && ready) {
        farFd = ::open(farPath.c_str(), O_RDWR | O_NOCTTY);
        // cfmakeraw turns off line editing, echo and character translation; if tcgetattr fails,
        // the settings are left as they were.
        termios settings{};
        if (farFd >= 0 && ::tcgetattr(farFd, &settings) == 0) {
            ::cfmakeraw(&settings);
            ::tcsetattr(farFd, TCSANOW, &settings);
        }
    }
    return farFd;
}

bool TNullModem::Write(const std::string& bytes)
{
    // When FarEnd gives -1, write fails at once and Write returns false.
    const int fd = FarEnd();
    size_t done = 0;
    // Loops over partial writes; a result of 0 or an error returns false with no retry.
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool TNullModem::WritePaced(const std::string& bytes, int baud)
{
    using namespace std::chrono;
    // Ten bits a byte: at 9600 baud that is 960 bytes a second.
    const double bytesPerSecond = baud / 10.0;
    const auto start = steady_clock::now();
    size_t done = 0;
    while (done < bytes.size()) {
        const double elapsed = duration<double>(steady_clock::now() - start).count();
        // Bytes due by now, plus one so the first byte goes at once: at 960 bytes a second and
        // 0.05 s elapsed, due is 48 + 1 = 49, capped at the size.
        const size_t due = std::min(bytes.size(), static_cast<size_t>(elapsed * bytesPerSecond) + 1);
        if (due > done) {
            if (!Write(bytes.substr(done, due - done)))
                return false;
            done = due;
        }
        // Checked every 5 ms, so at high rates several bytes go out in one Write.
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

int TNullModem::ReadByte(int ms)
{
    // If FarEnd gives -1, poll ignores the entry and returns 0 after ms, so the result is -1.
    pollfd wanted{FarEnd(), POLLIN, 0};
    unsigned char byte = 0;
    if (::poll(&wanted, 1, ms) <= 0 || ::read(wanted.fd, &byte, 1) != 1)
        return -1;
    // Returned as 0 to 255, so it never collides with -1.
    return byte;
}
