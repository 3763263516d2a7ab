// Start-up figures of the application core: a big names history and a full settings load.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "TempFolder.h"
#include "TextFields.h"

namespace {

// Turns the number into a distinct call, so 42 gives K42ZZ and every station in the history has
// its own call.
std::string CallSign(int64_t number)
{
    std::string call = "K";
    call += std::to_string(number);
    call += "ZZ";
    return call;
}

// A club roster's worth of stations, each member on two lines (FOC and CWOps).
std::string NamesHistory(int stations)
{
    std::string text;
    for (int i = 0; i < stations; ++i) {
        // Both lines share the call, name and number and differ only in their last field, so each
        // call appears twice.
        const std::string line = CallSign(i) + ",Op," + std::to_string(i + 1);
        text += line + ",FOC\n";
        text += line + ",CWOP\n";
    }
    return text;
}

void ReadNamesHistory(benchmark::State& state)
{
    TTempFolder folder;
    const std::string path = folder.Write("Names.txt", NamesHistory(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        TOperatorList names;
        names.Read(path);
        benchmark::DoNotOptimize(names.Operators().data());
    }
    // Two lines per station, so the items counted are lines read: range 1000 gives 2000 per
    // iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(ReadNamesHistory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void LookUpOperator(benchmark::State& state)
{
    TOperatorList names;
    // The history is fed line by line outside the timed loop, so only LookUp is measured.
    for (const std::string& line : SplitFields(NamesHistory(static_cast<int>(state.range(0))), '\n', true))
        names.AddLine(line);
    // The call of the last station built, the final entry added.
    const std::string last = CallSign(state.range(0) - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(names.LookUp(last, true, true, 30));
}
BENCHMARK(LookUpOperator)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void LoadShippedSettings(benchmark::State& state)
{
    TTempFolder folder;
    // The shipped program folder is copied once, outside the loop; each iteration builds a fresh
    // app that loads the same settings.
    folder.CopyFrom(VELMORA_STAGE_DIR);
    platform::TMessageRecorder recorder;
    for (auto _ : state) {
        TCorvaltApp app(folder.Path);
        benchmark::DoNotOptimize(app.LoadSettings());
    }
}
BENCHMARK(LoadShippedSettings)->Unit(benchmark::kMicrosecond);

void WriteRestartFile(benchmark::State& state)
{
    TTempFolder folder;
    TCorvaltApp app(folder.Path);
    // Each iteration rewrites the same file in the same folder.
    for (auto _ : state)
        app.WriteRestartFile();
}
BENCHMARK(WriteRestartFile)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
