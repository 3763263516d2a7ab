// Running work on the user-interface thread.
// A Qt program installs the Qt dispatcher at start; without one, a single internal
// thread stands in, so a host without Qt (a test, a plain C program) still works.
#pragma once
#include <functional>

namespace platform {

class IUiDispatcher {
public:
    virtual ~IUiDispatcher() = default;
    // Queue fn to run on the user-interface thread; never runs it inline.
    virtual void Post(std::function<void()> fn) = 0;
    virtual bool IsUiThread() const = 0;
    virtual bool ShuttingDown() const = 0;
};

// nullptr puts the internal stand-in thread back.
void InstallUiDispatcher(IUiDispatcher* dispatcher);
// Installs the dispatcher that posts to the running QApplication.
void InstallQtUiDispatcher();

bool IsUiThread();
// True once the application is closing down: hand-overs are no longer useful.
bool ApplicationShuttingDown();

// Queues fn to run on the user-interface thread and returns at once, whichever thread asks.
void PostToUiThread(std::function<void()> fn);

// Runs fn on the user-interface thread and waits for it; on that thread it runs at once.
void RunOnUiThreadAndWait(const std::function<void()>& fn);

// Waits until done() holds or timeoutMs have passed; true when it held. Called on the
// user-interface thread of a Qt program it keeps serving hand-overs and window events
// (not the operator's input) meanwhile, so a driver's reader can deliver what it heard.
bool WaitServingUiThread(const std::function<bool()>& done, int timeoutMs);

}   // namespace platform
