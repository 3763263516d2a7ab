// The listener wakes for records and can always be stopped, even while it waits.
#include <gtest/gtest.h>

#include <atomic>

#include <velmora/Events.h>
#include <velmora/UiThread.h>

#include "LogListenerThread.h"
#include "WaitUntil.h"

namespace {

// The callback adds 1 on the user interface thread and 100 anywhere else, so reaching exactly 1
// and then 2 proves each wake-up ran once, and on that thread.
TEST(LogListenerThread, AddsRowsOnTheUserInterfaceThreadForEachWakeUp)
{
    const uintptr_t event = PlatformCreateEvent(0);
    std::atomic<int> calls{0};
    {
        TLogListenerThread listener(event, [&] { calls += platform::IsUiThread() ? 1 : 100; });
        PlatformSetEvent(event);
        EXPECT_TRUE(WaitUntil([&] { return calls == 1; }, 5000));
        PlatformSetEvent(event);
        EXPECT_TRUE(WaitUntil([&] { return calls == 2; }, 5000));
    }
    // Leaving the block destroys the listener; the count must still be 2 after that.
    EXPECT_EQ(calls, 2) << "the wake-up that stops it adds no row";
    PlatformCloseEvent(event);
}

TEST(LogListenerThread, StopsWhileWaiting)
{
    const uintptr_t event = PlatformCreateEvent(0);
    std::atomic<int> calls{0};
    // The event is never set, so each of the twenty listeners is stopped while it is still
    // waiting, and no callback may run.
    for (int i = 0; i < 20; ++i)
        TLogListenerThread listener(event, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "stopping is not a record";
    PlatformCloseEvent(event);
}

} // namespace
