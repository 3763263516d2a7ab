// The kernel's own terminal record (termios2): it carries any baud rate, and it applies
// settings as the driver takes them. A pseudo-terminal keeps 8 data bits and no parity
// whatever it is asked; that is no refusal, so only errors of the driver itself count.
#include "SerialLine.h"

#include <cstring>
#include <iterator>
#include <utility>

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace platform {
namespace {

using TLine = termios2;
static_assert(sizeof(TLine) <= sizeof(TSerialDeviceState::lineRecord), "the line record holds the terminal settings");

// The standard rates keep their classic codes, so every other program reads them back as
// usual; any other rate goes to the driver as it is.
struct TBaudRate {
    uint32_t baud;
    tcflag_t code;
};
constexpr TBaudRate BaudRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

constexpr tcflag_t DataBitsFlags[] = {CS5, CS6, CS7, CS8};   // 5 to 8 data bits

// Parity codes 0 none, 1 odd, 2 even, 3 mark, 4 space.
constexpr tcflag_t ParityMask = PARENB | PARODD | CMSPAR;
constexpr tcflag_t ParityFlags[] = {0, PARENB | PARODD, PARENB, PARENB | PARODD | CMSPAR, PARENB | CMSPAR};

constexpr tcflag_t SpeedMask = CBAUD | (CBAUD << IBSHIFT);

TLine LineRecord(const TSerialDeviceState& state)
{
    TLine line;
    std::memcpy(&line, state.lineRecord, sizeof line);
    return line;
}

int SetLine(int fd, const TLine& line)
{
    return ioctl(fd, TCSETS2, &line) == 0 ? 0 : errno;
}

bool ModemLinesMissing(int error)
{
    return error == ENOTTY || error == EINVAL;
}

// A Windows communications device is always a raw binary line: no echo, no line editing,
// no CR/LF translation and no XON/XOFF, or the radio's replies would be mangled.
void MakeRaw(TLine& line)
{
    line.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    line.c_oflag &= ~OPOST;
    line.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    line.c_cflag |= CLOCAL | CREAD;
    line.c_cc[VMIN] = 0;   // reads wait in poll(), with the port's own time-outs
    line.c_cc[VTIME] = 0;
}

}   // namespace

int ReadDeviceState(int fd, TSerialDeviceState& state)
{
    TLine line{};
    if (ioctl(fd, TCGETS2, &line) != 0)
        return errno;
    state = TSerialDeviceState{};
    std::memcpy(state.lineRecord, &line, sizeof line);

    state.baud = line.c_ospeed;
    for (size_t i = 0; i < std::size(DataBitsFlags); ++i) {
        if ((line.c_cflag & CSIZE) == DataBitsFlags[i])
            state.dataBits = static_cast<uint8_t>(5 + i);
    }
    // The terminal settings have no one and a half stop bits: CSTOPB reads as two.
    state.stopBits = (line.c_cflag & CSTOPB) ? 2 : 0;
    for (size_t code = 0; code < std::size(ParityFlags); ++code) {
        if ((line.c_cflag & ParityMask) == ParityFlags[code])
            state.parity = static_cast<uint8_t>(code);
    }

    int lines = 0;
    if (ioctl(fd, TIOCMGET, &lines) == 0) {
        state.hasModemLines = true;
        state.modemLines = static_cast<uint32_t>(lines);
        state.rtsControl = (lines & TIOCM_RTS) ? 1 : 0;
        state.dtrControl = (lines & TIOCM_DTR) ? 1 : 0;
    } else if (!ModemLinesMissing(errno)) {
        return errno;
    }
    return 0;
}

int ApplyDeviceState(int fd, const TSerialDeviceState& state)
{
    // Rate 0 would hang the line up; the rest are codes no device knows.
    if (state.baud == 0 || state.dataBits < 5 || state.dataBits > 8 || state.stopBits > 2 ||
        state.parity >= std::size(ParityFlags) || state.rtsControl > 1 || state.dtrControl > 1)
        return EINVAL;

    TLine line = LineRecord(state);
    MakeRaw(line);
    line.c_cflag &= ~(CSIZE | CSTOPB | ParityMask | SpeedMask);
    line.c_cflag |= DataBitsFlags[state.dataBits - 5] | ParityFlags[state.parity];
    if (state.stopBits != 0)
        line.c_cflag |= CSTOPB;
    tcflag_t speed = BOTHER;
    for (const TBaudRate& rate : BaudRates) {
        if (rate.baud == state.baud)
            speed = rate.code;
    }
    line.c_cflag |= speed;   // the input rate follows the output rate
    line.c_ispeed = line.c_ospeed = state.baud;
    if (int error = SetLine(fd, line))
        return error;

    if (!state.hasModemLines)
        return 0;
    for (auto [signal, on] :
         {std::pair{TIOCM_RTS, state.rtsControl == 1}, std::pair{TIOCM_DTR, state.dtrControl == 1}}) {
        int bits = signal;
        if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) != 0 && !ModemLinesMissing(errno))
            return errno;
    }
    return 0;
}

int RestoreDeviceState(int fd, const TSerialDeviceState& state)
{
    if (int error = SetLine(fd, LineRecord(state)))
        return error;
    int lines = static_cast<int>(state.modemLines);
    if (state.hasModemLines && ioctl(fd, TIOCMSET, &lines) != 0 && !ModemLinesMissing(errno))
        return errno;
    return 0;
}

}   // namespace platform
