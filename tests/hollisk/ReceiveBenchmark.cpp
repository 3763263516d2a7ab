// How fast the receiver cuts, parses and files records: a 9600-baud line brings about
// 15 records a second, so both figures should be far above that.
#include <benchmark/benchmark.h>

#include <velmora/Files.h>

#include "LogRecord.h"
#include "QsoLogData.h"
#include "RecordFramer.h"
#include "TempFolder.h"

namespace {

const std::string Record = "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC:;";

void FramingAndParsing(benchmark::State& state)
{
    TRecordFramer framer;
    TLogFields fields;
    for (auto _ : state) {
        for (char byte : Record)
            if (framer.Feed(static_cast<uint8_t>(byte)))
                ParseLogRecord(framer.Record(), fields, true);
        benchmark::DoNotOptimize(fields);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * Record.size());
}
BENCHMARK(FramingAndParsing);

// One read of the line as the reader thread hands it over, each record on the disk
// before the read is done.
void ReceivingAndFilingDurably(benchmark::State& state)
{
    TTempFolder folder;
    const std::string logFile = folder.Path + "log.txt";
    platform::AppendDurable(logFile, "");
    TQsoLogData data("COM1", logFile);
    std::string read;
    for (int i = 0; i < state.range(0); ++i)
        read += Record;
    for (auto _ : state)
        data.ReceiveBytes(reinterpret_cast<const uint8_t*>(read.data()), static_cast<int>(read.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReceivingAndFilingDurably)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
