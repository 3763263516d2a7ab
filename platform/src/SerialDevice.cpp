#include <velmora/SerialDevice.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "SerialLine.h"
#include "SerialPorts.h"

namespace platform {

struct TSerialDevice {
    int fd = -1;
    TSerialTimeouts timeouts;
    std::atomic<bool> lost{false};   // the reader thread and a writer may both find out
};

namespace {

constexpr short HangUpEvents = POLLHUP | POLLERR | POLLNVAL;

// A pulled adapter or a closed pseudo-terminal shows as any of these, then as end of file.
bool LostDeviceError(int error)
{
    return error == EIO || error == ENXIO || error == ENODEV;
}

int Fail(TSerialDevice* device, int error)
{
    if (LostDeviceError(error))
        device->lost = true;
    return device->lost ? SerialDeviceLost : error;
}

// A Windows-style total time-out: a fixed part plus a part per byte; none when both are 0.
class TDeadline {
public:
    TDeadline(uint32_t perByte, uint32_t constant, uint32_t bytes)
        : limited(perByte != 0 || constant != 0),
          end(std::chrono::steady_clock::now() + std::chrono::milliseconds(uint64_t{perByte} * bytes + constant))
    {
    }
    bool Limited() const { return limited; }
    // Milliseconds left for poll(): -1 without a limit, 0 once passed.
    int Remaining() const
    {
        if (!limited)
            return -1;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        return static_cast<int>(std::clamp<int64_t>(left, 0, INT32_MAX));
    }

private:
    bool limited;
    std::chrono::steady_clock::time_point end;
};

// poll() on one event; the revents, 0 on time-out, or -1 with errno set.
int WaitFor(int fd, short events, int milliseconds)
{
    pollfd entry{fd, events, 0};
    int ready;
    do
        ready = poll(&entry, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready <= 0 ? ready : entry.revents;
}

}   // namespace

int OpenSerialDevice(const std::string& portName, TSerialHandle& handle)
{
    handle = nullptr;
    std::string path;
    if (int error = ResolveSerialPort(portName, path))
        return error;
    // Non-blocking: opening must not wait for a carrier, and every wait runs through poll().
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info { };
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISCHR(info.st_mode))
        error = ENOTTY;
    // TIOCEXCL keeps other programs out, but not root; the lock keeps out every other
    // open file, ours included.
    else if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    else if (ioctl(fd, TIOCEXCL) != 0)
        error = errno;
    if (error) {
        close(fd);
        return error;
    }
    handle = new TSerialDevice;
    handle->fd = fd;
    return 0;
}

int CloseSerialDevice(TSerialHandle handle)
{
    if (!handle)
        return EBADF;
    // The exclusive flag outlives our descriptor while a pseudo-terminal's other end stays open.
    (void)ioctl(handle->fd, TIOCNXCL);
    int error = close(handle->fd) == 0 ? 0 : errno;
    delete handle;
    return error;
}

int ReadSerialState(TSerialHandle handle, TSerialDeviceState& state)
{
    if (handle->lost)
        return SerialDeviceLost;
    int error = ReadDeviceState(handle->fd, state);
    return error ? Fail(handle, error) : 0;
}

int ApplySerialState(TSerialHandle handle, const TSerialDeviceState& state)
{
    if (handle->lost)
        return SerialDeviceLost;
    int error = ApplyDeviceState(handle->fd, state);
    return error ? Fail(handle, error) : 0;
}

int RestoreSerialState(TSerialHandle handle, const TSerialDeviceState& state)
{
    if (handle->lost)
        return SerialDeviceLost;
    int error = RestoreDeviceState(handle->fd, state);
    return error ? Fail(handle, error) : 0;
}

int SetSerialBufferSizes(TSerialHandle handle, uint32_t, uint32_t)
{
    return handle->lost ? SerialDeviceLost : 0;
}

int SetSerialTimeouts(TSerialHandle handle, const TSerialTimeouts& timeouts)
{
    if (handle->lost)
        return SerialDeviceLost;
    handle->timeouts = timeouts;
    return 0;
}

int FlushSerialDevice(TSerialHandle handle)
{
    if (handle->lost)
        return SerialDeviceLost;
    int queued = 0;
    if (ioctl(handle->fd, TIOCOUTQ, &queued) != 0)
        return Fail(handle, errno);
    const TSerialTimeouts& limits = handle->timeouts;
    TDeadline deadline(limits.writeTotalPerByte, limits.writeTotalConstant, static_cast<uint32_t>(queued));
    while (queued > 0 && deadline.Limited() && deadline.Remaining() > 0) {
        poll(nullptr, 0, 2);
        if (ioctl(handle->fd, TIOCOUTQ, &queued) != 0)
            return Fail(handle, errno);
    }
    return tcflush(handle->fd, TCIOFLUSH) == 0 ? 0 : Fail(handle, errno);
}

int SerialBytesWaiting(TSerialHandle handle, uint32_t& count)
{
    count = 0;
    if (handle->lost)
        return SerialDeviceLost;
    int events = WaitFor(handle->fd, POLLIN, 0);
    if (events < 0)
        return Fail(handle, errno);
    if (events & HangUpEvents)
        return Fail(handle, SerialDeviceLost);
    int waiting = 0;
    if (ioctl(handle->fd, FIONREAD, &waiting) != 0)
        return Fail(handle, errno);
    count = static_cast<uint32_t>(waiting);
    return 0;
}

int WaitSerialInput(TSerialHandle handle, int wakeDescriptor, int milliseconds)
{
    if (handle->lost)
        return SerialDeviceLost;
    pollfd entries[2] = {{handle->fd, POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
    int ready;
    do
        ready = poll(entries, wakeDescriptor >= 0 ? 2 : 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready < 0 ? Fail(handle, errno) : 0;
}

int ReadSerial(TSerialHandle handle, void* buffer, uint32_t maximum, uint32_t& count)
{
    count = 0;
    if (handle->lost)
        return SerialDeviceLost;
    const TSerialTimeouts& limits = handle->timeouts;
    TDeadline total(limits.readTotalPerByte, limits.readTotalConstant, maximum);
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (count < maximum) {
        int wait = total.Remaining();
        if (wait == 0)
            break;
        // Once bytes flow, a gap longer than the interval ends the read.
        if (count > 0 && limits.readInterval != 0)
            wait = wait < 0 ? static_cast<int>(limits.readInterval)
                            : std::min(wait, static_cast<int>(limits.readInterval));
        int events = WaitFor(handle->fd, POLLIN, wait);
        if (events < 0)
            return Fail(handle, errno);
        if (events == 0)
            break;
        if (!(events & POLLIN))
            return Fail(handle, SerialDeviceLost);
        ssize_t got = read(handle->fd, bytes + count, maximum - count);
        if (got > 0)
            count += static_cast<uint32_t>(got);
        else if (got == 0)
            return Fail(handle, SerialDeviceLost);   // end of file: the other end hung up
        else if (errno != EAGAIN && errno != EINTR)
            return Fail(handle, errno);
    }
    return 0;
}

int WriteSerial(TSerialHandle handle, const void* bytes, uint32_t size, uint32_t& count)
{
    count = 0;
    if (handle->lost)
        return SerialDeviceLost;
    const TSerialTimeouts& limits = handle->timeouts;
    TDeadline total(limits.writeTotalPerByte, limits.writeTotalConstant, size);
    const auto* data = static_cast<const unsigned char*>(bytes);
    while (count < size) {
        ssize_t written = write(handle->fd, data + count, size - count);
        if (written > 0) {
            count += static_cast<uint32_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return Fail(handle, errno);
        // A write that runs out of time ends with what the device took, as on Windows.
        int wait = total.Remaining();
        if (wait == 0)
            break;
        int events = WaitFor(handle->fd, POLLOUT, wait);
        if (events < 0)
            return Fail(handle, errno);
        if (events == 0)
            break;
        if (!(events & POLLOUT))
            return Fail(handle, SerialDeviceLost);
    }
    return 0;
}

}   // namespace platform
