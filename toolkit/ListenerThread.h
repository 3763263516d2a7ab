// Waits for one event and hands one action to the user-interface thread for each
// wake-up: the receiver's new records, the driver's radio-state and keying events.
#pragma once
#include <cstdint>
#include <functional>

#include <velmora/Thread.h>

class TListenerThread {
public:
    // Starts running at once. The event stays the owner's; it must outlive the listener.
    TListenerThread(uintptr_t event, std::function<void()> action);
    // Stops it.
    ~TListenerThread();
    TListenerThread(const TListenerThread&) = delete;
    TListenerThread& operator=(const TListenerThread&) = delete;

    // Wakes it through the event and waits until it has ended; after this the action
    // never runs again, even one already queued for the user-interface thread.
    void Stop();

private:
    void Run(platform::TPlatformThread& thread);

    uintptr_t event;
    std::function<void()> action;
    platform::TPlatformThread thread;
};
