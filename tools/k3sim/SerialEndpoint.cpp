/*
 * Owns one serial line, either a pseudo-terminal exposed through a symlink or an opened device,
 * and paces outgoing bytes in virtual time. Queue stamps each byte with a due time spaced by
 * CharacterMicros, taken from the line's current termios settings. Flush writes the bytes whose
 * time has come. NextWriteTime and WantsWrite tell the event loop when to call Flush again. Drop
 * and Restore close and reopen the line with the settings kept by OpenPty or OpenDevice, so one of
 * those must run first.
 */
#include "SerialEndpoint.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace k3sim {

namespace {

struct TBaudCode {
  speed_t code;
  int baud;
};

// Only these rates are understood; BaudOf returns 0 and SpeedCode returns false for any other.
constexpr TBaudCode kBaudCodes[] = {
    {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
    {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
    {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
    {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
};

int BaudOf(speed_t code)
{
  for (const TBaudCode& b : kBaudCodes)
    if (b.code == code)
      return b.baud;
  return 0;
}

bool SpeedCode(int baud, speed_t& code)
{
  for (const TBaudCode& b : kBaudCodes)
    if (b.baud == baud) {
      code = b.code;
      return true;
    }
  return false;
}

std::string Errno(const std::string& what)
{
  // Reads errno when called, so it must run right after the failing call.
  return what + ": " + std::strerror(errno);
}

}  // namespace

TSerialEndpoint::~TSerialEndpoint()
{
  CloseFds();
  if (!linkPath_.empty())
    unlink(linkPath_.c_str());
}

bool TSerialEndpoint::OpenPty(const std::string& portsDir, const std::string& portName, std::string& error)
{
  isPty_ = true;
  portsDir_ = portsDir;
  portName_ = portName;
  return OpenPtyNow(error);
}

bool TSerialEndpoint::OpenDevice(const std::string& path, int baud, std::string& error)
{
  isPty_ = false;
  devicePath_ = path;
  deviceBaud_ = baud;
  return OpenDeviceNow(error);
}

bool TSerialEndpoint::OpenPtyNow(std::string& error)
{
  fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    error = Errno("posix_openpt");
    return false;
  }
  char name[128];
  if (grantpt(fd_) != 0 || unlockpt(fd_) != 0 || ptsname_r(fd_, name, sizeof name) != 0) {
    error = Errno("pseudo-terminal setup");
    CloseFds();
    return false;
  }
  // devicePath_ now holds the slave's name, which the symlink below points to.
  devicePath_ = name;
  heldSlave_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (heldSlave_ < 0) {
    error = Errno("open " + devicePath_);
    CloseFds();
    return false;
  }
  // Raw from the start: a cooked pty would echo our own replies back to us.
  termios tio{};
  tcgetattr(heldSlave_, &tio);
  cfmakeraw(&tio);
  tcsetattr(heldSlave_, TCSANOW, &tio);

  linkPath_ = portsDir_ + "/" + portName_;
  struct stat st { };
  // Only an existing symlink is replaced; any other file at that name makes symlink fail, and the
  // open fails with it.
  if (lstat(linkPath_.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    unlink(linkPath_.c_str());
  if (symlink(devicePath_.c_str(), linkPath_.c_str()) != 0) {
    error = Errno("link " + linkPath_);
    linkPath_.clear();
    CloseFds();
    return false;
  }
  return true;
}

bool TSerialEndpoint::OpenDeviceNow(std::string& error)
{
  fd_ = open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    error = Errno("open " + devicePath_);
    return false;
  }
  termios tio{};
  if (tcgetattr(fd_, &tio) == 0) {
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    speed_t code{};
    // An unknown rate leaves the device's speed as it was; raw mode is still applied.
    if (deviceBaud_ > 0 && SpeedCode(deviceBaud_, code)) {
      cfsetispeed(&tio, code);
      cfsetospeed(&tio, code);
    }
    tcsetattr(fd_, TCSANOW, &tio);
  }
  return true;
}

void TSerialEndpoint::CloseFds()
{
  if (heldSlave_ >= 0)
    close(heldSlave_);
  if (fd_ >= 0)
    close(fd_);
  // Both are reset to -1 so a later CloseFds or IsOpen sees no descriptors.
  heldSlave_ = fd_ = -1;
}

void TSerialEndpoint::Drop()
{
  CloseFds();
  out_.clear();
  full_ = false;
  if (!linkPath_.empty()) {
    unlink(linkPath_.c_str());
    linkPath_.clear();
  }
}

bool TSerialEndpoint::Restore(std::string& error)
{
  if (IsOpen())
    return true;
  // Reopens from the stored portsDir_ and portName_, or from devicePath_ and deviceBaud_.
  return isPty_ ? OpenPtyNow(error) : OpenDeviceNow(error);
}

bool TSerialEndpoint::Read(std::string& into)
{
  char buf[512];
  for (;;) {
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, std::size_t(n));
      continue;
    }
    // EAGAIN means everything waiting has been read; a zero-byte read or any other error returns
    // false.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
      return true;
    // EIO or end of file: the device went away.
    return false;
  }
}

TMicros TSerialEndpoint::CharacterMicros() const
{
  termios tio{};
  if (fd_ < 0 || tcgetattr(fd_, &tio) != 0)
    return 0;
  const int baud = BaudOf(cfgetospeed(&tio));
  if (baud <= 0)
    return 0;
  int dataBits = 8;
  switch (tio.c_cflag & CSIZE) {
  case CS5: dataBits = 5; break;
  case CS6: dataBits = 6; break;
  case CS7: dataBits = 7; break;
  default: break;
  }
  // Start bit, data bits, optional parity and one or two stop bits: 8N1 at 9600 baud is 10 bits,
  // and 10000000/9600 = 1041 us.
  const int bits = 1 + dataBits + ((tio.c_cflag & PARENB) ? 1 : 0) + ((tio.c_cflag & CSTOPB) ? 2 : 1);
  return TMicros(bits) * 1000000 / baud;
}

TMicros TSerialEndpoint::Queue(const std::string& bytes, TMicros notBefore)
{
  const TMicros perChar = CharacterMicros();
  // New bytes follow whatever is still queued; when perChar is 0 they are all due at start.
  const TMicros start = std::max(notBefore, lineFreeAt_);
  TMicros due = start;
  for (char c : bytes) {
    out_.push_back({c, due});
    due += perChar;
  }
  lineFreeAt_ = due;
  return start;
}

void TSerialEndpoint::Flush(TMicros now)
{
  if (fd_ < 0) {
    out_.clear();
    return;
  }
  std::string chunk;
  for (const TPendingByte& b : out_) {
    // Stops at the first byte not yet due, so only a contiguous head of out_ is written.
    if (b.due > now)
      break;
    chunk += b.c;
  }
  if (chunk.empty())
    return;
  const ssize_t n = write(fd_, chunk.data(), chunk.size());
  if (n > 0)
    out_.erase(out_.begin(), out_.begin() + n);
  // A short or failed write sets full_, making NextWriteTime report kNever; a later Flush that
  // writes its whole chunk clears it.
  full_ = n < ssize_t(chunk.size());
}

TMicros TSerialEndpoint::NextWriteTime() const
{
  return out_.empty() || full_ ? kNever : out_.front().due;
}

}  // namespace k3sim
