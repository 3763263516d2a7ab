// The listener acts once per wake-up on the user-interface thread and can always be
// stopped, even while it waits; once stopped it never acts again.
#include <gtest/gtest.h>

#include <atomic>

#include <velmora/Events.h>
#include <velmora/UiThread.h>

#include "ListenerThread.h"
#include "WaitUntil.h"

using namespace std::chrono_literals;

namespace {

TEST(ListenerThread, ActsOnTheUserInterfaceThreadForEachWakeUp)
{
    const uintptr_t event = PlatformCreateEvent(0);
    std::atomic<int> calls{0};
    {
        // The callback adds 1 on the user-interface thread and 100 elsewhere, so reaching exactly
        // 1 and then 2 shows each wake-up acted once, there.
        TListenerThread listener("test-listener", event, [&] { calls += platform::IsUiThread() ? 1 : 100; });
        PlatformSetEvent(event);
        EXPECT_TRUE(WaitUntil([&] { return calls == 1; }, 5000ms));
        PlatformSetEvent(event);
        EXPECT_TRUE(WaitUntil([&] { return calls == 2; }, 5000ms));
    }
    EXPECT_EQ(calls, 2) << "the wake-up that stops it is no action";
    PlatformCloseEvent(event);
}

TEST(ListenerThread, StopsWhileWaiting)
{
    const uintptr_t event = PlatformCreateEvent(0);
    std::atomic<int> calls{0};
    // Twenty listeners are each made and destroyed at once while the event is never set; the
    // destructor must stop the waiting thread without any action.
    for (int i = 0; i < 20; ++i)
        TListenerThread listener("test-listener", event, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "stopping is not an action";
    PlatformCloseEvent(event);
}

TEST(ListenerThread, StoppedByItsOwnerNeverActsAgain)
{
    const uintptr_t event = PlatformCreateEvent(0);
    std::atomic<int> calls{0};
    TListenerThread listener("test-listener", event, [&] { ++calls; });
    PlatformSetEvent(event);
    ASSERT_TRUE(WaitUntil([&] { return calls == 1; }, 5000ms));
    listener.Stop();
    // A second Stop must do no harm.
    listener.Stop();
    PlatformSetEvent(event);
    // A zero-time wait returning 1 shows the set event is still pending, not taken by the stopped
    // listener.
    EXPECT_EQ(PlatformWaitEvent(event, 0), 1) << "the event is left for no one";
    EXPECT_EQ(calls, 1);
    PlatformCloseEvent(event);
}

}   // namespace
