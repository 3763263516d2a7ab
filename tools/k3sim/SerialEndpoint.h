#pragma once
// The radio's serial connector: a pseudo-terminal linked into a ports folder, or a real
// device (a null-modem cable). Replies leave at the byte rate of the line settings the
// program chose on its end.

#include "SimTime.h"

#include <deque>
#include <string>

namespace k3sim {

class TSerialEndpoint {
 public:
  TSerialEndpoint() = default;
  ~TSerialEndpoint();
  TSerialEndpoint(const TSerialEndpoint&) = delete;
  TSerialEndpoint& operator=(const TSerialEndpoint&) = delete;

  // A new pseudo-terminal, linked as portsDir/portName.
  bool OpenPty(const std::string& portsDir, const std::string& portName, std::string& error);
  // A device path; baud 0 keeps the device's speed.
  bool OpenDevice(const std::string& path, int baud, std::string& error);

  // Pulls the cable: closes our end, forgets queued bytes, removes the link.
  void Drop();
  // Plugs it back in: a new pseudo-terminal under the same name, or the device again.
  bool Restore(std::string& error);

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const std::string& DevicePath() const { return devicePath_; }

  // Reads what is waiting; false when the line is gone.
  bool Read(std::string& into);

  // Queues bytes to leave no earlier than notBefore; returns when the first one goes.
  TMicros Queue(const std::string& bytes, TMicros notBefore);
  // Writes the bytes whose time has come.
  void Flush(TMicros now);
  // When Flush has work next; kNever while the line is full (then wait for WantsWrite).
  TMicros NextWriteTime() const;
  // The far end has not read what we sent: wait until the line takes bytes again.
  bool WantsWrite() const { return full_ && !out_.empty(); }

  // Time one character takes at the line settings now in force.
  TMicros CharacterMicros() const;

 private:
  bool OpenPtyNow(std::string& error);
  bool OpenDeviceNow(std::string& error);
  void CloseFds();

  struct TPendingByte {
    char c;
    TMicros due;
  };
  int fd_ = -1;
  int heldSlave_ = -1;  // keeps the pty usable while the program has it closed
  bool isPty_ = false;
  std::string portsDir_;
  std::string portName_;
  std::string linkPath_;
  std::string devicePath_;
  int deviceBaud_ = 0;
  std::deque<TPendingByte> out_;
  TMicros lineFreeAt_ = 0;
  bool full_ = false;
};

}  // namespace k3sim
