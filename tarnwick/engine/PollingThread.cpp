#include "PollingThread.h"

namespace tarnwick {

TPollingThread::TPollingThread(int periodSeconds, std::function<void()> cycleFunction, bool createSuspended)
    : periodMs(periodSeconds * 1000),
      cycle(std::move(cycleFunction)),
      thread([this](platform::TPlatformThread& self) { Run(self); }, createSuspended)
{
}

// Ended and joined by the radio closing its link (disconnect, or the radio object going).
void TPollingThread::Run(platform::TPlatformThread& self)
{
    platform::NameThisThread("tw-poll");
    while (self.CheckPoint()) {
        cycle();
        self.Sleep(periodMs);
    }
}

TDisplayManagerThread::TDisplayManagerThread(int periodSeconds, std::function<void()> tickFunction)
    : periodMs(periodSeconds * 1000),
      tick(std::move(tickFunction)),
      thread([this](platform::TPlatformThread& self) { Run(self); }, false)
{
}

// Ended and joined by the library when its last radio is disconnected, or when the library
// itself goes at the end of the process.
void TDisplayManagerThread::Run(platform::TPlatformThread& self)
{
    platform::NameThisThread("tw-display");
    while (self.CheckPoint()) {
        self.Sleep(periodMs);
        if (!self.CheckPoint())
            break;
        self.Synchronize(tick);
    }
}

}   // namespace tarnwick
