#pragma once
// TSimFixture: a simulated K3 (or K2) for a test, on a pseudo-terminal of its own.
//
//   velmora::test::TSimFixture sim;                 // K3; TSimFixture sim({"--model", "K2"}) for a K2
//   setenv("VELMORA_PORTS", sim.PortsDir().c_str(), 1);
//   ... open sim.PortName() ("COM1") with the serial code under test ...
//   sim.Control("set vfoa 7030000");                // "ok" or "error ..." (see tools/README.md)
//   sim.WaitForCommand("FA;");                      // the radio received exactly these bytes
//   sim.Commands();                                 // every command received so far, in order
//   sim.WaitForCount("cmd", 5);                     // at least five commands received
//   sim.LogLines();                                 // the whole command log, parsed
//   sim.Stop(SIGTERM);                              // the radio goes away (also "quit" when no signal)
//   sim.EndInput("set power 5\n");                  // standard input: these lines, then its end
//
// The constructor starts build/tools/k3sim in a fresh temporary folder (ports folder,
// control socket, command log), waits for its ready line and connects to the control
// socket; it throws std::runtime_error when any of that fails. The destructor stops the
// simulator and removes the folder. Every wait has a deadline; none blocks for ever.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace velmora::test {

// One line of the simulator's command log.
struct TSimLogLine {
  double seconds;    // since the simulator started
  std::string kind;  // cmd, rsp, key, key-stop, key-overflow, inj, ctl, note, junk
  std::string text;  // bytes outside printable ASCII and "\" appear as \xNN
};

class TSimFixture {
 public:
  using TClock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kDeadline{10};

  explicit TSimFixture(std::initializer_list<std::string> extraArguments = {}, std::string portName = "COM1")
      : portName_(std::move(portName))
  {
    char dirTemplate[] = "/tmp/k3sim-XXXXXX";
    if (!mkdtemp(dirTemplate))
      throw std::runtime_error("mkdtemp failed");
    folder_ = dirTemplate;
    try {
      Spawn(extraArguments);
      ReadReadyLine();
      ConnectControl();
    } catch (...) {
      Release();
      throw;
    }
  }

  ~TSimFixture() { Release(); }

  TSimFixture(const TSimFixture&) = delete;
  TSimFixture& operator=(const TSimFixture&) = delete;

  // Ends the simulator: with "quit", or with the given signal; waits until it has gone.
  void Stop(int signal = 0)
  {
    if (pid_ <= 0)
      return;
    if (signal != 0) {
      kill(pid_, signal);
    } else if (controlFd_ >= 0) {
      const std::string quit = "quit\n";
      (void)!send(controlFd_, quit.data(), quit.size(), MSG_NOSIGNAL);
    }
    Reap();
  }

  // Writes lines to the simulator's standard input, then closes it.
  void EndInput(const std::string& lines = "")
  {
    if (stdinFd_ < 0)
      return;
    (void)!write(stdinFd_, lines.data(), lines.size());
    close(stdinFd_);
    stdinFd_ = -1;
  }

  pid_t Pid() const { return pid_; }
  const std::string& PortsDir() const { return folder_; }
  const std::string& PortName() const { return portName_; }
  std::string PortPath() const { return folder_ + "/" + portName_; }
  const std::string& DevicePath() const { return devicePath_; }
  std::string LogPath() const { return folder_ + "/commands.log"; }

  // Sends one control command and returns its answer line ("ok ..." or "error ...").
  std::string Control(const std::string& command)
  {
    const std::string line = command + "\n";
    if (send(controlFd_, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
      throw std::runtime_error("control socket write failed");
    const auto deadline = TClock::now() + kDeadline;
    for (;;) {
      const std::size_t end = controlInput_.find('\n');
      if (end != std::string::npos) {
        std::string answer = controlInput_.substr(0, end);
        controlInput_.erase(0, end + 1);
        // Command log lines ("log on") are not answers.
        if (answer.rfind("log ", 0) == 0)
          continue;
        return answer;
      }
      if (!WaitReadable(controlFd_, deadline))
        throw std::runtime_error("no answer to control command: " + command);
      char buf[4096];
      const ssize_t n = read(controlFd_, buf, sizeof buf);
      if (n <= 0)
        throw std::runtime_error("control socket closed");
      controlInput_.append(buf, std::size_t(n));
    }
  }

  // Control plus a check that the simulator took it.
  void Do(const std::string& command)
  {
    const std::string answer = Control(command);
    if (answer.rfind("ok", 0) != 0)
      throw std::runtime_error(command + ": " + answer);
  }

  std::vector<TSimLogLine> LogLines() const
  {
    std::vector<TSimLogLine> lines;
    std::ifstream in(LogPath());
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t a = line.find(' ');
      const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
      if (b == std::string::npos)
        continue;
      lines.push_back(
          {std::strtod(line.substr(0, a).c_str(), nullptr), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return lines;
  }

  // The characters the radio's keyer has started to send, in order.
  std::string Keyed() const
  {
    std::string text;
    for (const TSimLogLine& l : LogLines())
      if (l.kind == "key")
        text += l.text;
    return text;
  }

  // Every command the radio received, exact bytes, in order.
  std::vector<std::string> Commands() const
  {
    std::vector<std::string> out;
    for (const TSimLogLine& l : LogLines())
      if (l.kind == "cmd")
        out.push_back(l.text);
    return out;
  }

  // Waits until the log as a whole satisfies the predicate; false at the deadline.
  bool WaitFor(const std::function<bool(const std::vector<TSimLogLine>&)>& ready,
               std::chrono::milliseconds timeout = kDeadline) const
  {
    const auto deadline = TClock::now() + timeout;
    for (;;) {
      if (ready(LogLines()))
        return true;
      if (TClock::now() >= deadline)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Waits until a log line satisfies the predicate; *found receives it.
  bool WaitForLog(const std::function<bool(const TSimLogLine&)>& match, TSimLogLine* found = nullptr,
                  std::chrono::milliseconds timeout = kDeadline) const
  {
    return WaitFor(
        [&](const std::vector<TSimLogLine>& lines) {
          for (const TSimLogLine& l : lines)
            if (match(l)) {
              if (found)
                *found = l;
              return true;
            }
          return false;
        },
        timeout);
  }

  bool WaitForCommand(const std::string& bytes, std::chrono::milliseconds timeout = kDeadline) const
  {
    return WaitForLog([&](const TSimLogLine& l) { return l.kind == "cmd" && l.text == bytes; }, nullptr, timeout);
  }

  // Waits until the log holds at least count lines of a kind ("cmd": commands received).
  bool WaitForCount(const std::string& kind, std::size_t count, std::chrono::milliseconds timeout = kDeadline) const
  {
    return WaitFor(
        [&](const std::vector<TSimLogLine>& lines) {
          return std::size_t(std::count_if(lines.begin(), lines.end(),
                                           [&](const TSimLogLine& l) { return l.kind == kind; })) >= count;
        },
        timeout);
  }

 private:
  static std::string ToolPath()
  {
#ifdef VELMORA_TOOLS_DIR
    return std::string(VELMORA_TOOLS_DIR) + "/k3sim";
#else
    const char* dir = std::getenv("VELMORA_TOOLS_DIR");
    if (!dir)
      throw std::runtime_error("VELMORA_TOOLS_DIR is not set");
    return std::string(dir) + "/k3sim";
#endif
  }

  static bool WaitReadable(int fd, TClock::time_point deadline)
  {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
      if (left <= 0)
        return false;
      pollfd p{fd, POLLIN, 0};
      const int r = poll(&p, 1, int(left));
      if (r > 0)
        return true;
      if (r < 0 && errno != EINTR)
        return false;
    }
  }

  void Spawn(std::initializer_list<std::string> extraArguments)
  {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    std::vector<std::string> args = {
        ToolPath(),           "--ports-dir",       folder_, "--port", portName_, "--log", LogPath(), "--control",
        folder_ + "/control", "--exit-with-parent"};
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdinFd_ = in[1];
    stdoutFd_ = out[0];
    if (rc != 0) {
      pid_ = -1;
      throw std::runtime_error("cannot start " + args[0]);
    }
  }

  void ReadReadyLine()
  {
    const auto deadline = TClock::now() + kDeadline;
    std::string text;
    while (text.find('\n') == std::string::npos) {
      char buf[256];
      if (!WaitReadable(stdoutFd_, deadline))
        throw std::runtime_error("k3sim did not get ready");
      const ssize_t n = read(stdoutFd_, buf, sizeof buf);
      if (n <= 0)
        throw std::runtime_error("k3sim ended before it was ready");
      text.append(buf, std::size_t(n));
    }
    const std::string prefix = "ready " + portName_ + " ";
    if (text.rfind(prefix, 0) != 0)
      throw std::runtime_error("unexpected first line from k3sim: " + text);
    devicePath_ = text.substr(prefix.size(), text.find('\n') - prefix.size());
  }

  void ConnectControl()
  {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = folder_ + "/control";
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    controlFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (controlFd_ < 0 || connect(controlFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
      throw std::runtime_error("cannot connect to the k3sim control socket");
  }

  void Release()
  {
    Stop(controlFd_ >= 0 ? 0 : SIGTERM);
    for (int* fd : {&controlFd_, &stdinFd_, &stdoutFd_}) {
      if (*fd >= 0)
        close(*fd);
      *fd = -1;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Waits for the simulator to end, asking harder as the deadline passes.
  void Reap()
  {
    if (pid_ <= 0)
      return;
    for (int signal : {0, SIGTERM, SIGKILL}) {
      if (signal)
        kill(pid_, signal);
      const auto deadline = TClock::now() + std::chrono::seconds(signal == SIGKILL ? 10 : 3);
      while (TClock::now() < deadline) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = -1;
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }

  std::string portName_;
  std::string folder_;
  std::string devicePath_;
  pid_t pid_ = -1;
  int stdinFd_ = -1;
  int stdoutFd_ = -1;
  int controlFd_ = -1;
  std::string controlInput_;
};

}  // namespace velmora::test
