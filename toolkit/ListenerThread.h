// Waits for one event and hands one action to the user-interface thread for each
// wake-up: the receiver's new records, the driver's radio-state and keying events.
#pragma once
#include <cstdint>
#include <functional>

#include <velmora/Thread.h>

class TListenerThread {
public:
    // Starts running at once under the name given (up to 15 characters, for the system's
    // tools). The event stays the owner's; it must outlive the listener.
    TListenerThread(const char* name, uintptr_t event, std::function<void()> action);
    // Stops it: the owner ends and joins it, at the latest in its own destructor.
    ~TListenerThread();
    TListenerThread(const TListenerThread&) = delete;
    TListenerThread& operator=(const TListenerThread&) = delete;

    // Wakes it through the event and waits until it has ended; after this the action
    // never runs again, even one already queued for the user-interface thread.
    void Stop();

private:
    void Run(platform::TPlatformThread& thread);

    const char* name;
    uintptr_t event;
    std::function<void()> action;
    platform::TPlatformThread thread;
};
