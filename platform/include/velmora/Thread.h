// A worker thread with cooperative suspension, the stand-in for the Windows thread class.
// The worker's body calls CheckPoint() at the top of its loop, where it parks while
// suspended, and Sleep() between rounds. Suspend() called from another thread waits until
// the worker has parked; a hand-over to the user-interface thread that is still queued is
// cancelled so the user-interface thread can suspend or stop a worker without deadlock.
#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class TPlatformThread {
public:
    using TBody = std::function<void(TPlatformThread&)>;

    TPlatformThread(TBody body, bool createSuspended);
    // Terminates and waits for the worker.
    ~TPlatformThread();
    TPlatformThread(const TPlatformThread&) = delete;
    TPlatformThread& operator=(const TPlatformThread&) = delete;

    // Suspensions nest; each Resume undoes one.
    void Suspend();
    void Resume();
    bool Suspended() const;

    void Terminate();
    bool Terminated() const;
    // Waits until the body has returned (or never started because it was terminated first).
    void WaitFor();
    bool Finished() const;

    // Highest normal priority, where the system allows it; otherwise unchanged.
    void SetHighestPriority();

    // For the body: parks while suspended; false once told to terminate.
    bool CheckPoint();
    // For the body: sleeps, waking early when told to suspend or terminate.
    void Sleep(int milliseconds);
    // For a body that waits in poll() on descriptors of its own: a descriptor that turns
    // readable once the worker is told to suspend or terminate; CheckPoint clears it.
    int WakeDescriptor();
    // For the body: runs fn on the user-interface thread and waits. False when the
    // hand-over was cancelled (suspend or terminate requested before it ran).
    bool Synchronize(const std::function<void()>& fn);

private:
    struct TState;
    std::shared_ptr<TState> state;
    std::thread worker;
};

// Sleeps the calling thread.
void SleepMs(int milliseconds);

// The calling thread's name in the system's tools (up to 15 characters).
void NameThisThread(const char* name);

}   // namespace platform
