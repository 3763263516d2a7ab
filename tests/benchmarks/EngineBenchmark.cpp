// How fast the driver takes in the radio's replies, whether it allocates while doing so,
// and what one poll cycle costs the processor. Figures are printed, never asserted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <pty.h>
#include <string>
#include <unistd.h>

#include "ElecraftRadio.h"

namespace {
std::atomic<long> allocations{0};
}

// Counting every allocation: the replaced operators take their memory from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

using namespace tarnwick;

std::string Bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(static_cast<char>(v));
    return text;
}

// What a K3 answers to one poll cycle, plus an auto-info push, as it appears on the line.
std::string RecordedCycle()
{
    return "IC" + Bytes({0x80, 0xC1, 0x80, 0x80, 0x80}) + ";RT0;XT0;DS" +
           Bytes({'@', '1', '4', 0x80 | '0', '6', '0', 0x80 | '0', '0', 0x80, 0x90}) +
           ";LK0;MD3;DB 7.025.00;IF00014060000     +000000 0003000001 ;FW0050;AG120;AG$100;RG250;RG$250;"
           "KS025;PC100;SM0007;TQ0;TB000;MG030;FB00007025000;IF00014060010     +000000 0003000001 ;";
}

void ReplyStream(benchmark::State& state)
{
    TElecraftRadio radio("K3,x,38400,8,1,NONE,x,NRND", "NONE");
    std::string stream;
    while (stream.size() < 64 * 1024)
        stream += RecordedCycle();
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    long before = allocations;
    for (auto _ : state)
        radio.ReceiveBytes(bytes, static_cast<int>(stream.size()));
    long made = allocations - before;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
    state.counters["allocations_per_byte"] =
        static_cast<double>(made) / (static_cast<double>(state.iterations()) * static_cast<double>(stream.size()));
    state.counters["replies_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(stream.size() / RecordedCycle().size()) * 21,
        benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(radio.State().vfoAFrequency);
}
BENCHMARK(ReplyStream)->Unit(benchmark::kMicrosecond);

// One poll cycle written to a pseudo-terminal; its waits are sleeps, so the processor
// time is what the cycle really costs.
void PollCycle(benchmark::State& state)
{
    int master = -1, slave = -1;
    char device[128];
    if (openpty(&master, &slave, device, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    char folderName[] = "/tmp/tarnwick-bench-XXXXXX";
    std::string folder = mkdtemp(folderName);
    std::filesystem::create_symlink(device, folder + "/COM9");
    setenv("VELMORA_PORTS", folder.c_str(), 1);
    {
        TElecraftRadio radio("K3,x,38400,8,1,NONE,x,NRND", "COM9");
        radio.Connect(0, 2, folder);
        char drain[4096];
        for (auto _ : state) {
            radio.PollCycle();
            state.PauseTiming();
            while (read(master, drain, sizeof drain) == static_cast<ssize_t>(sizeof drain)) { }
            state.ResumeTiming();
        }
        radio.CloseLink();
    }
    close(slave);
    close(master);
    std::filesystem::remove_all(folder);
}
BENCHMARK(PollCycle)->Iterations(5)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
