// Opening a document or a web address with the desktop's own program.
#pragma once
#include <string>

namespace platform {

// target: a file path or an address (http:, https:, mailto:). False when nothing opened it.
bool ShellOpen(const std::string& target);

}   // namespace platform
