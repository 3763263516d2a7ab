/*
 * Tests TPlatformThread, whose body loops on CheckPoint, where Suspend parks the worker and
 * Terminate ends it. Synchronize hands a callable to the UI thread and waits for it. The tests
 * check that a thread created suspended runs only after Resume and that suspensions nest. They
 * check that Terminate ends a sleeping or parked worker and that hand-overs run one at a time on
 * the UI thread and pass exceptions back. They also check that suspending from the UI thread, or
 * from inside a hand-over, does not hang.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <velmora/Thread.h>
#include <velmora/UiThread.h>

#include "WaitUntil.h"

using namespace platform;

namespace {
// Each round passes CheckPoint before counting, so rounds stays fixed while the worker is parked
// or after it is told to end. The 1 ms Sleep keeps the loop from spinning.
TPlatformThread::TBody Counting(std::atomic<int>& rounds)
{
    return [&rounds](TPlatformThread& self) {
        while (self.CheckPoint()) {
            ++rounds;
            self.Sleep(1);
        }
    };
}
}   // namespace

TEST(Thread, CreatedSuspendedRunsOnlyAfterResume)
{
    std::atomic<int> rounds{0};
    TPlatformThread thread(Counting(rounds), true);
    // A worker that was not suspended would have counted rounds in these 20 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(rounds, 0);
    EXPECT_TRUE(thread.Suspended());
    thread.Resume();
    EXPECT_TRUE(WaitUntil([&] { return rounds > 3; }));
}

TEST(Thread, SuspendParksTheWorkerAndSuspensionsNest)
{
    std::atomic<int> rounds{0};
    TPlatformThread thread(Counting(rounds), false);
    // At least one round must run first, so Suspend stops a worker that is already running.
    ASSERT_TRUE(WaitUntil([&] { return rounds > 0; }));
    thread.Suspend();
    thread.Suspend();
    const int parkedAt = rounds;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(rounds, parkedAt) << "Suspend returns only once the worker has parked";
    thread.Resume();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(rounds, parkedAt) << "one Resume undoes one Suspend";
    thread.Resume();
    EXPECT_TRUE(WaitUntil([&] { return rounds > parkedAt; }));
}

TEST(Thread, TerminateEndsASuspendedOrSleepingWorker)
{
    std::atomic<int> rounds{0};
    TPlatformThread sleeper(
        [&](TPlatformThread& self) {
            while (self.CheckPoint())
                self.Sleep(60000);
        },
        false);
    TPlatformThread parked(Counting(rounds), true);
    // The sleeper is inside a 60 s Sleep and the parked worker never ran. Both finishing, with
    // zero rounds, shows Terminate ends both waits without CheckPoint letting a round through.
    sleeper.Terminate();
    parked.Terminate();
    sleeper.WaitFor();
    parked.WaitFor();
    EXPECT_TRUE(sleeper.Finished());
    EXPECT_TRUE(parked.Finished());
    EXPECT_EQ(rounds, 0);
}

TEST(Thread, HandOversFromSeveralThreadsRunOneAtATimeOnTheUiThread)
{
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> done{0};
    std::atomic<int> offUiThread{0};
    std::vector<std::unique_ptr<TPlatformThread>> workers;
    for (int i = 0; i < 4; ++i)
        workers.push_back(std::make_unique<TPlatformThread>(
            [&](TPlatformThread& self) {
                for (int k = 0; k < 50 && self.CheckPoint(); ++k)
                    self.Synchronize([&] {
                        // inside counts hand-overs running at the same moment; any value above 1
                        // is an overlap.
                        if (++inside > 1)
                            ++overlaps;
                        if (!IsUiThread())
                            ++offUiThread;
                        --inside;
                        ++done;
                    });
            },
            false));
    for (auto& worker : workers)
        worker->WaitFor();
    // 4 workers times 50 hand-overs gives 200 when every one has completed.
    EXPECT_EQ(done, 200);
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(offUiThread, 0);
}

TEST(Thread, UiThreadCanSuspendAWorkerThatWaitsForIt)
{
    // The worker hands over as fast as it can; the user-interface thread suspends and
    // resumes it many times. A queued hand-over is cancelled, so neither waits for the other.
    std::atomic<int> handed{0};
    TPlatformThread worker(
        [&](TPlatformThread& self) {
            while (self.CheckPoint())
                self.Synchronize([&] { ++handed; });
        },
        false);
    std::atomic<bool> finished{false};
    // Runs 200 suspend and resume pairs and a final Suspend on the UI thread, returning only after
    // all of them finish.
    RunOnUiThreadAndWait([&] {
        for (int i = 0; i < 200; ++i) {
            worker.Suspend();
            worker.Resume();
        }
        worker.Suspend();
        finished = true;
    });
    EXPECT_TRUE(finished);
    // After the final Suspend, no further hand-over runs, so the count is unchanged 20 ms later.
    const int parkedAt = handed;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(handed, parkedAt);
    worker.Terminate();
    worker.WaitFor();
}

TEST(Thread, SuspendFromInsideTheWorkersOwnHandOverDoesNotHang)
{
    // A data handler that opens a modal box lets the operator close the port from inside it.
    std::atomic<bool> suspendedInside{false};
    std::atomic<int> rounds{0};
    std::unique_ptr<TPlatformThread> worker;
    worker = std::make_unique<TPlatformThread>(
        [&](TPlatformThread& self) {
            while (self.CheckPoint()) {
                ++rounds;
                self.Synchronize([&] {
                    worker->Suspend();
                    suspendedInside = true;
                });
            }
        },
        true);
    // The worker was created suspended and is resumed only now, so the pointer is assigned before
    // the body uses it.
    worker->Resume();
    ASSERT_TRUE(WaitUntil([&] { return suspendedInside.load(); }));
    const int parkedAt = rounds;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // rounds grows before each hand-over, so an unchanged count shows the worker stopped at its
    // next CheckPoint.
    EXPECT_EQ(rounds, parkedAt);
    EXPECT_TRUE(worker->Suspended());
    worker->Terminate();
    worker->WaitFor();
}

TEST(Thread, FailureInAHandOverReachesTheWorker)
{
    std::atomic<bool> caught{false};
    TPlatformThread worker(
        [&](TPlatformThread& self) {
            try {
                // The exception thrown on the UI thread is rethrown by Synchronize in the worker,
                // where it is caught.
                self.Synchronize([] { throw std::runtime_error("device lost"); });
            } catch (const std::runtime_error&) {
                caught = true;
            }
        },
        false);
    worker.WaitFor();
    EXPECT_TRUE(caught);
}

TEST(Thread, RunOnUiThreadFromTheUiThreadRunsAtOnce)
{
    int depth = 0;
    RunOnUiThreadAndWait([&] {
        EXPECT_TRUE(IsUiThread());
        // Called from the UI thread, the inner callable runs at once, so depth is set before the
        // outer call returns.
        RunOnUiThreadAndWait([&] { depth = 2; });
    });
    EXPECT_EQ(depth, 2);
    // The test body itself runs on a thread other than the UI thread.
    EXPECT_FALSE(IsUiThread());
}
