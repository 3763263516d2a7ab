#include "ListenerThread.h"

#include <velmora/Events.h>

TListenerThread::TListenerThread(const char* name, uintptr_t event, std::function<void()> action)
    : name(name),
      event(event),
      action(std::move(action)),
      thread([this](platform::TPlatformThread& self) { Run(self); }, false)
{
}

TListenerThread::~TListenerThread()
{
    Stop();
}

void TListenerThread::Stop()
{
    if (thread.Finished())
        return;
    thread.Terminate();
    PlatformSetEvent(event);
    thread.WaitFor();
    // A thread stopped before it first waited leaves this wake-up set: taken back here, it
    // cannot make the next listener on the same event act.
    PlatformWaitEvent(event, 0);
}

void TListenerThread::Run(platform::TPlatformThread& self)
{
    platform::NameThisThread(name);
    while (self.CheckPoint()) {
        PlatformWaitEvent(event, -1);
        if (self.Terminated())
            return;
        self.Synchronize(action);
    }
}
