// k3sim: a K3 or K2 on a pseudo-terminal, for the suite's tests and for trying the
// programs without a radio. See tools/README.md.

#include "Simulator.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: k3sim --ports-dir DIR --port COMn [--model K3|K2] [--log FILE] [--control PATH]\n"
    "             [--device PATH [--baud N]] [--reply-delay MS] [--band-delay MS] [--ai-delay MS]\n"
    "             [--exit-with-parent]\n";

// Needs the whole string to be a non-negative int. Empty text, trailing characters and overflow
// all give false.
bool ToInt(const char* s, int& out)
{
  const char* end = s + std::strlen(s);
  const auto [p, ec] = std::from_chars(s, end, out);
  return ec == std::errc() && p == end && out >= 0;
}

// Every option except --exit-with-parent consumes the next argument. A missing value, unknown
// option, model other than K3 or K2, or bad number fails the parse. A repeated option keeps its
// last value.
bool ParseArguments(int argc, char** argv, k3sim::TSimOptions& o)
{
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--exit-with-parent") {
      o.exitWithParent = true;
      continue;
    }
    if (i + 1 >= argc)
      return false;
    const char* v = argv[++i];
    if (a == "--ports-dir")
      o.portsDir = v;
    else if (a == "--port")
      o.port = v;
    else if (a == "--device")
      o.device = v;
    else if (a == "--log")
      o.logFile = v;
    else if (a == "--control")
      o.controlPath = v;
    else if (a == "--model" && (std::string_view(v) == "K3" || std::string_view(v) == "K2"))
      o.model = std::string_view(v) == "K2" ? k3sim::TModel::K2 : k3sim::TModel::K3;
    else if (!((a == "--baud" && ToInt(v, o.deviceBaud)) || (a == "--reply-delay" && ToInt(v, o.replyDelayMs)) ||
               (a == "--band-delay" && ToInt(v, o.bandChangeMs)) || (a == "--ai-delay" && ToInt(v, o.autoInfoDelayMs))))
      return false;
  }
  // With --device the ports directory and port may be left out; without it both are required.
  return o.device.empty() ? !o.portsDir.empty() && !o.port.empty() : true;
}

}  // namespace

// Exit status is 2 for bad arguments, 1 when the simulator fails to start, and otherwise whatever
// Run returns.
int main(int argc, char** argv)
{
  k3sim::TSimOptions options;
  if (!ParseArguments(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  k3sim::TSimulator sim(options);
  std::string error;
  if (!sim.Start(error)) {
    std::fprintf(stderr, "k3sim: %s\n", error.c_str());
    return 1;
  }
  // The port shows as "-" when none was given, followed by the device path.
  const std::string ready =
      "ready " + (options.port.empty() ? std::string("-") : options.port) + " " + sim.DevicePath() + "\n";
  // write goes straight to the descriptor with no stdio buffering, so a waiting reader sees the
  // line at once. A failed write is reported and the simulator still runs.
  if (write(STDOUT_FILENO, ready.data(), ready.size()) < 0)
    std::perror("k3sim: standard output");
  return sim.Run();
}
