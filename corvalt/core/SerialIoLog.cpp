/*
 * Owns at most one serial thread for the log port. Start tears down the old thread, turns the
 * dialog's texts into codes and numbers, stores the texts for the next run, then configures the
 * port and opens it. Exists means a thread is held. Running means its port is open.
 */
#include "SerialIoLog.h"

#include <LineSettingTexts.h>
#include <SIOThread.h>

#include "RestartSettings.h"
#include "TextFields.h"

namespace {

constexpr int ReaderSleepMs = 100;
constexpr const char* PortInUseMessage = "Error opening comm port. Port already in use - me?";

}   // namespace

TSerialIoLog::TSerialIoLog() = default;
TSerialIoLog::~TSerialIoLog() = default;

bool TSerialIoLog::Start(TRestartSettings& settings, const std::string& port, const std::string& baud,
                         const std::string& dataBits, const std::string& stopBits, const std::string& parity)
{
    // The old port is closed first, so starting again on the same port does not find it busy.
    Stop();
    StopBitsCode = StopBitsCodeOf(stopBits);
    settings.SioLogStopBits = stopBits;
    ParityCode = ParityCodeOf(parity);
    // Parity is cut to 4 characters and data bits to 1, the capacities of the SIOLOG rows in the
    // restart table.
    settings.SioLogParity = CutText(parity, 4);
    Baud = static_cast<uint32_t>(DecimalValue(baud));
    settings.SioLogBaudRate = baud;
    DataBits = static_cast<uint8_t>(DecimalValue(dataBits));
    settings.SioLogDataBits = CutText(dataBits, 1);
    thread = std::make_unique<TSIOThread>(
        port, [](const uint8_t*, int) {}, ReaderSleepMs, PortInUseMessage);
    thread->ConfigurePort(port, Baud, DataBits, StopBitsCode, ParityCode, false, false);
    // On failure the thread is kept, so Exists is true while Running is false.
    return thread->OpenPort();
}

void TSerialIoLog::Stop()
{
    if (!thread)
        return;
    if (thread->IsPortOpen())
        thread->ClosePort();
    thread.reset();
}

bool TSerialIoLog::Exists() const
{
    return thread != nullptr;
}

bool TSerialIoLog::Running() const
{
    return thread && thread->IsPortOpen();
}

void TSerialIoLog::Send(const std::string& bytes)
{
    if (Running())
        thread->WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}
