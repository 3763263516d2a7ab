// Figures of the network control port with the driver on the simulated radio: plain "f"
// and "F" requests a second for one client, the latency of "f" while the driver polls,
// and the processor time the port's threads take while three clients poll every 100 ms.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include <velmora/Events.h>
#include <velmora/Files.h>

#include "DriverLibrary.h"
#include "NetClients.h"
#include "SimFixture.h"
#include "Tarnwick.h"

using namespace std::chrono;
using namespace tarnwick::test;

namespace {

// Processor seconds of this process's threads with the given name prefix.
double ThreadCpuSeconds(const std::string& prefix)
{
    // Adds up each matching thread's user and system clock ticks. Each thread has a directory
    // under /proc/self/task. The "." and ".." entries have no comm file, so the getline fails and
    // they are skipped.
    double ticks = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks)) {
            std::string base = std::string("/proc/self/task/") + entry->d_name;
            std::ifstream commFile(base + "/comm");
            std::string comm;
            // rfind with position 0 only matches at the start, so this keeps only threads whose
            // name begins with the prefix.
            if (!std::getline(commFile, comm) || comm.rfind(prefix, 0) != 0)
                continue;
            std::ifstream statFile(base + "/stat");
            std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
            // The second field of stat is the thread name in parentheses, and that name may hold
            // spaces. Parsing therefore starts two characters past the last ')', so values[0] is
            // the state field. utime and stime, the 14th and 15th fields, then fall at indexes 11
            // and 12.
            std::istringstream fields(stat.substr(stat.rfind(')') + 2));
            std::string field;
            std::vector<std::string> values;
            while (fields >> field)
                values.push_back(field);
            if (values.size() > 12)
                ticks += std::stod(values[11]) + std::stod(values[12]);   // utime, stime
        }
        closedir(tasks);
    }
    // Ticks become seconds: for example, 250 ticks at 100 ticks a second is 2.5 s.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // Picks a rank by truncating into the sorted copy. With 500 values, 0.5 gives index 249, 0.99
    // gives floor(0.99 × 499) = 494, and 1.0 gives the last, the largest.
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

}   // namespace

int main()
{
    velmora::test::TSimFixture sim;
    setenv("VELMORA_PORTS", sim.PortsDir().c_str(), 1);
    uintptr_t radioEvent = PlatformCreateEvent(0);
    CONNECTRADIO(sim.PortName().c_str(), radioEvent, "K3,x,38400,8,1,NONE,x,NRND", 1);
    int32_t port = 0;
    // Asked with port 0, the number the port opened on comes back through &port; zero or less
    // means no port.
    SETRADIOSHARING(1, "127.0.0.1", 0, &port, 1);
    if (port <= 0) {
        std::printf("the port did not open\n");
        return 1;
    }
    TRawClient client(port);
    // One request outside the timing, so connecting and the first answer are not counted in the
    // rate.
    client.Ask("f");

    const int gets = 3000;
    auto start = steady_clock::now();
    for (int i = 0; i < gets; ++i)
        client.Ask("f");
    double seconds = duration<double>(steady_clock::now() - start).count();
    std::printf("plain f: %d requests in %.2f s, %.0f requests/s\n", gets, seconds, gets / seconds);

    const int sets = 40;
    start = steady_clock::now();
    for (int i = 0; i < sets; ++i)
        client.Ask("F " + std::to_string(7030000 + (i % 2) * 1000));
    seconds = duration<double>(steady_clock::now() - start).count();
    std::printf("plain F: %d requests in %.2f s, %.1f requests/s (each waits for the radio's reply)\n", sets, seconds,
                sets / seconds);

    std::vector<double> latencies;
    for (int i = 0; i < 500; ++i) {
        auto asked = steady_clock::now();
        client.Ask("f");
        latencies.push_back(duration<double, std::micro>(steady_clock::now() - asked).count());
        // The pause spreads the requests among the driver's own polls instead of sending them back
        // to back.
        std::this_thread::sleep_for(10ms);
    }
    std::printf("f while the driver polls: median %.0f us, 99th percentile %.0f us, longest %.0f us\n",
                Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 1.0));

    const auto window = 20s;
    double idleBefore = ThreadCpuSeconds("rig-share");
    std::this_thread::sleep_for(window);
    // A baseline over the same window with no clients, for comparing with the busy figure.
    double idle = ThreadCpuSeconds("rig-share") - idleBefore;
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::vector<std::thread> pollers;
    // Taken before the threads start, so their connecting is counted in the busy time.
    double busyBefore = ThreadCpuSeconds("rig-share");
    for (int i = 0; i < 3; ++i)
        pollers.emplace_back([&] {
            // Each thread has its own connection; stop, answered and port are shared by reference.
            TRawClient poller(port);
            while (!stop) {
                poller.Ask("f");
                poller.Ask("m", 2);
                poller.Ask("t");
                // Counts the requests of each round; what came back is not checked.
                answered += 3;
                std::this_thread::sleep_for(100ms);
            }
        });
    std::this_thread::sleep_for(window);
    // Read before stop is set, so only the polling window is measured, not the joins.
    double busy = ThreadCpuSeconds("rig-share") - busyBefore;
    stop = true;
    for (std::thread& poller : pollers)
        poller.join();
    double windowSeconds = duration<double>(window).count();
    // A share of one processor over the window: 0.4 s in 20 s is 2%.
    std::printf("port threads' processor time: %.2f%% idle, %.2f%% with three clients asking f, m, t every "
                "100 ms (%d answers in %.0f s)\n",
                100 * idle / windowSeconds, 100 * busy / windowSeconds, answered.load(), windowSeconds);

    int32_t closed = 0;
    SETRADIOSHARING(0, "", 0, &closed, 1);
    std::string folder = tarnwick::TDriverLibrary::Instance().LibraryFolder();
    DISCONNECTRADIO(1);
    platform::RemoveFile(folder + "/K3_Restart.rst");
    PlatformCloseEvent(radioEvent);
    return 0;
}
