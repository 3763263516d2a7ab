#pragma once
// The control interface's commands (see tools/README.md): the operator at the radio and
// the test bench around it.

#include <string>
#include <string_view>

namespace k3sim {

class TSimulator;
class TControlChannel;

struct TControlCommand {
  std::string_view name;
  std::string_view usage;
  // Returns the answer line: "ok ..." or "error ...".
  std::string (*run)(TSimulator& sim, TControlChannel& from, std::string_view args);
};

std::string RunControlCommand(TSimulator& sim, TControlChannel& from, std::string_view line);

}  // namespace k3sim
