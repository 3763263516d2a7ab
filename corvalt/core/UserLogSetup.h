// Choosing the user log file: the file must exist before contacts can be appended to it.
#pragma once
#include <string>

// Creates the file empty when it is missing, leaving an existing file's contacts alone;
// false when it still does not exist.
bool PrepareUserLogFile(const std::string& path);
