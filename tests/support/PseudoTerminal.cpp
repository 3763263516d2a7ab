/*
 * TPseudoTerminal opens the master side of a new pseudo-terminal as the radio's end and keeps the
 * slave's device path for the port under test to open. Send and Receive work on the non-blocking
 * master and wait only in poll, and Hangup closes it; the destructor does the same. TPortsFolder
 * makes a private temporary folder, points VELMORA_PORTS at it for this process, and places
 * symbolic links named as ports, or plain files that are not ports, inside it. Its destructor
 * unsets the variable and removes the folder.
 */
#include "PseudoTerminal.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

TPseudoTerminal::TPseudoTerminal()
{
    // O_NONBLOCK keeps write and read from blocking, so Send and Receive wait in poll with a
    // bound. grantpt and unlockpt must succeed before the slave can be opened.
    radio = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (radio < 0 || grantpt(radio) != 0 || unlockpt(radio) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128] = {};
    // The reentrant form, writing the slave's path into name.
    if (ptsname_r(radio, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal name");
    devicePath = name;
}

TPseudoTerminal::~TPseudoTerminal()
{
    Hangup();
}

void TPseudoTerminal::Send(const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t written = write(radio, bytes.data() + sent, bytes.size() - sent);
        if (written > 0) {
            sent += static_cast<size_t>(written);
        } else {
            // A full master buffer makes write fail; poll then waits up to 5 s for room, and
            // throws if none comes.
            pollfd entry{radio, POLLOUT, 0};
            if (poll(&entry, 1, 5000) <= 0)
                throw std::runtime_error("the port does not take the bytes");
        }
    }
}

std::string TPseudoTerminal::Receive(size_t count, std::chrono::milliseconds deadline)
{
    std::string received;
    // One deadline covers the whole call, and the time left is recomputed on each turn.
    auto end = std::chrono::steady_clock::now() + deadline;
    while (received.size() < count) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd entry{radio, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        // Reads at most the bytes still missing, so the result never exceeds count.
        ssize_t got = read(radio, buffer, std::min(sizeof buffer, count - received.size()));
        if (got > 0)
            received.append(buffer, static_cast<size_t>(got));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));   // the port's end is closed for now
    }
    return received;
}

void TPseudoTerminal::Hangup()
{
    // Setting radio to -1 makes a second Hangup, such as the one in the destructor, do nothing.
    if (radio >= 0)
        close(radio);
    radio = -1;
}

TPortsFolder::TPortsFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-ports-XXXXXX").string();
    // mkdtemp replaces XXXXXX in place, so pattern then holds the created folder's path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    path = pattern;
    // The last argument 1 overwrites any earlier value; programs started after this see the
    // folder.
    setenv("VELMORA_PORTS", path.c_str(), 1);
}

TPortsFolder::~TPortsFolder()
{
    unsetenv("VELMORA_PORTS");
    std::error_code ignored;
    // Errors are swallowed so a destructor never throws.
    std::filesystem::remove_all(path, ignored);
}

void TPortsFolder::Link(const std::string& portName, const std::string& devicePath)
{
    // create_symlink fails when the name already exists, so removing it first lets Link repoint a
    // port.
    Unlink(portName);
    std::filesystem::create_symlink(devicePath, path + "/" + portName);
}

void TPortsFolder::Unlink(const std::string& portName)
{
    std::error_code ignored;
    // A name that is not there is not an error.
    std::filesystem::remove(path + "/" + portName, ignored);
}

void TPortsFolder::AddFile(const std::string& name)
{
    // A regular file with text, which the port under test must not take for a device.
    std::ofstream(path + "/" + name) << "not a port\n";
}
