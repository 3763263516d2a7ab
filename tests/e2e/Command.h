// Running a helper program (xdotool, socat, a shell script) from a test, never for longer
// than a deadline.
#pragma once
#include <chrono>
#include <string>
#include <vector>

// The full path of a program on the PATH; empty when there is none.
std::string FindOnPath(const std::string& program);

struct TCommandResult {
    int exitCode = -1;    // -1: overran its deadline or could not start; -2: ended by a signal
    std::string output;   // standard output
};

TCommandResult RunCommand(const std::vector<std::string>& arguments,
                          std::chrono::milliseconds deadline = std::chrono::seconds(30));
