// Waits for the record-received event and hands the adding of rows to the
// user-interface thread.
#pragma once
#include <cstdint>
#include <functional>

#include <velmora/Thread.h>

class TLogListenerThread {
public:
    // Starts running at once.
    TLogListenerThread(uintptr_t recordEvent, std::function<void()> addRows);
    // Stops it: wakes it through the event and waits until it has ended.
    ~TLogListenerThread();
    TLogListenerThread(const TLogListenerThread&) = delete;
    TLogListenerThread& operator=(const TLogListenerThread&) = delete;

private:
    void Run(platform::TPlatformThread& thread);

    uintptr_t recordEvent;
    std::function<void()> addRows;
    platform::TPlatformThread thread;
};
