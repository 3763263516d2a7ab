/*
 * Exercises the event handles: an event is created set or clear, and a wait that succeeds takes
 * its signal. Signals do not add up, and one signal wakes only one waiter. Closed or never-issued
 * handles are ignored, and closing an event releases a thread blocked on it. Handle values are
 * never reused.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include <velmora/Events.h>

TEST(Events, AutoResetAndInitialState)
{
    const uintptr_t clear = PlatformCreateEvent(0);
    const uintptr_t set = PlatformCreateEvent(1);
    // A timeout of 0 polls: 1 if the event was set, which clears it, otherwise 0.
    EXPECT_EQ(PlatformWaitEvent(clear, 0), 0);
    EXPECT_EQ(PlatformWaitEvent(set, 0), 1);
    EXPECT_EQ(PlatformWaitEvent(set, 0), 0) << "a wait takes the signal";
    PlatformSetEvent(clear);
    PlatformSetEvent(clear);
    PlatformSetEvent(clear);
    EXPECT_EQ(PlatformWaitEvent(clear, 0), 1);
    EXPECT_EQ(PlatformWaitEvent(clear, 0), 0) << "several signals wake once";
    PlatformCloseEvent(clear);
    PlatformCloseEvent(set);
}

TEST(Events, ClosedAndUnknownHandlesAreHarmless)
{
    const uintptr_t event = PlatformCreateEvent(0);
    PlatformCloseEvent(event);
    // On a closed handle a set is ignored. A wait returns 0 at once, even with -1, which otherwise
    // waits without limit.
    PlatformSetEvent(event);
    EXPECT_EQ(PlatformWaitEvent(event, 10), 0);
    EXPECT_EQ(PlatformWaitEvent(event, -1), 0);
    PlatformCloseEvent(event);
    PlatformSetEvent(0);
    PlatformSetEvent(12345);
    EXPECT_EQ(PlatformWaitEvent(12345, 0), 0);
}

TEST(Events, HandlesAreNeverIssuedTwice)
{
    std::set<uintptr_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const uintptr_t event = PlatformCreateEvent(0);
        // Each handle is closed before the next is created, so this proves closed values are never
        // handed out again. A stale handle cannot reach a newer event.
        EXPECT_TRUE(seen.insert(event).second);
        PlatformCloseEvent(event);
    }
}

TEST(Events, ASecondThreadWakesOnSet)
{
    const uintptr_t event = PlatformCreateEvent(0);
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = PlatformWaitEvent(event, -1); });
    PlatformSetEvent(event);
    // The set may land before the waiter starts waiting. The result is still 1, since the signal
    // stays until a wait takes it.
    waiter.join();
    EXPECT_EQ(result, 1);
    PlatformCloseEvent(event);
}

TEST(Events, ClosingReleasesAWaiter)
{
    const uintptr_t event = PlatformCreateEvent(0);
    std::atomic<bool> waiting{false};
    std::atomic<int> result{-1};
    std::thread waiter([&] {
        waiting = true;
        result = PlatformWaitEvent(event, -1);
    });
    // The waiter marks itself just before waiting, so the close may still come before the wait
    // begins. The expected 0 covers both orders.
    while (!waiting)
        std::this_thread::yield();
    PlatformCloseEvent(event);
    waiter.join();
    // Either it was already waiting and was released, or it found the handle gone.
    EXPECT_EQ(result, 0);
}

TEST(Events, OneSignalWakesOneOfTwoWaiters)
{
    const uintptr_t event = PlatformCreateEvent(0);
    std::atomic<int> woken{0};
    // Each waiter gives up after 300 ms, so the sum counts how many the single set woke.
    auto wait = [&] { woken += PlatformWaitEvent(event, 300); };
    std::thread a(wait), b(wait);
    PlatformSetEvent(event);
    a.join();
    b.join();
    EXPECT_EQ(woken, 1);
    PlatformCloseEvent(event);
}
