#include "Dispatcher.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <velmora/Thread.h>

namespace platform {
namespace {

// Stands in for the user-interface thread in a host without Qt: one thread, jobs in order.
// Detached on purpose and never ended: hand-overs may be posted until the process's last
// moment, and the exit ends it wherever it waits.
class TDefaultDispatcher : public IUiDispatcher {
public:
    // worker is declared last, so lock, ready, jobs and id are all constructed before Run starts
    // on the new thread.
    TDefaultDispatcher() : worker([this] { Run(); }) { worker.detach(); }

    void Post(std::function<void()> fn) override
    {
        std::lock_guard<std::mutex> guard(lock);
        jobs.push_back(std::move(fn));
        ready.notify_one();
    }
    // Until Run has stored its id, this gives false on every thread.
    bool IsUiThread() const override { return std::this_thread::get_id() == id.load(); }
    bool ShuttingDown() const override { return false; }

private:
    void Run()
    {
        NameThisThread("ui-standin");
        id = std::this_thread::get_id();
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> guard(lock);
                // The job runs after the lock is released, so a job may Post further jobs without
                // waiting on itself.
                ready.wait(guard, [this] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // The jobs posted by this file and by Thread.cpp catch their own exceptions.
            job();
        }
    }

    std::mutex lock;
    std::condition_variable ready;
    std::deque<std::function<void()>> jobs;
    std::atomic<std::thread::id> id;
    std::thread worker;
};

class TQtDispatcher : public IUiDispatcher {
public:
    // A queued invocation runs fn later in the event loop of the application's thread, never
    // inside this call.
    void Post(std::function<void()> fn) override
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (app)
            QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
        else
            fn();   // the application is gone: nobody else would ever run it
    }
    bool IsUiThread() const override
    {
        QCoreApplication* app = QCoreApplication::instance();
        return app && QThread::currentThread() == app->thread();
    }
    // Also true once the application object is gone, matching the inline fallback in Post.
    bool ShuttingDown() const override { return !QCoreApplication::instance() || QCoreApplication::closingDown(); }
};

// Atomic because installs and lookups may happen on different threads. The dispatcher is not owned
// here.
std::atomic<IUiDispatcher*> installed{nullptr};

IUiDispatcher& Dispatcher()
{
    if (IUiDispatcher* dispatcher = installed.load())
        return *dispatcher;
    // Made on first need and never deleted, matching the detached thread it runs.
    static TDefaultDispatcher* fallback = new TDefaultDispatcher;   // runs until the process ends
    return *fallback;
}

}   // namespace

void InstallUiDispatcher(IUiDispatcher* dispatcher)
{
    installed = dispatcher;
}

void InstallQtUiDispatcher()
{
    // Function-local static: made once, lives until the program ends, so installing again reuses
    // the same object.
    static TQtDispatcher qtDispatcher;
    installed = &qtDispatcher;
}

bool IsUiThread()
{
    return Dispatcher().IsUiThread();
}

bool ApplicationShuttingDown()
{
    return Dispatcher().ShuttingDown();
}

void PostToUiThread(std::function<void()> fn)
{
    Dispatcher().Post(std::move(fn));
}

// On the user-interface thread, fn runs directly, because posting and then waiting would wait on
// the very thread that has to run the job. Otherwise the exception from fn, if any, is rethrown by
// finished.get() in the caller.
void RunOnUiThreadAndWait(const std::function<void()>& fn)
{
    IUiDispatcher& dispatcher = Dispatcher();
    if (dispatcher.IsUiThread()) {
        fn();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // fn is captured by reference because this function does not return before the job has run.
    dispatcher.Post([&fn, done] {
        try {
            fn();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    finished.get();
}

// Polls done every 10 ms until it is true or timeoutMs has passed; with timeoutMs 100 that is
// about ten checks. done is checked before the deadline, so a zero timeout still checks once. On
// the Qt user-interface thread, non-input events are processed between checks, so hand-overs
// posted by a worker being waited on can still run.
bool WaitServingUiThread(const std::function<bool()>& done, int timeoutMs)
{
    constexpr auto LookEvery = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (QCoreApplication::instance() && IsUiThread())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(LookEvery);
    }
}

namespace detail {
IUiDispatcher& CurrentDispatcher()
{
    return Dispatcher();
}
}   // namespace detail

}   // namespace platform
