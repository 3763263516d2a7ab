/*
 * Joins two pseudo-terminals through a socat child process, so a test writes into the COM2 end and
 * the program under test reads the same bytes on COM1. The constructor forks socat and polls for
 * up to ten seconds until both links exist. It then opens the sender's end and switches it to raw
 * mode. Write, WritePaced and ReadByte all go through that one descriptor. The destructor closes
 * the descriptor and then stops and reaps socat. Ready reports whether the open succeeded, so
 * callers check it before writing.
 */
#include "NullModem.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

TNullModem::TNullModem(const std::string& portsFolder)
{
    std::filesystem::create_directories(portsFolder);
    // The final argument 1 overwrites any VELMORA_PORTS already set, so each modem's folder
    // replaces the previous one.
    setenv("VELMORA_PORTS", portsFolder.c_str(), 1);
    const std::string receiverEnd = "pty,raw,echo=0,link=" + portsFolder + "COM1";
    const std::string senderEnd = "pty,raw,echo=0,link=" + portsFolder + "COM2";
    socat = fork();
    if (socat == 0) {
        execlp("socat", "socat", receiverEnd.c_str(), senderEnd.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails; _exit keeps the child from returning into the test code,
        // and 127 is the shell's usual status for a command that could not be run.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(portsFolder + "COM1") && std::filesystem::exists(portsFolder + "COM2")) {
            // The end is opened only after both links exist; if the deadline passes first,
            // senderFd stays -1 and Ready returns false.
            senderFd = open((portsFolder + "COM2").c_str(), O_RDWR | O_NOCTTY);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (senderFd >= 0) {
        termios settings{};
        tcgetattr(senderFd, &settings);
        // Raw mode passes every byte through unchanged, with no line editing, echo or
        // carriage-return translation.
        cfmakeraw(&settings);
        tcsetattr(senderFd, TCSANOW, &settings);
    }
}

TNullModem::~TNullModem()
{
    if (senderFd >= 0)
        close(senderFd);
    if (socat > 0) {
        kill(socat, SIGTERM);
        waitpid(socat, nullptr, 0);
    }
}

bool TNullModem::Write(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(senderFd, bytes.data() + done, bytes.size() - done);
        // Short writes loop until every byte is out; a zero or negative result stops with false
        // and leaves the rest unsent.
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool TNullModem::WritePaced(const std::string& bytes, int baud)
{
    using namespace std::chrono;
    // Ten bits a byte means, for example, 9600 baud gives 960 bytes a second.
    const double bytesPerSecond = baud / 10.0;
    const auto start = steady_clock::now();
    size_t done = 0;
    while (done < bytes.size()) {
        const double elapsed = duration<double>(steady_clock::now() - start).count();
        // The +1 sends the first byte at once. After 0.05 s at 9600 baud, due is 48 + 1 = 49,
        // capped at the string's length.
        const size_t due = std::min(bytes.size(), static_cast<size_t>(elapsed * bytesPerSecond) + 1);
        if (due > done) {
            if (!Write(bytes.substr(done, due - done)))
                return false;
            done = due;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

int TNullModem::ReadByte(int ms)
{
    pollfd wanted{senderFd, POLLIN, 0};
    unsigned char byte = 0;
    // Both a timeout and a failed read give -1; a byte comes back as 0 to 255, so it never
    // collides with -1.
    if (poll(&wanted, 1, ms) <= 0 || read(senderFd, &byte, 1) != 1)
        return -1;
    return byte;
}
