/*
 * Provides auto-reset events behind integer handles. A process-wide table maps each handle to a
 * shared TEvent; setting wakes one waiter, and a successful wait clears the signal. Each call
 * holds the table lock only for its lookup and then works on its own reference to the event, so
 * closing a handle while another thread waits keeps that event alive until the waiter returns.
 */
#include <velmora/Events.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct TEvent {
    std::mutex lock;
    std::condition_variable changed;
    bool signalled = false;
    bool closed = false;
};

struct TEventTable {
    std::mutex lock;
    std::map<uintptr_t, std::shared_ptr<TEvent>> events;
    // Handles only grow, so a stale handle never names a newer event.
    uintptr_t next = 0x10000;
};

TEventTable& Table()
{
    static TEventTable* table = new TEventTable;   // outlives every thread that may still hold a handle
    return *table;
}

std::shared_ptr<TEvent> Find(uintptr_t handle)
{
    TEventTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.events.find(handle);
    return it == table.events.end() ? nullptr : it->second;
}

}   // namespace

uintptr_t PlatformCreateEvent(int initiallySignalled)
{
    auto event = std::make_shared<TEvent>();
    event->signalled = initiallySignalled != 0;
    TEventTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const uintptr_t handle = table.next;
    // Handles step by 4 and none is issued twice; a handle not in the table finds nothing, and the
    // calls then do nothing or return 0.
    table.next += 4;
    table.events.emplace(handle, std::move(event));
    return handle;
}

void PlatformSetEvent(uintptr_t handle)
{
    std::shared_ptr<TEvent> event = Find(handle);
    if (!event)
        return;
    std::lock_guard<std::mutex> guard(event->lock);
    event->signalled = true;
    // Setting an event that is already set has no further effect; one waiter takes the signal and
    // clears it.
    event->changed.notify_one();
}

// Returns 1 and clears the signal when it is set within timeoutMs (a negative value waits without
// limit); returns 0 on timeout, for an unknown handle, or when the handle is closed during the
// wait.
int PlatformWaitEvent(uintptr_t handle, int timeoutMs)
{
    std::shared_ptr<TEvent> event = Find(handle);
    if (!event)
        return 0;
    std::unique_lock<std::mutex> guard(event->lock);
    auto ready = [&] { return event->signalled || event->closed; };
    if (timeoutMs < 0)
        event->changed.wait(guard, ready);
    else if (!event->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready))
        return 0;
    // A close wins even when the event was also signalled.
    if (event->closed)
        return 0;
    event->signalled = false;
    return 1;
}

void PlatformCloseEvent(uintptr_t handle)
{
    std::shared_ptr<TEvent> event;
    {
        TEventTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.events.find(handle);
        if (it == table.events.end())
            return;
        event = it->second;
        table.events.erase(it);
    }
    // A thread still waiting on a closed event would otherwise wait for ever.
    std::lock_guard<std::mutex> guard(event->lock);
    event->closed = true;
    event->changed.notify_all();
}
