#include "SIOThread.h"

#include <algorithm>
#include <atomic>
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

    void Run(platform::TPlatformThread& self)
    {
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
        uint32_t waiting = port.BytesWaiting();
        if (waiting == 0)
            return;
        std::vector<uint8_t> block(waiting);
        uint32_t received = port.ReadData(block.data(), waiting);
        // A burst larger than the receive buffer goes over in several hand-overs, in order.
        for (uint32_t offset = 0; offset < received; offset += static_cast<uint32_t>(receivedCount)) {
            receivedCount = static_cast<int>(std::min<uint32_t>(received - offset, ReceiveBufferSize));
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
