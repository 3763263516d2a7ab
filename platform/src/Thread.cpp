/*
 * Runs a worker thread whose body cooperates with suspend, terminate and hand-over requests
 * through one state guarded by a mutex and a condition variable. The body calls CheckPoint, which
 * parks it while suspended and tells it whether to go on. Sleep, and the optional eventfd from
 * WakeDescriptor, let it wait while still noticing a stop. Synchronize posts a function to the
 * user-interface dispatcher and blocks the worker until that function is done or cancelled,
 * passing any exception back. Suspend and Terminate cancel a hand-over that has not started, so a
 * worker blocked in Synchronize cannot keep a waiting thread from seeing it park or end.
 */
#include <velmora/Thread.h>

#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include "Dispatcher.h"

namespace platform {

namespace {
// Moves Queued to Running to Done, or Queued to Cancelled. Cancelling is allowed only while
// Queued, so a function that has started always runs to the end.
enum class THandOverState { Queued, Running, Done, Cancelled };
// Shared by the blocked worker and the posted job through shared_ptr, so it outlives whichever of
// the two finishes first.
struct THandOver {
    std::function<void()> fn;
    THandOverState state = THandOverState::Queued;
    std::thread::id runner;
    std::exception_ptr failure;
};
}   // namespace

// Held by shared_ptr so a posted hand-over job can still lock it after the thread object is gone.
struct TPlatformThread::TState {
    std::mutex lock;
    std::condition_variable changed;
    // Counts nested Suspend calls; the worker stays parked until each has been undone by a Resume.
    int suspendCount = 0;
    bool terminated = false;
    // True only while the worker waits inside CheckPoint; Suspend waits for it.
    bool parked = false;
    bool finished = false;
    bool raisePriority = false;
    std::thread::id workerId;
    std::shared_ptr<THandOver> handOver;
    int wakeFd = -1;   // made on first use

    ~TState()
    {
        if (wakeFd >= 0)
            close(wakeFd);
    }

    bool Stopping() const { return terminated || suspendCount > 0; }

    // Raises the eventfd counter so the descriptor turns readable for a body that polls it.
    void RaiseWake() const
    {
        if (wakeFd >= 0)
            (void)eventfd_write(wakeFd, 1);
    }

    // One read resets the counter to zero. The descriptor is non-blocking, so a read at zero
    // returns at once.
    void ClearWake() const
    {
        eventfd_t ignored;
        if (wakeFd >= 0)
            (void)eventfd_read(wakeFd, &ignored);
    }

    // The caller is inside this worker's hand-over (a modal box in a data handler, say):
    // the worker cannot park before the caller returns, so waiting for it would hang.
    bool CallerRunsHandOver() const
    {
        return handOver && handOver->state == THandOverState::Running && handOver->runner == std::this_thread::get_id();
    }

    // A queued hand-over will not be run: the user-interface thread may be the one
    // waiting for this worker to park.
    void CancelQueuedHandOver()
    {
        if (handOver && handOver->state == THandOverState::Queued) {
            handOver->state = THandOverState::Cancelled;
            changed.notify_all();
        }
    }
};

// A thread created suspended counts as one Suspend. Its first CheckPoint parks it until Resume,
// and it never runs the body if Terminate comes first.
TPlatformThread::TPlatformThread(TBody body, bool createSuspended) : state(std::make_shared<TState>())
{
    state->suspendCount = createSuspended ? 1 : 0;
    worker = std::thread([this, body = std::move(body)] {
        {
            std::lock_guard<std::mutex> guard(state->lock);
            // Recorded so that Suspend and WaitFor called from the worker itself do not wait on
            // their own thread.
            state->workerId = std::this_thread::get_id();
        }
        if (CheckPoint())
            body(*this);
        // Set whether the body ran or CheckPoint refused, so WaitFor always returns once the
        // worker ends.
        std::lock_guard<std::mutex> guard(state->lock);
        state->finished = true;
        state->changed.notify_all();
    });
}

// Joining from inside the worker would wait on itself, so a thread destroyed by its own body
// detaches instead.
TPlatformThread::~TPlatformThread()
{
    Terminate();
    if (worker.get_id() == std::this_thread::get_id())
        worker.detach();
    else if (worker.joinable())
        worker.join();
}

// Waits until the worker is parked, has finished or was terminated, or until the caller is running
// this worker's hand-over. Called on the worker itself, it only raises the count, and the next
// CheckPoint parks it.
void TPlatformThread::Suspend()
{
    std::unique_lock<std::mutex> guard(state->lock);
    ++state->suspendCount;
    state->CancelQueuedHandOver();
    state->RaiseWake();
    state->changed.notify_all();
    if (std::this_thread::get_id() == state->workerId)
        return;
    state->changed.wait(
        guard, [this] { return state->parked || state->finished || state->terminated || state->CallerRunsHandOver(); });
}

// Extra calls at zero are ignored. The parked worker wakes on each call, but its loop parks again
// while the count is above zero.
void TPlatformThread::Resume()
{
    std::lock_guard<std::mutex> guard(state->lock);
    if (state->suspendCount > 0)
        --state->suspendCount;
    state->changed.notify_all();
}

bool TPlatformThread::Suspended() const
{
    std::lock_guard<std::mutex> guard(state->lock);
    return state->suspendCount > 0;
}

void TPlatformThread::Terminate()
{
    std::lock_guard<std::mutex> guard(state->lock);
    state->terminated = true;
    state->CancelQueuedHandOver();
    state->RaiseWake();
    state->changed.notify_all();
}

bool TPlatformThread::Terminated() const
{
    std::lock_guard<std::mutex> guard(state->lock);
    return state->terminated;
}

// Called on the worker itself, it returns at once, since the worker cannot finish while it waits
// here.
void TPlatformThread::WaitFor()
{
    std::unique_lock<std::mutex> guard(state->lock);
    if (std::this_thread::get_id() == state->workerId)
        return;
    state->changed.wait(guard, [this] { return state->finished; });
}

bool TPlatformThread::Finished() const
{
    std::lock_guard<std::mutex> guard(state->lock);
    return state->finished;
}

// Only sets a flag: the worker applies the change at its next CheckPoint, because there gettid
// names the worker's own thread.
void TPlatformThread::SetHighestPriority()
{
    std::lock_guard<std::mutex> guard(state->lock);
    state->raisePriority = true;
}

bool TPlatformThread::CheckPoint()
{
    std::unique_lock<std::mutex> guard(state->lock);
    if (state->raisePriority) {
        state->raisePriority = false;
        // Not every user may raise a thread's priority; the worker runs either way.
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -5);
    }
    // The loop re-checks after every wakeup, so spurious wakeups and Resume calls that leave the
    // count above zero park the worker again.
    while (state->suspendCount > 0 && !state->terminated) {
        state->parked = true;
        state->changed.notify_all();
        state->changed.wait(guard);
        state->parked = false;
    }
    // The wake is cleared only when the worker goes on, so a stale wake does not end its next
    // poll. After Terminate it stays raised.
    if (!state->terminated)
        state->ClearWake();
    return !state->terminated;
}

// Returns early on any suspend or terminate request but does not park; the body is expected to
// call CheckPoint next.
void TPlatformThread::Sleep(int milliseconds)
{
    std::unique_lock<std::mutex> guard(state->lock);
    state->changed.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return state->Stopping(); });
}

// Made on first request. If a stop is already pending, it is raised at once so the first poll sees
// it. If eventfd fails, -1 is returned and the next call tries again.
int TPlatformThread::WakeDescriptor()
{
    std::lock_guard<std::mutex> guard(state->lock);
    if (state->wakeFd < 0) {
        state->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (state->Stopping())
            state->RaiseWake();
    }
    return state->wakeFd;
}

// Returns false without running fn when a stop is pending, and true when fn ran. An exception from
// fn is rethrown here, on the calling thread.
bool TPlatformThread::Synchronize(const std::function<void()>& fn)
{
    auto handOver = std::make_shared<THandOver>();
    handOver->fn = fn;
    {
        std::lock_guard<std::mutex> guard(state->lock);
        if (state->Stopping())
            return false;
        state->handOver = handOver;
    }
    // The job holds its own reference, so the state it locks stays valid whatever happens to this
    // object meanwhile.
    std::shared_ptr<TState> shared = state;
    detail::CurrentDispatcher().Post([shared, handOver] {
        {
            std::lock_guard<std::mutex> guard(shared->lock);
            // A job cancelled while it waited in the queue does nothing when it finally runs.
            if (handOver->state != THandOverState::Queued)
                return;
            handOver->state = THandOverState::Running;
            handOver->runner = std::this_thread::get_id();
        }
        std::exception_ptr failure;
        try {
            handOver->fn();
        } catch (...) {
            failure = std::current_exception();   // handed back to the worker that asked
        }
        std::lock_guard<std::mutex> guard(shared->lock);
        handOver->failure = failure;
        handOver->state = THandOverState::Done;
        shared->changed.notify_all();
    });
    std::unique_lock<std::mutex> guard(state->lock);
    state->changed.wait(
        guard, [&] { return handOver->state == THandOverState::Done || handOver->state == THandOverState::Cancelled; });
    // A cancelled hand-over stays queued on the user-interface thread: drop the function
    // here, while the code that made it (a driver library, say) is surely still loaded.
    handOver->fn = nullptr;
    // Clears the record that CallerRunsHandOver and CancelQueuedHandOver look at, now that no
    // hand-over is pending.
    state->handOver.reset();
    if (handOver->failure)
        std::rethrow_exception(handOver->failure);
    return handOver->state == THandOverState::Done;
}

// A plain sleep: suspend and terminate requests do not shorten it, unlike TPlatformThread::Sleep.
void SleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void NameThisThread(const char* name)
{
    // Linux accepts at most 15 characters plus the terminator; a longer name makes the call fail,
    // and the result is ignored.
    pthread_setname_np(pthread_self(), name);
}

}   // namespace platform
