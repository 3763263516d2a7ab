/*
 * Runs the simulated radio in one ppoll loop. Each round first fires the timers: keyer,
 * band-change settle, queued commands, delayed auto-info and serial flush. It then sleeps on the
 * signal fd, the serial line, the control listener and each control channel until the earliest due
 * time. Bytes from the line are cut at ";" into a queue that is drained only while no band change
 * is settling and, after a command that asked to hold, the keyer is idle. Each command's TChange,
 * like each panel change, goes through AfterChange, which decides what auto-info pushes. Every log
 * line is also broadcast to control channels that turned logging on.
 */
#include "Simulator.h"

#include "CatCommands.h"
#include "ControlChannel.h"
#include "ControlCommands.h"
#include "Morse.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace k3sim {

namespace {

// A command this long without its ";" is noise; the radio forgets it.
constexpr std::size_t kMaxCommandBytes = 256;

// Half a second in microseconds. With exitWithParent set, Run wakes at least this often so a
// vanished parent is noticed even when nothing else is due.
constexpr TMicros kParentCheck = 500000;

}  // namespace

// radio_ reads options_.model after the move; this works because options_ is declared before
// radio_ and members are built in declaration order.
TSimulator::TSimulator(TSimOptions options) : options_(std::move(options)), radio_(options_.model), log_(NowMicros())
{
  // Every line the log writes is also sent as "log <line>" to each channel whose logging flag is
  // on.
  log_.SetListener([this](const std::string& line) { BroadcastLog(line); });
}

// The control channels are destroyed first. The socket file is removed only when the listener was
// created.
TSimulator::~TSimulator()
{
  channels_.clear();
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(options_.controlPath.c_str());
  }
  if (signalFd_ >= 0)
    close(signalFd_);
}

bool TSimulator::Start(std::string& error)
{
  // Taken first: once the link exists, the parent may go at any time.
  if (options_.exitWithParent)
    parent_ = getppid();
  // SIGTERM and SIGINT are blocked and read through signalfd, so Run sees them as a readable fd at
  // poll slot 0 and ends its loop normally. SIGPIPE is ignored so a write to a closed peer returns
  // an error instead of killing the process.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  signalFd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  std::signal(SIGPIPE, SIG_IGN);

  if (!options_.logFile.empty() && !log_.OpenFile(options_.logFile, error))
    return false;
  // With no device given, a pseudo-terminal named by port in portsDir stands in for the serial
  // line.
  const bool opened = options_.device.empty() ? serial_.OpenPty(options_.portsDir, options_.port, error)
                                              : serial_.OpenDevice(options_.device, options_.deviceBaud, error);
  if (!opened)
    return false;

  if (!options_.controlPath.empty()) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, hence ">=".
    if (options_.controlPath.size() >= sizeof addr.sun_path) {
      error = "control socket path too long";
      return false;
    }
    std::strcpy(addr.sun_path, options_.controlPath.c_str());
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // A socket file left by an earlier run would make bind fail, so it is removed first.
    unlink(options_.controlPath.c_str());
    // Only our own user may drive the radio.
    const mode_t oldMask = umask(077);
    const bool bound = listenFd_ >= 0 && bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // The umask is restored right after bind, so only the socket file gets the 077 mask.
    umask(oldMask);
    if (!bound || listen(listenFd_, 8) != 0) {
      error = "control socket " + options_.controlPath + ": " + std::strerror(errno);
      return false;
    }
  }
  // The stdin/stdout channel does not own its fds, so Run never polls it for output and never
  // erases it.
  channels_.push_back(std::make_unique<TControlChannel>(STDIN_FILENO, STDOUT_FILENO, false));
  return true;
}

void TSimulator::BroadcastLog(const std::string& line)
{
  for (auto& c : channels_)
    if (c->logging)
      c->WriteLine("log " + line);
}

void TSimulator::SetClientLogging(TControlChannel* client, bool on)
{
  client->logging = on;
}

void TSimulator::ReadLine(TMicros now)
{
  // A failed read drops the line, but bytes already in input_ are still split below.
  if (!serial_.Read(input_)) {
    log_.Write(now, "note", "line lost");
    serial_.Drop();
  }
  std::size_t end;
  // Each complete command, ";" included, is logged and queued. For example, "FA;IF;PS" queues
  // "FA;" and "IF;" and leaves "PS" waiting for its ";".
  while ((end = input_.find(';')) != std::string::npos) {
    const std::string text = input_.substr(0, end + 1);
    input_.erase(0, end + 1);
    log_.Write(now, "cmd", text);
    commands_.push_back(text);
  }
  // What is left here holds no ";", so anything over 256 bytes can never finish as a command.
  if (input_.size() > kMaxCommandBytes) {
    log_.Write(now, "junk", input_);
    input_.clear();
  }
}

void TSimulator::ProcessCommands(TMicros now)
{
  while (!commands_.empty()) {
    // Returning leaves the rest of the queue in order until a later RunTimers call.
    if (now < busyUntil_)
      return;
    if (holdForKeyer_ && radio_.keyer.Busy(now))
      return;
    // The hold lasts only until the keyer is idle, and it is cleared before the next command can
    // set it again.
    holdForKeyer_ = false;
    const std::string text = commands_.front();
    commands_.pop_front();
    Execute(text, now);
  }
}

void TSimulator::Execute(const std::string& text, TMicros now)
{
  // Switched off, the radio hears nothing.
  if (!radio_.powerOn)
    return;
  // ReadLine always leaves the trailing ";" on, and it is cut off here.
  const TCatOutcome out = ExecuteCat(radio_, std::string_view(text).substr(0, text.size() - 1), now);
  for (const std::string& note : out.notes) {
    // A note is "kind text". For example, "warn bad value" logs kind "warn" with text "bad value",
    // and a note without a space logs its kind with empty text.
    const std::size_t space = note.find(' ');
    log_.Write(now, note.substr(0, space), space == std::string::npos ? "" : note.substr(space + 1));
  }
  for (const std::string& reply : out.replies)
    Send(reply, now);
  // The hold stays set once any command asked for it.
  holdForKeyer_ = holdForKeyer_ || out.holdUntilSent;
  // The radio takes no more queued commands for bandChangeMs (500 by default).
  if (out.change.bandChange)
    busyUntil_ = now + Millis(options_.bandChangeMs);
  AfterChange(out.change, false, now);
}

void TSimulator::Send(const std::string& reply, TMicros now)
{
  // Replies are dropped when silenced, with the line down or with the radio off.
  if (silent_ || !serial_.IsOpen() || !radio_.powerOn)
    return;
  // The log gets the send time the endpoint returns, which is what the client sees.
  const TMicros at = serial_.Queue(reply, now + Millis(options_.replyDelayMs));
  log_.Write(at, "rsp", reply);
}

void TSimulator::PanelChange(const TChange& change)
{
  // Panel changes carry no time stamp, so the current clock is used for the busy time and the
  // auto-info delay.
  const TMicros now = NowMicros();
  if (change.bandChange)
    busyUntil_ = now + Millis(options_.bandChangeMs);
  AfterChange(change, true, now);
}

void TSimulator::AfterChange(const TChange& change, bool fromPanel, TMicros now)
{
  const int ai = radio_.autoInfo;
  if (ai == 0)
    return;
  // The report waits for RunTimers after busyUntil_. AI2 and above push the change's GET list and
  // AI1 pushes just an IF. A second band change before then replaces the list.
  if (change.bandChange) {
    // The band-change report goes out once the radio has settled on the new band.
    bandChangePending_ = true;
    bandChangePushes_ = ai >= 2 ? change.pushes : std::vector<std::string>{"IF;"};
    return;
  }
  bool ifSent = false;
  // Immediate pushes happen only for panel changes; a CAT command's own effects are not echoed
  // back at that moment.
  if (ai >= 2 && fromPanel) {
    PushReplies(change.pushes, now);
    ifSent = std::find(change.pushes.begin(), change.pushes.end(), "IF;") != change.pushes.end();
  }
  // AI1 waits until the knob stops before reporting.
  if (change.ifEvent && !ifSent)
    autoInfoDue_ = now + Millis(options_.autoInfoDelayMs);
}

void TSimulator::PushReplies(const std::vector<std::string>& gets, TMicros now)
{
  for (const std::string& get : gets) {
    // Each GET is answered as if queried, and an empty answer sends nothing.
    const std::string reply = QueryCat(radio_, get, now);
    if (!reply.empty())
      Send(reply, now);
  }
}

void TSimulator::Inject(const std::string& bytes)
{
  const TMicros now = NowMicros();
  // Injected bytes go out at once, skipping the reply delay and the silent and power checks.
  const TMicros at = serial_.Queue(bytes, now);
  log_.Write(at, "inj", bytes);
}

void TSimulator::DropLine()
{
  serial_.Drop();
  // A half-received command is forgotten so it can't join bytes that arrive after a restore.
  // Queued whole commands stay.
  input_.clear();
  log_.Write(NowMicros(), "note", "line dropped");
}

bool TSimulator::RestoreLine(std::string& error)
{
  if (!serial_.Restore(error))
    return false;
  log_.Write(NowMicros(), "note", "line restored " + serial_.DevicePath());
  return true;
}

void TSimulator::RunTimers(TMicros now)
{
  // The keyer reports each character at the time it sounds. Characters the Morse table has no
  // length for are not logged as "key".
  radio_.keyer.Advance(now, radio_.keyerSpeed, [this](TMicros at, char c) {
    // "<" and ">" in KY text switch TX TEST on and off where they stand; characters
    // the keyer has no code for go by without a sound.
    if (c == '<' || c == '>')
      radio_.testMode = c == '<';
    else if (MorseUnits(c) > 0)
      log_.Write(at, "key", std::string(1, c));
  });
  // A message memory counts as playing until the keyer runs dry.
  if (radio_.playingMessage && !radio_.keyer.Busy(now))
    radio_.playingMessage = false;
  // Settled on the new band, the radio reports it before it takes the commands that waited.
  if (bandChangePending_ && now >= busyUntil_) {
    bandChangePending_ = false;
    // bandChangeIf is true only while these replies are built, so only this IF reports the band
    // change.
    radio_.bandChangeIf = true;
    // This runs before ProcessCommands, so the band-change report precedes replies to the commands
    // that waited.
    PushReplies(bandChangePushes_, now);
    radio_.bandChangeIf = false;
  }
  ProcessCommands(now);
  if (now >= autoInfoDue_) {
    autoInfoDue_ = kNever;
    // Auto-info may have been switched off since the IF was scheduled.
    if (radio_.autoInfo > 0)
      PushReplies({"IF;"}, now);
  }
  // Flushed last, so anything queued this round goes out if it is due.
  serial_.Flush(now);
}

TMicros TSimulator::NextWake(TMicros now) const
{
  TMicros wake = std::min({radio_.keyer.NextEventTime(), serial_.NextWriteTime(), autoInfoDue_});
  // busyUntil_ matters only if a command or a band-change report waits for it.
  if ((!commands_.empty() || bandChangePending_) && busyUntil_ > now)
    wake = std::min(wake, busyUntil_);
  // The keyer's line-free time is a wake reason only while commands wait for it or a message
  // plays. With nothing due, kNever makes ppoll block until an fd is ready.
  if ((holdForKeyer_ && !commands_.empty()) || radio_.playingMessage)
    wake = std::min(wake, radio_.keyer.LineFreeAt());
  return wake;
}

void TSimulator::ServeControl(TControlChannel& channel)
{
  channel.Read();
  std::string line;
  while (channel.NextLine(line)) {
    log_.Write(NowMicros(), "ctl", line);
    // Every control line gets exactly one reply line.
    channel.WriteLine(RunControlCommand(*this, channel, line));
  }
}

int TSimulator::Run()
{
  while (!quit_) {
    TMicros now = NowMicros();
    RunTimers(now);

    // The poll set is rebuilt each round with fixed slots: 0 signals, 1 serial, 2 listener, 3 and
    // up the channels in channels_ order. poll ignores a negative fd, such as an unused listener.
    std::vector<pollfd> fds;
    fds.push_back({signalFd_, POLLIN, 0});
    fds.push_back({serial_.Fd(), short(POLLIN | (serial_.WantsWrite() ? POLLOUT : 0)), 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (auto& c : channels_)
      fds.push_back({c->InFd(), short(POLLIN | (c->WantsWrite() && c->OwnsFds() ? POLLOUT : 0)), 0});

    // A parent that went away leaves us to a new one.
    if (parent_ != 0 && getppid() != parent_)
      break;
    TMicros wake = NextWake(now);
    if (parent_ != 0)
      wake = std::min(wake, now + kParentCheck);
    timespec timeout{};
    timespec* timeoutPtr = nullptr;
    if (wake != kNever) {
      // The wait is measured from a fresh clock because RunTimers took time, and it is clamped at
      // zero. For example, a wait of 1,500,000 µs gives tv_sec 1 and tv_nsec 500,000,000.
      const TMicros wait = std::max<TMicros>(0, wake - NowMicros());
      timeout.tv_sec = wait / 1000000;
      timeout.tv_nsec = long(wait % 1000000) * 1000;
      timeoutPtr = &timeout;
    }
    // Only a real poll error ends Run with 1; a signal interrupt just starts another round.
    if (ppoll(fds.data(), fds.size(), timeoutPtr, nullptr) < 0 && errno != EINTR)
      return 1;

    now = NowMicros();
    // The round still finishes, and the loop exits at its test.
    if (fds[0].revents & POLLIN)
      quit_ = true;
    if (fds[1].revents & POLLOUT)
      serial_.Flush(now);
    // Commands are taken before any control command of the same moment is served.
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR) && serial_.IsOpen()) {
      ReadLine(now);
      ProcessCommands(now);
    }
    if (fds[2].revents & POLLIN) {
      const int client = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (client >= 0)
        channels_.push_back(std::make_unique<TControlChannel>(client, client, true));
    }
    // Channels may be added while serving; only those polled this round are looked at.
    const std::size_t polled = fds.size() - 3;
    for (std::size_t i = 0; i < polled && i < channels_.size(); ++i) {
      TControlChannel& c = *channels_[i];
      const short ev = fds[3 + i].revents;
      if (ev & (POLLIN | POLLHUP | POLLERR))
        ServeControl(c);
      if (ev & POLLOUT)
        c.FlushOutput();
    }
    // Only socket clients that ended are removed; the stdin/stdout channel stays.
    std::erase_if(channels_, [](const auto& c) { return c->OwnsFds() && c->Ended(); });
  }
  return 0;
}

}  // namespace k3sim
