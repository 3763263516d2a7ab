// What a running process holds, read from /proc: resident memory, open descriptors and the
// CPU time it has used; and the spread of a set of timings.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

struct TProcessFigures {
    long residentKb = -1;   // -1: the process is not there
    int descriptors = -1;
    double cpuSeconds = -1;   // user and system together
};

TProcessFigures ReadProcessFigures(pid_t pid);

struct TSpread {
    size_t count = 0;
    double median = 0, p99 = 0, max = 0;
};

TSpread SpreadOf(std::vector<double> values);
