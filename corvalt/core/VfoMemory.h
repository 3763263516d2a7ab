// One VFO memory as the driver keeps it: a mode and a frequency.
#pragma once
#include <cstdint>
#include <string>

struct TVFOMemory {
    static constexpr size_t ModeCapacity = 4;

    // "mode,frequency"; a missing field gives an empty mode or the frequency 0.
    static TVFOMemory FromText(const std::string& text);
    std::string Text() const;

    std::string Mode;
    int32_t Frequency = 0;
};
