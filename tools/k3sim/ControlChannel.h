#pragma once
// One source of control commands: standard input (answers on standard output) or a
// client of the control socket. Commands are lines; every command gets one answer line.

#include <string>

namespace k3sim {

class TControlChannel {
 public:
  // A socket client owns its descriptor; standard input and output are only borrowed.
  TControlChannel(int inFd, int outFd, bool ownsFds);
  ~TControlChannel();
  TControlChannel(const TControlChannel&) = delete;
  TControlChannel& operator=(const TControlChannel&) = delete;

  int InFd() const { return ended_ ? -1 : inFd_; }
  int OutFd() const { return outFd_; }
  bool Ended() const { return ended_; }
  bool OwnsFds() const { return ownsFds_; }
  bool WantsWrite() const { return !outBuffer_.empty(); }

  // Takes what is waiting on the input; marks the channel ended at end of input.
  void Read();
  // The next complete line, without its line end.
  bool NextLine(std::string& line);
  void WriteLine(const std::string& line);
  void FlushOutput();

  bool logging = false;  // command log lines are copied here

 private:
  int inFd_;
  int outFd_;
  bool ownsFds_;
  bool ended_ = false;
  std::string inBuffer_;
  std::string outBuffer_;
};

}  // namespace k3sim
