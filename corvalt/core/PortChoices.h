// The serial ports the radio port dialog offers.
#pragma once
#include <string>
#include <vector>

// The system's port names in ascending order ignoring case (COM10 before COM2), as the
// operator's list of choices has always been sorted.
std::vector<std::string> RadioPortChoices();
