#pragma once
// The simulated radio at work: its serial line, its command queue, auto-info, the keyer
// clock, the command log and the control interface, served by one poll loop.

#include "CommandLog.h"
#include "SerialEndpoint.h"
#include "SimRadio.h"

#include <deque>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace k3sim {

struct TSimOptions {
  std::string portsDir;
  std::string port;
  std::string device;  // instead of a pseudo-terminal
  int deviceBaud = 0;
  std::string logFile;
  std::string controlPath;
  TModel model = TModel::K3;
  int replyDelayMs = 5;
  int bandChangeMs = 500;
  int autoInfoDelayMs = 300;    // AI1: IF after the knob stops
  bool exitWithParent = false;  // a test that dies must not leave its radio behind
};

class TControlChannel;

class TSimulator {
 public:
  explicit TSimulator(TSimOptions options);
  ~TSimulator();

  // Opens the line and the control socket; false with a message on failure.
  bool Start(std::string& error);
  // Serves until "quit", SIGTERM or SIGINT.
  int Run();

  // What the control interface drives.
  TSimRadio& Radio() { return radio_; }
  // The operator changed something at the radio.
  void PanelChange(const TChange& change);
  void SetSilent(bool silent) { silent_ = silent; }
  void SetReplyDelay(int ms) { options_.replyDelayMs = ms; }
  void Inject(const std::string& bytes);
  void DropLine();
  bool RestoreLine(std::string& error);
  bool LineUp() const { return serial_.IsOpen(); }
  const std::string& DevicePath() const { return serial_.DevicePath(); }
  void Quit() { quit_ = true; }
  void Log(std::string_view kind, std::string_view text) { log_.Write(NowMicros(), kind, text); }
  void SetClientLogging(TControlChannel* client, bool on);

 private:
  void ReadLine(TMicros now);
  void ProcessCommands(TMicros now);
  void Execute(const std::string& text, TMicros now);
  void Send(const std::string& reply, TMicros now);
  void AfterChange(const TChange& change, bool fromPanel, TMicros now);
  void PushReplies(const std::vector<std::string>& gets, TMicros now);
  void RunTimers(TMicros now);
  TMicros NextWake(TMicros now) const;
  void ServeControl(TControlChannel& channel);
  void BroadcastLog(const std::string& line);

  TSimOptions options_;
  TSimRadio radio_;
  TSerialEndpoint serial_;
  TCommandLog log_;
  int signalFd_ = -1;
  int listenFd_ = -1;
  std::vector<std::unique_ptr<TControlChannel>> channels_;

  std::string input_;
  std::deque<std::string> commands_;  // received, waiting for the radio to take them
  TMicros busyUntil_ = 0;
  bool holdForKeyer_ = false;
  std::vector<std::string> bandChangePushes_;
  bool bandChangePending_ = false;
  TMicros autoInfoDue_ = kNever;
  bool silent_ = false;
  bool quit_ = false;
  pid_t parent_ = 0;
};

}  // namespace k3sim
