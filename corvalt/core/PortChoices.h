// The serial ports the radio port and serial I/O log dialogs offer, read each time they open.
#pragma once
#include <string>
#include <vector>

// The system's port names in ascending order ignoring case (COM10 before COM2), as the
// operator's list of choices has always been sorted.
std::vector<std::string> SystemPortChoices();
