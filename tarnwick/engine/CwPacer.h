// Asks the radio how full its keyer buffer is while CW is in flight, and only then, so
// the next piece of text reaches the radio before its buffer runs dry.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tarnwick {

class TCwPacer {
public:
    // How often the buffer is asked about while text is in flight.
    static constexpr int QuestionPeriodMs = 100;

    // ask: sends one buffer question. nextQuestionMs: 0 when a question is due now, the
    // milliseconds until one is (a pause between repetitions), or -1 while nothing is in flight.
    TCwPacer(std::function<void()> ask, std::function<int()> nextQuestionMs);
    ~TCwPacer();
    TCwPacer(const TCwPacer&) = delete;
    TCwPacer& operator=(const TCwPacer&) = delete;

    // Something was queued or armed: ask soon.
    void Wake();

private:
    void Run();

    std::function<void()> ask;
    std::function<int()> nextQuestionMs;
    std::mutex lock;
    std::condition_variable changed;
    bool woken = false;
    bool stopping = false;
    std::thread worker;
};

}   // namespace tarnwick
