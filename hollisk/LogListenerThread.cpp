/*
 * A thread sleeps on the record event, and each time the event is set it runs addRows on the
 * user-interface thread. The destructor flags termination first and then sets the event, so the
 * endless wait returns and Run ends.
 */
#include "LogListenerThread.h"

#include <velmora/Events.h>

TLogListenerThread::TLogListenerThread(uintptr_t recordEvent, std::function<void()> addRows)
    : recordEvent(recordEvent),
      addRows(std::move(addRows)),
      thread([this](platform::TPlatformThread& self) { Run(self); }, false)
{
}

TLogListenerThread::~TLogListenerThread()
{
    thread.Terminate();
    PlatformSetEvent(recordEvent);
    thread.WaitFor();
}

void TLogListenerThread::Run(platform::TPlatformThread& self)
{
    while (self.CheckPoint()) {
        // Only a set event wakes this wait, which is why the destructor sets the event after
        // Terminate.
        PlatformWaitEvent(recordEvent, -1);
        if (self.Terminated())
            return;
        self.Synchronize(addRows);
    }
}
