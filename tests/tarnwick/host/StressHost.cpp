// A host of the driver as an operator's program is one: it loads Tarnwick.dll with dlopen,
// connects radio 1 to the simulated K3 with the radio event set, so the driver polls, shares
// the radio on the Hamlib, flrig and cwdaemon ports and starts the clients program on them,
// while a thread of its own reads the radio at every radio event. Then, with the clients
// still at work: the ports switched off and on again with requests in flight, the radio
// disconnected and connected again, and the end: the process exits with the radio connected,
// every port open and its own thread still reading the radio ("exit"), or lets the radio go
// and unloads the driver first ("unload").
// Arguments: driver, port name, simulator control socket, clients program, exit|unload.
// Prints "done" last; exit code 0, 1 when a step failed, 2 when the driver did not load.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <velmora/Events.h>

#include "Tarnwick.h"
#include "WaitUntil.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr const char* K3Line = "K3,x,38400,8,1,NONE,x,NRND";
constexpr const char* ClientKinds[] = {"hamlib", "flrig", "keepalive", "cwdaemon"};
// An answer every client must have had after a step: the ports serve again.
constexpr int AnswersAfterStep = 1;
// A sanitizer build is many times slower than a plain one.
constexpr auto StepDeadline = 120s;

// The entry points the host uses, found by name as every host finds them.
struct TDriver {
    void* library = nullptr;
    decltype(&CONNECTRADIO) connect = nullptr;
    decltype(&DISCONNECTRADIO) disconnect = nullptr;
    decltype(&GETFREQUENCY) getFrequency = nullptr;
    decltype(&GETMODE) getMode = nullptr;
    decltype(&GETKEYERSPEED) getKeyerSpeed = nullptr;
    decltype(&GETRITISON) getRitOn = nullptr;
    decltype(&SENDMORSEMESSAGE) sendMorse = nullptr;
    decltype(&SETRADIOSHARING) shareHamlib = nullptr;
    decltype(&SETFLRIGSHARING) shareFlrig = nullptr;
    decltype(&SETCWDAEMONSHARING) shareCwDaemon = nullptr;

    template <class F> void Find(F& entry, const char* name) { entry = reinterpret_cast<F>(dlsym(library, name)); }
    bool Load(const char* path)
    {
        library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::fprintf(stderr, "%s\n", dlerror());
            return false;
        }
        Find(connect, "CONNECTRADIO");
        Find(disconnect, "DISCONNECTRADIO");
        Find(getFrequency, "GETFREQUENCY");
        Find(getMode, "GETMODE");
        Find(getKeyerSpeed, "GETKEYERSPEED");
        Find(getRitOn, "GETRITISON");
        Find(sendMorse, "SENDMORSEMESSAGE");
        Find(shareHamlib, "SETRADIOSHARING");
        Find(shareFlrig, "SETFLRIGSHARING");
        Find(shareCwDaemon, "SETCWDAEMONSHARING");
        return connect && disconnect && getFrequency && getMode && getKeyerSpeed && getRitOn && sendMorse &&
               shareHamlib && shareFlrig && shareCwDaemon;
    }
};

// The clients program, fed the ports on its standard input; what it says it was answered is
// counted by kind.
class TClients {
public:
    bool Start(const char* program, const char* simulatorControl)
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        char* argv[] = {const_cast<char*>(program), const_cast<char*>(simulatorControl), nullptr};
        const bool started = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input = in[1];
        output = out[0];
        if (started)
            reader = std::thread([this] { Count(); });
        return started;
    }
    void SendPorts(int hamlib, int flrig, int cwdaemon)
    {
        const std::string line =
            "ports " + std::to_string(hamlib) + " " + std::to_string(flrig) + " " + std::to_string(cwdaemon) + "\n";
        (void)!write(input, line.data(), line.size());
    }
    // The kinds of client that have not had `count` more answers than when `since` was taken,
    // once all have or at the deadline.
    std::string UnservedSince(const std::map<std::string, int>& since, int count)
    {
        std::string unserved;
        WaitUntil(
            [&] {
                std::lock_guard<std::mutex> guard(lock);
                unserved.clear();
                for (const char* kind : ClientKinds)
                    if (answers[kind] < since.at(kind) + count)
                        unserved += std::string(" ") + kind;
                return unserved.empty();
            },
            StepDeadline);
        return unserved;
    }
    std::map<std::string, int> Answers()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::map<std::string, int> now;
        for (const char* kind : ClientKinds)
            now[kind] = answers[kind];
        return now;
    }
    // No more counting; the clients go on calling until their input ends, which the host's
    // exit ends too.
    void StopCounting()
    {
        counting = false;
        reader.join();
    }
    void Stop()
    {
        StopCounting();
        close(input);
        waitpid(pid, nullptr, 0);
    }

private:
    void Count()
    {
        std::string text;
        while (counting) {
            pollfd wait{output, POLLIN, 0};
            char buffer[1024];
            if (poll(&wait, 1, 100) <= 0)
                continue;
            const ssize_t count = read(output, buffer, sizeof buffer);
            if (count <= 0)
                return;
            text.append(buffer, static_cast<size_t>(count));
            std::lock_guard<std::mutex> guard(lock);
            for (size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1))
                ++answers[text.substr(0, end)];
        }
    }

    pid_t pid = -1;
    int input = -1, output = -1;
    std::atomic<bool> counting{true};
    std::thread reader;
    std::mutex lock;
    std::map<std::string, int> answers;
};

class THost {
public:
    THost(TDriver& driver, const char* portName, TClients& clients)
        : driver(driver), portName(portName), clients(clients), radioEvent(PlatformCreateEvent(0))
    {
    }

    void Connect() { driver.connect(portName, radioEvent, K3Line, 1); }
    void Share(bool on)
    {
        int32_t hamlib = 0, flrig = 0, cwdaemon = 0;
        driver.shareHamlib(on, "127.0.0.1", 0, &hamlib, 1);
        driver.shareFlrig(on, "127.0.0.1", 0, 1, &flrig, 1);
        driver.shareCwDaemon(on, "127.0.0.1", 0, &cwdaemon, 1);
        if (on)
            clients.SendPorts(hamlib, flrig, cwdaemon);
    }
    // The host's own reading of the radio, as a program's listener thread does it. It holds
    // nothing of the host's, so it may go on reading while the process exits.
    void StartListening()
    {
        listener = std::thread([driver = driver, radioEvent = radioEvent, stopping = stopping] {
            // A display refreshed every few milliseconds reads the getters between the events too.
            for (int heard = 0; !*stopping;) {
                const bool signalled = PlatformWaitEvent(radioEvent, 5);
                int32_t frequency = 0, mode = 0, speed = 0;
                uint8_t ritOn = 0;
                driver.getFrequency(&frequency, 1);
                driver.getMode(&mode, 1);
                driver.getKeyerSpeed(&speed, 1);
                driver.getRitOn(&ritOn, 1);
                if (signalled && ++heard % 10 == 0)
                    driver.sendMorse("E", 1);
            }
        });
    }
    void StopListening()
    {
        *stopping = true;
        listener.join();
    }
    // A host may exit with a thread of its own still calling the driver.
    void LeaveListening() { listener.detach(); }
    // Waits until every client has been answered again since the step.
    bool Step(const char* what, const std::function<void()>& step)
    {
        const std::map<std::string, int> since = clients.Answers();
        step();
        const std::string unserved = clients.UnservedSince(since, AnswersAfterStep);
        std::printf("%s: %s\n", what, unserved.empty() ? "served" : ("not served:" + unserved).c_str());
        std::fflush(stdout);
        return unserved.empty();
    }

private:
    TDriver& driver;
    const char* portName;
    TClients& clients;
    uintptr_t radioEvent;
    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
    std::thread listener;
};

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 6)
        return 2;
    const std::string ending = argv[5];
    TDriver driver;
    if (!driver.Load(argv[1]))
        return 2;
    TClients clients;
    if (!clients.Start(argv[4], argv[3]))
        return 2;
    THost host(driver, argv[2], clients);
    bool good = host.Step("connected and shared", [&] {
        host.Connect();
        host.StartListening();
        host.Share(true);
    });
    for (int round = 0; round < 2; ++round)
        good = host.Step("ports switched off and on", [&] {
            host.Share(false);
            host.Share(true);
        }) && good;
    good = host.Step("radio connected again", [&] {
        driver.disconnect(1);
        host.Connect();
    }) && good;
    if (ending == "unload") {
        host.StopListening();
        host.Share(false);
        driver.disconnect(1);
        dlclose(driver.library);
        clients.Stop();
    } else {
        host.LeaveListening();
        clients.StopCounting();
    }
    std::printf("done\n");
    return good ? 0 : 1;
}
