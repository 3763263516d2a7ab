#include "SIOThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

#include <velmora/Messages.h>
#include <velmora/Thread.h>
#include <velmora/UiThread.h>

namespace {

constexpr uint32_t DefaultBaud = 57600;
constexpr uint8_t DefaultDataBits = 8;
constexpr uint8_t OneStopBit = 0;
constexpr uint8_t NoParity = 0;
constexpr uint8_t PortInUseCode = 8;
constexpr const char* OpenFailedMessage = "Error opening comm port.";
// The radio and the logger both take a lone carriage return as "start listening".
constexpr uint8_t CarriageReturn = 13;
// A reply trickles in a few characters at a time: what arrives without a pause this long
// goes over in one hand-over, so the receiver is woken once per burst, not per character.
constexpr int QuietGapMs = 4;
// A long stream still goes over as it arrives, and plenty found waiting goes at once.
constexpr auto LongestHold = std::chrono::milliseconds(20);
constexpr size_t PlentyBytes = 256;

}   // namespace

struct TSIOThread::TImpl {
    TCommPort port;
    std::unique_ptr<platform::TPlatformThread> worker;
    TDataHandler handler;
    int sleepMs;
    std::string portInUseMessage;
    uint8_t receiveBuffer[ReceiveBufferSize] = {};
    int receivedCount = 0;
    std::atomic<bool> deviceLost{false};

    TImpl(TDataHandler dataHandler, int sleepPeriod, const std::string& inUseMessage)
        : handler(std::move(dataHandler)), sleepMs(sleepPeriod), portInUseMessage(inUseMessage)
    {
    }

    void StartWorker()
    {
        worker =
            std::make_unique<platform::TPlatformThread>([this](platform::TPlatformThread& self) { Run(self); }, true);
        worker->SetHighestPriority();
    }

    // Ended and joined by the owner's destructor; a lost device ends the loop early, and
    // opening the port again starts a fresh one.
    void Run(platform::TPlatformThread& self)
    {
        platform::NameThisThread("sio-reader");
        try {
            const int wake = self.WakeDescriptor();
            while (self.CheckPoint()) {
                PollOnce(self);
                // Bytes that arrive are read at once; the period is only the longest wait.
                port.WaitForInput(sleepMs, wake);
            }
        } catch (const ECommError&) {
            // The device failed or went away: the loop ends quietly; the owner closes the port
            // or opens it again.
            deviceLost = true;
        }
    }

    // Opens the port and sets the reader on it; a failed open raises.
    void OpenAndRead()
    {
        worker->Suspend();
        std::fill(std::begin(receiveBuffer), std::end(receiveBuffer), uint8_t{0});
        port.Open();
        deviceLost = false;
        if (worker->Finished())
            StartWorker();   // a failed link ended the last loop; a fresh one serves the new open
        while (worker->Suspended())
            worker->Resume();
    }

    void PollOnce(platform::TPlatformThread& self)
    {
        std::vector<uint8_t> block;
        try {
            Gather(block, self);
        } catch (const ECommError&) {
            HandOverAll(self, block);   // what came before the failure is still the radio's
            throw;
        }
        HandOverAll(self, block);
    }

    // Reads until the line has been quiet for the gap, the hold is over or plenty has come.
    // It looks again once per gap rather than at every character, so a burst costs a few wake-ups.
    void Gather(std::vector<uint8_t>& block, platform::TPlatformThread& self)
    {
        const auto holdEnds = std::chrono::steady_clock::now() + LongestHold;
        for (;;) {
            const uint32_t waiting = port.BytesWaiting();
            if (waiting == 0)
                return;
            const size_t held = block.size();
            block.resize(held + waiting);
            block.resize(held + port.ReadData(block.data() + held, waiting));
            if (block.size() >= PlentyBytes || std::chrono::steady_clock::now() >= holdEnds)
                return;
            self.Sleep(QuietGapMs);
        }
    }

    // A block larger than the receive buffer goes over in several hand-overs, in order.
    void HandOverAll(platform::TPlatformThread& self, const std::vector<uint8_t>& block)
    {
        for (size_t offset = 0; offset < block.size(); offset += static_cast<size_t>(receivedCount)) {
            receivedCount = static_cast<int>(std::min<size_t>(block.size() - offset, ReceiveBufferSize));
            std::memcpy(receiveBuffer, block.data() + offset, static_cast<size_t>(receivedCount));
            if (!self.Synchronize([this, &self] { HandOver(self); }))
                return;   // the port is being closed: what is left would be flushed anyway
        }
    }

    void HandOver(platform::TPlatformThread& self)
    {
        if (!platform::ApplicationShuttingDown() && !self.Terminated() && handler)
            handler(receiveBuffer, receivedCount);
    }

    // Port changes happen with the worker parked; an open port is opened again afterwards.
    template <class TChange> void Reconfigure(TSIOThread& owner, TChange change)
    {
        bool wasOpen = port.IsOpen();
        owner.ClosePort();
        change();
        if (wasOpen)
            owner.OpenPort();
    }
};

TSIOThread::TSIOThread(const std::string& portName, TDataHandler handler, int sleepMs,
                       const std::string& portInUseMessage)
    : impl(std::make_unique<TImpl>(std::move(handler), sleepMs, portInUseMessage))
{
    impl->StartWorker();
    impl->port.Configure(portName, DefaultBaud, DefaultDataBits, OneStopBit, NoParity, false, false);
}

TSIOThread::~TSIOThread()
{
    // The worker stops first, so it never polls a port that is being closed.
    impl->worker.reset();
    try {
        impl->port.Close();
    } catch (const ECommError&) {
        // Nobody is left to tell.
    }
}

bool TSIOThread::OpenPort()
{
    try {
        impl->OpenAndRead();
    } catch (const ECommError& error) {
        platform::ShowMessage(error.Code == PortInUseCode ? impl->portInUseMessage : OpenFailedMessage);
        return false;
    }
    impl->port.WriteData(&CarriageReturn, 1);
    return true;
}

bool TSIOThread::DeviceLost() const
{
    return impl->deviceLost;
}

bool TSIOThread::ReopenLostPort()
{
    impl->worker->WaitFor();   // the ended loop no longer touches the port
    try {
        impl->port.Close();   // a device that went away is only let go of
        impl->OpenAndRead();
        impl->port.WriteData(&CarriageReturn, 1);
    } catch (const ECommError&) {
        // Still gone; or open, and what failed after the open the reader finds out.
        return impl->port.IsOpen();
    }
    return true;
}

void TSIOThread::ClosePort()
{
    impl->worker->Suspend();
    impl->port.Close();
}

void TSIOThread::ConfigurePort(const std::string& portName, uint32_t baud, uint8_t dataBits, uint8_t stopBitsCode,
                               uint8_t parityCode, bool rtsOn, bool dtrOn)
{
    impl->Reconfigure(*this,
                      [&] { impl->port.Configure(portName, baud, dataBits, stopBitsCode, parityCode, rtsOn, dtrOn); });
}

void TSIOThread::SetPortBaud(uint32_t baud)
{
    impl->Reconfigure(*this, [&] { impl->port.SetBaud(baud); });
}

bool TSIOThread::WriteBytes(const void* bytes, uint32_t count)
{
    if (impl->worker->Suspended())
        return false;
    impl->port.WriteData(bytes, count);
    return true;
}

bool TSIOThread::IsPortOpen() const
{
    return impl->port.IsOpen();
}

TCommPort& TSIOThread::Port()
{
    return impl->port;
}
