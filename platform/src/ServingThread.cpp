#include <velmora/ServingThread.h>

namespace platform {

void TServingThread::Start(std::function<void()> serve)
{
    Stop();
    std::lock_guard<std::mutex> guard(lock);
    stopping = false;
    thread = std::thread(std::move(serve));
}

void TServingThread::Stop()
{
    // Taken out under the lock: a stop may come from another thread (a delivery on the
    // user-interface thread) while the thread that started it is still storing the handle.
    std::thread ending;
    {
        std::lock_guard<std::mutex> guard(lock);
        ending = std::move(thread);
    }
    if (!ending.joinable())
        return;
    stopping = true;
    wakeup.Wake();
    ending.join();
    // The next start waits afresh.
    wakeup.Clear();
}

bool TServingThread::Running() const
{
    std::lock_guard<std::mutex> guard(lock);
    return thread.joinable();
}

}   // namespace platform
