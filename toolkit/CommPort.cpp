/*
 * Wraps a platform serial handle in TCommPort, with all state kept in TImpl. Line settings live in
 * the working state and may be changed before Open; Open reads the device's state twice, once as
 * found to put back on Close and once as the base for working, overlays the six chosen settings,
 * then applies the state, buffer sizes and timeouts and flushes. After Open each setter applies
 * its change at once and takes the stored value back if the device refuses it. Failures are raised
 * as ECommError carrying a TCommErrorCode and the system's error number.
 */
#include "CommPort.h"

#include <cstring>
#include <string_view>

#include <velmora/SerialDevice.h>

#include "TextHelpers.h"

namespace {

// Windows opened "\\.\" plus the name in a 13-character path: names keep 9 characters.
constexpr size_t PortNameLength = 9;
// Fixed driver queue sizes, requested on every Open.
constexpr uint32_t ReceiveBufferBytes = 32768;
constexpr uint32_t SendBufferBytes = 9216;
constexpr platform::TSerialTimeouts PortTimeouts{15, 1, 250, 1, 250};

// One control-line code and the RTS and DTR levels it selects.
struct TControlLines {
    std::string_view code;
    bool rtsOn;
    bool dtrOn;
};
constexpr TControlLines ControlLineCodes[] = {
    {"PRPD", false, false},
    {"PRND", false, true},
    {"NRND", true, true},
    {"NRPD", true, false},
};

// These values reach callers through ECommError::Code, so renumbering changes what callers see.
enum TCommErrorCode : uint8_t {
    BaudNotApplied = 1,
    StopBitsNotApplied = 3,
    ParityNotApplied = 4,
    DataBitsNotApplied = 5,
    NameChangeWhileOpen = 6,
    PortNotOpen = 7,
    OpenFailed = 8,
    WriteFailed = 9,
    ReadFailed = 10,
    CloseFailed = 11,
    StateNotRead = 14,
    StateNotApplied = 15,
    BufferSizesNotSet = 16,
    TimeoutsNotSet = 17,
    QueueNotQueried = 18,
};

// Codes raised without a failed system call (PortNotOpen, NameChangeWhileOpen) pass 0 as osError.
[[noreturn]] void Raise(uint8_t code, int osError)
{
    throw ECommError(code, static_cast<uint32_t>(osError));
}

}   // namespace

// found is the device's state at Open, kept untouched for Close to restore; working holds the
// requested settings, applied while open.
struct TCommPort::TImpl {
    platform::TSerialDeviceState found;
    bool open = false;
    platform::TSerialHandle handle = nullptr;
    std::string portName;
    platform::TSerialTimeouts timeouts;
    platform::TSerialDeviceState working;

    void RequireOpen() const
    {
        if (!open)
            Raise(PortNotOpen, 0);
    }

    // Releases the device after a failed step of Open and raises that step's code.
    [[noreturn]] void AbandonOpen(uint8_t code, int osError)
    {
        // open is still false here, so a later Open starts again from the beginning.
        platform::CloseSerialDevice(handle);
        handle = nullptr;
        Raise(code, osError);
    }

    // Stores one line setting and, on an open port, applies it; a refused value is undone.
    template <class T> void ChangeSetting(T platform::TSerialDeviceState::*field, T value, uint8_t code)
    {
        // On a closed port the value is only stored and is first applied at Open; on an open port
        // a refusal, say of SetBaud(57600), puts the old baud back before raising.
        T previous = working.*field;
        working.*field = value;
        if (!open)
            return;
        if (int error = platform::ApplySerialState(handle, working)) {
            working.*field = previous;
            Raise(code, error);
        }
    }
};

TCommPort::TCommPort() : impl(std::make_unique<TImpl>()) { }

TCommPort::~TCommPort()
{
    try {
        Close();
    } catch (const ECommError&) {
        // The device is released whatever Close reports, and nobody is left to tell.
    }
}

void TCommPort::Open()
{
    TImpl& port = *impl;
    // Opening an open port does nothing; settings are not reapplied.
    if (port.open)
        return;
    // Kept aside because reading the device state into working overwrites the caller's choices.
    const platform::TSerialDeviceState chosen = port.working;
    // "COM123456789" opens as "COM123456".
    const std::string deviceName = port.portName.substr(0, PortNameLength);
    if (int error = platform::OpenSerialDevice(deviceName, port.handle))
        Raise(OpenFailed, error);

    if (int error = platform::ReadSerialState(port.handle, port.found))
        port.AbandonOpen(StateNotRead, error);
    if (int error = platform::ReadSerialState(port.handle, port.working))
        port.AbandonOpen(StateNotRead, error);
    // Only these six fields come from the caller; every other field keeps what the device
    // reported.
    port.working.baud = chosen.baud;
    port.working.dataBits = chosen.dataBits;
    port.working.stopBits = chosen.stopBits;
    port.working.parity = chosen.parity;
    port.working.rtsControl = chosen.rtsControl;
    port.working.dtrControl = chosen.dtrControl;
    if (int error = platform::ApplySerialState(port.handle, port.working))
        port.AbandonOpen(StateNotApplied, error);
    if (int error = platform::SetSerialBufferSizes(port.handle, ReceiveBufferBytes, SendBufferBytes))
        port.AbandonOpen(BufferSizesNotSet, error);
    port.timeouts = PortTimeouts;
    if (int error = platform::SetSerialTimeouts(port.handle, port.timeouts))
        port.AbandonOpen(TimeoutsNotSet, error);
    // Drops whatever was queued before the port was ready.
    platform::FlushSerialDevice(port.handle);
    // Set last, so a failure at any earlier step leaves the port closed.
    port.open = true;
}

void TCommPort::Close()
{
    TImpl& port = *impl;
    if (!port.open)
        return;
    platform::FlushSerialDevice(port.handle);
    // A failed restore still closes the handle and marks the port closed before deciding whether
    // to raise.
    int restoreError = platform::RestoreSerialState(port.handle, port.found);
    if (restoreError) {
        platform::CloseSerialDevice(port.handle);
        port.handle = nullptr;
        port.open = false;
        // A device that went away has no state to put back: closing it is all there is to do.
        if (restoreError != platform::SerialDeviceLost)
            Raise(StateNotApplied, restoreError);
        return;
    }
    // The system releases the descriptor even when close reports an error: the port is closed.
    int closeError = platform::CloseSerialDevice(port.handle);
    port.handle = nullptr;
    port.open = false;
    if (closeError)
        Raise(CloseFailed, closeError);
}

bool TCommPort::IsOpen() const
{
    return impl->open;
}

void TCommPort::SetPortName(const std::string& name)
{
    // The handle was opened under the old name, so renaming waits for Close.
    if (impl->open)
        Raise(NameChangeWhileOpen, 0);
    impl->portName = name;
}

const std::string& TCommPort::PortName() const
{
    return impl->portName;
}

void TCommPort::SetBaud(uint32_t baud)
{
    impl->ChangeSetting(&platform::TSerialDeviceState::baud, baud, BaudNotApplied);
}

void TCommPort::SetDataBits(uint8_t bits)
{
    impl->ChangeSetting(&platform::TSerialDeviceState::dataBits, bits, DataBitsNotApplied);
}

void TCommPort::SetParity(uint8_t parityCode)
{
    impl->ChangeSetting(&platform::TSerialDeviceState::parity, parityCode, ParityNotApplied);
}

void TCommPort::SetStopBits(uint8_t stopBitsCode)
{
    impl->ChangeSetting(&platform::TSerialDeviceState::stopBits, stopBitsCode, StopBitsNotApplied);
}

void TCommPort::Configure(const std::string& name, uint32_t baud, uint8_t dataBits, uint8_t stopBitsCode,
                          uint8_t parityCode, bool rtsOn, bool dtrOn)
{
    TImpl& port = *impl;
    port.portName = name;
    const platform::TSerialDeviceState previous = port.working;
    port.working.baud = baud;
    port.working.dataBits = dataBits;
    port.working.stopBits = stopBitsCode;
    port.working.parity = parityCode;
    port.working.rtsControl = rtsOn ? 1 : 0;
    port.working.dtrControl = dtrOn ? 1 : 0;
    if (!port.open)
        return;
    // The whole previous state is put back, and whichever field was refused the code raised is
    // BaudNotApplied.
    if (int error = platform::ApplySerialState(port.handle, port.working)) {
        port.working = previous;
        Raise(BaudNotApplied, error);
    }
}

// These getters return the requested settings in working, not values read back from the device.
uint32_t TCommPort::Baud() const
{
    return impl->working.baud;
}
uint8_t TCommPort::DataBits() const
{
    return impl->working.dataBits;
}
uint8_t TCommPort::StopBits() const
{
    return impl->working.stopBits;
}
uint8_t TCommPort::Parity() const
{
    return impl->working.parity;
}
uint8_t TCommPort::RtsControl() const
{
    return impl->working.rtsControl;
}
uint8_t TCommPort::DtrControl() const
{
    return impl->working.dtrControl;
}

void TCommPort::WriteData(const void* bytes, uint32_t count)
{
    impl->RequireOpen();
    // The open check comes first, so a closed port raises even for an empty write.
    if (count == 0 || !bytes)
        return;
    uint32_t written = 0;
    if (int error = platform::WriteSerial(impl->handle, bytes, count, written))
        Raise(WriteFailed, error);
}

void TCommPort::WriteText(const char* text)
{
    impl->RequireOpen();
    if (!text || !*text)
        return;
    WriteData(text, static_cast<uint32_t>(std::strlen(text)));
}

uint32_t TCommPort::ReadData(void* buffer, uint32_t maximum)
{
    impl->RequireOpen();
    if (!buffer)
        return 0;
    uint32_t count = 0;
    if (int error = platform::ReadSerial(impl->handle, buffer, maximum, count))
        Raise(ReadFailed, error);
    // The zero byte is stored only when there is room after the data; a read that fills all
    // maximum bytes leaves no terminator.
    if (count < maximum)
        static_cast<unsigned char*>(buffer)[count] = 0;
    return count;
}

uint32_t TCommPort::BytesWaiting()
{
    impl->RequireOpen();
    uint32_t count = 0;
    if (int error = platform::SerialBytesWaiting(impl->handle, count))
        Raise(QueueNotQueried, error);
    return count;
}

void TCommPort::WaitForInput(int milliseconds, int wakeDescriptor)
{
    // The result is discarded; the next ReadData or BytesWaiting shows what happened.
    impl->RequireOpen();
    (void)platform::WaitSerialInput(impl->handle, wakeDescriptor, milliseconds);
}

int ListSerialPorts(std::vector<std::string>& list)
{
    // Cleared first, so on failure the caller gets -1 and an empty list.
    list.clear();
    std::vector<std::string> names;
    if (platform::ListSerialPortNames(names) != 0)
        return -1;
    list = std::move(names);
    return static_cast<int>(list.size());
}

void ControlLinesFromCode(const std::string& code, bool& rtsOn, bool& dtrOn)
{
    // Defaults are the "NRND" levels; "prnd" matches ignoring case and gives RTS off, DTR on.
    rtsOn = true;
    dtrOn = true;
    for (const TControlLines& lines : ControlLineCodes) {
        if (SameText(code, std::string(lines.code))) {
            rtsOn = lines.rtsOn;
            dtrOn = lines.dtrOn;
        }
    }
}
