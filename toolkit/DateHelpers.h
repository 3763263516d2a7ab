// Dates the programs stamp on records and files.
#pragma once
#include <string>

#include <velmora/DateTime.h>

platform::TDateTime UtcNow();
// Last write at 2-second resolution as a date-time; 0 when the file cannot be opened.
platform::TDateTime FileDateTime(const std::string& path);
