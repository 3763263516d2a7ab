// Figures for the simulator: how fast it answers a poll cycle, in process and on its line.

#include "CatCommands.h"
#include "PtyClient.h"
#include "SimFixture.h"

#include <benchmark/benchmark.h>

namespace {

// What the driver asks once a cycle.
constexpr const char* kPollCycle[] = {"IC",  "RT", "XT",  "DS", "LK", "MD", "DB", "IF", "FW", "AG",
                                      "AG$", "RG", "RG$", "KS", "PC", "SM", "TQ", "TB", "MG", "FB"};

void BM_PollCycleInProcess(benchmark::State& state)
{
  k3sim::TSimRadio radio;
  for (auto _ : state)
    for (const char* get : kPollCycle)
      benchmark::DoNotOptimize(k3sim::ExecuteCat(radio, get, 1000000));
}
BENCHMARK(BM_PollCycleInProcess);

// One command and its reply through the pseudo-terminal, with no reply delay.
void BM_RoundTripOnTheLine(benchmark::State& state)
{
  velmora::test::TSimFixture sim({"--reply-delay", "0"});
  velmora::test::TPtyClient line(sim.PortPath(), B115200);
  for (auto _ : state)
    benchmark::DoNotOptimize(line.Ask("FA;"));
}
BENCHMARK(BM_RoundTripOnTheLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
