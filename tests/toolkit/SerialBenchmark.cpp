// Figures for the serial path: how fast bytes cross a pseudo-terminal through TCommPort,
// how long a radio reply takes to reach the data handler, and the cost of the CW macro step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "PseudoTerminal.h"
#include "WaitUntil.h"
#include "SIOThread.h"
#include "TextHelpers.h"

namespace {

void ReadABurst(benchmark::State& state)
{
    TPortsFolder ports;
    TPseudoTerminal radio;
    ports.Link("COM3", radio.DevicePath());
    TCommPort port;
    port.Configure("COM3", 38400, 8, 0, 0, true, true);
    port.Open();
    const std::string burst(static_cast<size_t>(state.range(0)), 'x');
    std::string buffer(burst.size() + 1, '\0');
    for (auto _ : state) {
        radio.Send(burst);
        uint32_t got = 0;
        while (got < burst.size())
            got += port.ReadData(buffer.data() + got, static_cast<uint32_t>(burst.size()) - got);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    port.Close();
}
BENCHMARK(ReadABurst)->Arg(14)->Arg(1500)->Arg(4000)->Unit(benchmark::kMicrosecond);

// From the radio's send to the handler on the user-interface thread, at two reader periods.
void ReplyToHandler(benchmark::State& state)
{
    TPortsFolder ports;
    TPseudoTerminal radio;
    ports.Link("COM3", radio.DevicePath());
    std::atomic<size_t> received{0};
    TSIOThread reader(
        "COM3", [&](const uint8_t*, int count) { received += static_cast<size_t>(count); },
        static_cast<int>(state.range(0)), "in use");
    reader.OpenPort();
    radio.Receive(1);
    for (auto _ : state) {
        size_t before = received;
        radio.Send("FA00014030000;");
        WaitUntil([&] { return received >= before + 14; });
    }
    reader.ClosePort();
}
BENCHMARK(ReplyToHandler)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(10);

void ExpandAMessage(benchmark::State& state)
{
    char result[101];
    for (auto _ : state) {
        SubstituteMacro("CQ CQ DE # # # K", '#', "W1AW", result, 100);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ExpandAMessage);

}   // namespace

BENCHMARK_MAIN();
