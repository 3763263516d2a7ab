// The threads the engine runs besides the serial reader: the per-radio polling thread and
// the one display manager of the library.
#pragma once
#include <functional>
#include <memory>

#include <velmora/Thread.h>

namespace tarnwick {

// Runs the radio's poll cycle, then rests for the period; a cycle with its waits takes
// about 500 ms, so the radio is asked about every 1.5 s.
class TPollingThread {
public:
    TPollingThread(int periodSeconds, std::function<void()> cycle, bool createSuspended);
    // Polling created suspended starts here.
    void Resume() { thread.Resume(); }
    const int periodMs;

private:
    void Run(platform::TPlatformThread& self);
    std::function<void()> cycle;
    platform::TPlatformThread thread;
};

// Once a second, the display tick on the user-interface thread.
class TDisplayManagerThread {
public:
    TDisplayManagerThread(int periodSeconds, std::function<void()> tick);
    const int periodMs;

private:
    void Run(platform::TPlatformThread& self);
    std::function<void()> tick;
    platform::TPlatformThread thread;
};

}   // namespace tarnwick
