// The thread of a port that other programs talk to: it waits in WaitForSockets() on its
// sockets and on this wake-up, and Stop() wakes that wait and joins it. Started again after a stop.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include <velmora/Sockets.h>

namespace platform {

class TServingThread {
public:
    TServingThread() = default;
    ~TServingThread() { Stop(); }
    TServingThread(const TServingThread&) = delete;
    TServingThread& operator=(const TServingThread&) = delete;

    // serve runs on the new thread until Stopping(), waiting on WakeHandle() among its sockets.
    void Start(std::function<void()> serve);
    // Wakes the thread and waits until it has ended.
    void Stop();
    bool Running() const;
    bool Stopping() const { return stopping; }
    // Ends the thread's wait without stopping it: there is news for it.
    void Wake() { wakeup.Wake(); }
    void ClearWake() { wakeup.Clear(); }
    int WakeHandle() const { return wakeup.Handle(); }

private:
    TWakeup wakeup;
    std::atomic<bool> stopping{false};
    mutable std::mutex lock;
    std::thread thread;
};

}   // namespace platform
