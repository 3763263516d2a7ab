// The platform inside a Qt program: hand-overs reach the application's own thread,
// and a second start finds the first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

#include <velmora/SingleInstance.h>
#include <velmora/Thread.h>
#include <velmora/UiThread.h>

#include "TempFolder.h"

using namespace platform;

namespace {
// Checks the condition and runs the Qt event loop for up to 5 ms between checks, so hand-overs to
// the application thread are delivered while the test waits. It returns false once more than ms
// milliseconds pass without the condition holding.
template <typename F> bool ServeUntil(F condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class QtHost : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // These are static because QApplication needs argc and argv to stay valid for its whole
        // lifetime. The application is made once for the suite and never deleted.
        static int argc = 1;
        static char name[] = "platform_gui_tests";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        // Hand-overs are routed to this Qt application's thread, which the tests check with
        // IsUiThread.
        InstallQtUiDispatcher();
    }
    static QApplication* app;
};
QApplication* QtHost::app = nullptr;
}   // namespace

TEST_F(QtHost, WorkerHandOversRunOnTheApplicationThread)
{
    std::atomic<int> onUi{0};
    TPlatformThread worker(
        [&](TPlatformThread& self) {
            for (int i = 0; i < 10 && self.CheckPoint(); ++i)
                self.Synchronize([&] {
                    if (IsUiThread())
                        ++onUi;
                });
        },
        false);
    // The worker's ten hand-overs are served here by processing events, and each must run on the
    // application thread.
    EXPECT_TRUE(ServeUntil([&] { return worker.Finished(); }));
    EXPECT_EQ(onUi, 10);
}

TEST_F(QtHost, SuspendFromTheApplicationThreadNeverWaitsForAQueuedHandOver)
{
    std::atomic<int> handed{0};
    TPlatformThread worker(
        [&](TPlatformThread& self) {
            while (self.CheckPoint())
                self.Synchronize([&] { ++handed; });
        },
        false);
    for (int i = 0; i < 100; ++i) {
        // Before each suspend and resume pair, waits up to 200 ms for at least one more hand-over,
        // so the worker may have another queued when Suspend runs on the application thread.
        ServeUntil([&] { return handed > i; }, 200);
        worker.Suspend();
        worker.Resume();
    }
    // Terminate then WaitFor ends the endless CheckPoint loop; the count only has to be positive.
    worker.Terminate();
    worker.WaitFor();
    EXPECT_GT(handed, 0);
}

TEST_F(QtHost, WaitingOnTheApplicationThreadStillServesHandOvers)
{
    std::atomic<bool> delivered{false};
    TPlatformThread reader([&](TPlatformThread& self) { self.Synchronize([&] { delivered = true; }); }, false);
    // Hand-overs are served while waiting, so the reader's Synchronize can complete on this very
    // thread.
    EXPECT_TRUE(WaitServingUiThread([&] { return delivered.load(); }, 10000));
    EXPECT_FALSE(WaitServingUiThread([] { return false; }, 50));   // a condition never met ends at the deadline
    reader.WaitFor();
}

TEST_F(QtHost, SecondStartRaisesTheFirst)
{
    TTempFolder runtime;
    // The single-instance files go into a fresh folder, so other runs do not see this instance.
    setenv("XDG_RUNTIME_DIR", runtime.Path.c_str(), 1);
    TSingleInstance first("PlatformTest");
    ASSERT_TRUE(first.IsFirst());
    int raised = 0;
    first.ListenForRaise([&] { ++raised; });

    TSingleInstance second("PlatformTest");
    EXPECT_FALSE(second.IsFirst());
    std::atomic<bool> answered{false};
    // RaiseFirst runs on another thread so this one stays free to process events, through which
    // the first instance's callback runs.
    std::thread starter([&] { answered = second.RaiseFirst(); });
    EXPECT_TRUE(ServeUntil([&] { return raised == 1; }));
    starter.join();
    EXPECT_TRUE(answered);
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(QtHost, RuntimeFolderIsPrivateWithoutXdg)
{
    TTempFolder home;
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    // With XDG_RUNTIME_DIR unset, the folder is expected under HOME and made with mode 0700.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("HOME", home.Path.c_str(), 1);
    const std::string folder = TSingleInstance::RuntimeFolder();
    EXPECT_EQ(folder.rfind(home.Path, 0), 0u);
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    setenv("HOME", savedHome.c_str(), 1);
}
