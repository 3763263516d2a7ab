#include "ControlChannel.h"

#include <cerrno>
#include <unistd.h>

namespace k3sim {

namespace {
// A client that stops reading, or sends a line without end, is cut off rather than allowed
// to grow memory without end.
constexpr std::size_t kMaxBacklog = 4 * 1024 * 1024;
}  // namespace

TControlChannel::TControlChannel(int inFd, int outFd, bool ownsFds) : inFd_(inFd), outFd_(outFd), ownsFds_(ownsFds) { }

TControlChannel::~TControlChannel()
{
  if (ownsFds_)
    close(inFd_);
}

void TControlChannel::Read()
{
  char buf[1024];
  const ssize_t n = read(inFd_, buf, sizeof buf);
  if (n > 0)
    inBuffer_.append(buf, std::size_t(n));
  else if (n == 0 || (errno != EAGAIN && errno != EINTR))
    ended_ = true;
  if (inBuffer_.size() > kMaxBacklog && inBuffer_.find('\n') == std::string::npos) {
    inBuffer_.clear();
    ended_ = true;
  }
}

bool TControlChannel::NextLine(std::string& line)
{
  const std::size_t end = inBuffer_.find('\n');
  if (end == std::string::npos) {
    // The last line of an input that ended without a line end still counts.
    if (!ended_ || inBuffer_.empty())
      return false;
    line = inBuffer_;
    inBuffer_.clear();
    return true;
  }
  line = inBuffer_.substr(0, end);
  inBuffer_.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

void TControlChannel::WriteLine(const std::string& line)
{
  if (outFd_ < 0)
    return;
  outBuffer_ += line;
  outBuffer_ += '\n';
  if (outBuffer_.size() > kMaxBacklog) {
    outBuffer_.clear();
    ended_ = true;
    return;
  }
  FlushOutput();
}

void TControlChannel::FlushOutput()
{
  while (!outBuffer_.empty()) {
    const ssize_t n = write(outFd_, outBuffer_.data(), outBuffer_.size());
    if (n > 0) {
      outBuffer_.erase(0, std::size_t(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
      return;
    // Nobody reads this side any more.
    outBuffer_.clear();
    outFd_ = -1;
    return;
  }
}

}  // namespace k3sim
