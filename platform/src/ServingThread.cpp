#include <velmora/ServingThread.h>

namespace platform {

void TServingThread::Start(std::function<void()> serve)
{
    Stop();
    stopping = false;
    thread = std::thread(std::move(serve));
}

void TServingThread::Stop()
{
    if (!thread.joinable())
        return;
    stopping = true;
    wakeup.Wake();
    thread.join();
    // The next start waits afresh.
    wakeup.Clear();
}

}   // namespace platform
