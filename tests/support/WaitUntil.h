// Waiting for a condition with a deadline instead of sleeping a fixed time.
#pragma once
#include <chrono>
#include <thread>

// idle() runs between looks: it sleeps a little, or serves a window's events.
template <typename TCondition, typename TIdle>
bool WaitUntil(TCondition condition, std::chrono::milliseconds deadline, TIdle idle)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        idle();
    }
    return true;
}

template <typename TCondition>
bool WaitUntil(TCondition condition, std::chrono::milliseconds deadline = std::chrono::seconds(15))
{
    return WaitUntil(condition, deadline, [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
}
