#include "CwPacer.h"

#include <chrono>

#include <velmora/Thread.h>

namespace tarnwick {

TCwPacer::TCwPacer(std::function<void()> askFunction, std::function<int()> nextQuestionFunction)
    : ask(std::move(askFunction)), nextQuestionMs(std::move(nextQuestionFunction)), worker([this] { Run(); })
{
}

TCwPacer::~TCwPacer()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void TCwPacer::Wake()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        woken = true;
    }
    changed.notify_all();
}

// Ended and joined by the pacer's destructor, which the radio object runs first thing.
void TCwPacer::Run()
{
    platform::NameThisThread("tw-cw-pacer");
    auto wokenOrStopping = [this] { return woken || stopping; };
    for (;;) {
        // Asked outside the pacer's lock: the answer takes the radio's message lock.
        const int waitMs = nextQuestionMs();
        std::unique_lock<std::mutex> guard(lock);
        if (stopping)
            return;
        if (waitMs != 0) {
            if (waitMs < 0)
                changed.wait(guard, wokenOrStopping);
            else
                changed.wait_for(guard, std::chrono::milliseconds(waitMs), wokenOrStopping);
            woken = false;
            continue;
        }
        woken = false;
        guard.unlock();
        ask();
        guard.lock();
        changed.wait_for(guard, std::chrono::milliseconds(QuestionPeriodMs), [this] { return stopping; });
    }
}

}   // namespace tarnwick
