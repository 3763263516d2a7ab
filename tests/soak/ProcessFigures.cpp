/*
 * Reads from /proc the resident memory, the count of open descriptors and the CPU seconds of a
 * process, leaving a figure at -1 when its source cannot be read. It also sorts a set of timings
 * to give their count, median, 99th percentile and maximum.
 */
#include "ProcessFigures.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

TProcessFigures ReadProcessFigures(pid_t pid)
{
    TProcessFigures figures;
    if (pid <= 0)
        return figures;
    const std::string folder = "/proc/" + std::to_string(pid);
    std::ifstream status(folder + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            figures.residentKb = std::stol(line.substr(6));
    if (DIR* fds = opendir((folder + "/fd").c_str())) {
        figures.descriptors = 0;
        while (const dirent* entry = readdir(fds))
            figures.descriptors += entry->d_name[0] != '.';
        closedir(fds);
    }
    // The name in stat may hold blanks: the fields are counted from its closing parenthesis.
    std::ifstream statFile(folder + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const size_t end = stat.rfind(')');
    if (end != std::string::npos) {
        // Adding 2 skips the parenthesis and the blank, so the first token is field 3. Fields 14
        // and 15 are user and system time in clock ticks.
        std::istringstream fields(stat.substr(end + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14)
                ticks += std::stod(field);
        // For example, 250 ticks at 100 ticks per second is 2.5 s.
        figures.cpuSeconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return figures;
}

TSpread SpreadOf(std::vector<double> values)
{
    TSpread spread;
    spread.count = values.size();
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    // An even count takes the upper middle, so 4 values give index 2.
    spread.median = values[values.size() / 2];
    // For 50 values, 50 * 99 / 100 = 49, the largest value; for 1000 values the index is 990.
    spread.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    spread.max = values.back();
    return spread;
}
