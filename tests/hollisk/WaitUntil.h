// Waiting for a condition with a deadline instead of sleeping a fixed time.
#pragma once
#include <chrono>
#include <thread>

// idle() runs between looks: it sleeps a little, or serves the window's events.
template <typename F, typename Idle>
bool WaitUntil(F condition, int ms, Idle idle)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        idle();
    }
    return true;
}

template <typename F>
bool WaitUntil(F condition, int ms)
{
    return WaitUntil(condition, ms, [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
}
