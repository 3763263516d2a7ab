/*
 * Keeps the installed window implementation in an atomic pointer and hands it out, directly to
 * code already on the user-interface thread, or to an action run there.
 */
#include "DriverWindows.h"

#include <atomic>
#include <cassert>

#include <velmora/UiThread.h>

namespace tarnwick {

namespace {
std::atomic<IDriverWindows*> installedWindows{nullptr};
}

void InstallDriverWindows(IDriverWindows* windows)
{
    installedWindows = windows;
}

IDriverWindows* DriverWindows()
{
    return installedWindows.load();
}

IDriverWindows* WindowsOnUiThread()
{
    IDriverWindows* windows = DriverWindows();
    // No windows installed passes on any thread; otherwise the caller must already be on the
    // user-interface thread.
    assert(!windows || platform::IsUiThread());
    return windows;
}

void WithWindows(const std::function<void(IDriverWindows&)>& action)
{
    IDriverWindows* windows = DriverWindows();
    // With no windows installed, the action is dropped without running.
    if (!windows)
        return;
    platform::RunOnUiThreadAndWait([&] { action(*windows); });
}

}   // namespace tarnwick
