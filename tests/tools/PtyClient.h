#pragma once
// TPtyClient: the program's end of the simulator's line, for tests that talk CAT directly.
//
//   velmora::test::TPtyClient line(sim.PortPath());     // raw, 38400 baud unless told
//   line.Send("FA;");
//   std::string reply = line.ReadReplies(1);            // "FA00014060000;" (bytes up to the ";")
//
// Reads wait with a deadline and return what arrived by then.

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace velmora::test {

class TPtyClient {
 public:
  using TClock = std::chrono::steady_clock;

  explicit TPtyClient(const std::string& path, speed_t speed = B38400)
  {
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
      throw std::runtime_error("cannot open " + path);
    termios tio{};
    tcgetattr(fd_, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    tcsetattr(fd_, TCSANOW, &tio);
  }
  ~TPtyClient()
  {
    if (fd_ >= 0)
      close(fd_);
  }
  TPtyClient(const TPtyClient&) = delete;
  TPtyClient& operator=(const TPtyClient&) = delete;

  void Send(const std::string& bytes)
  {
    if (write(fd_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
      throw std::runtime_error("write to the line failed");
  }

  // Bytes up to and including the count-th ";" (the rest stays for the next read).
  std::string ReadReplies(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5))
  {
    const auto deadline = TClock::now() + timeout;
    for (;;) {
      std::size_t end = 0;
      int found = 0;
      while (found < count && (end = pending_.find(';', end)) != std::string::npos) {
        ++found;
        ++end;
      }
      if (found == count) {
        std::string out = pending_.substr(0, end);
        pending_.erase(0, end);
        return out;
      }
      if (!Fill(deadline)) {
        std::string out = pending_;
        pending_.clear();
        return out;
      }
    }
  }

  // Exactly n bytes, or what came before the deadline.
  std::string ReadBytes(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5))
  {
    const auto deadline = TClock::now() + timeout;
    while (pending_.size() < n && Fill(deadline)) { }
    std::string out = pending_.substr(0, n);
    pending_.erase(0, out.size());
    return out;
  }

  std::string Ask(const std::string& command, int replies = 1)
  {
    Send(command);
    return ReadReplies(replies);
  }

  // True when the far end has gone (the line reports a hang-up or an error).
  bool WaitForHangup(std::chrono::milliseconds timeout = std::chrono::seconds(5))
  {
    const auto deadline = TClock::now() + timeout;
    while (TClock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        if (p.revents & (POLLHUP | POLLERR))
          return true;
        char buf[256];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno == EIO))
          return true;
      }
    }
    return false;
  }

 private:
  bool Fill(TClock::time_point deadline)
  {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (left <= 0)
      return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, int(left)) <= 0)
      return TClock::now() < deadline;
    char buf[512];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0)
      pending_.append(buf, std::size_t(n));
    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
      return false;
    return true;
  }

  int fd_ = -1;
  std::string pending_;
};

}  // namespace velmora::test
