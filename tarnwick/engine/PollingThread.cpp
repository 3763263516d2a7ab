#include "PollingThread.h"

namespace tarnwick {

TPollingThread::TPollingThread(int periodSeconds, std::function<void()> cycleFunction, bool createSuspended)
    : periodMs(periodSeconds * 1000),
      cycle(std::move(cycleFunction)),
      thread([this](platform::TPlatformThread& self) { Run(self); }, createSuspended)
{
}

void TPollingThread::Run(platform::TPlatformThread& self)
{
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

void TDisplayManagerThread::Run(platform::TPlatformThread& self)
{
    while (self.CheckPoint()) {
        self.Sleep(periodMs);
        if (!self.CheckPoint())
            break;
        self.Synchronize(tick);
    }
}

}   // namespace tarnwick
