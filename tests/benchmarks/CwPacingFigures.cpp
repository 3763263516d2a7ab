// Figures for CW keyed through the driver against the simulated K3, and for how soon the
// driver sees a turn of the radio's VFO knob. Prints a table; asserts nothing.
//
//   tarnwick_cw_figures [wpm ...]        (default 20 30 40)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <velmora/Events.h>
#include <velmora/UiThread.h>

#include "CwText.h"
#include "ElecraftRadio.h"
#include "SimFixture.h"

using namespace tarnwick;
using velmora::test::TSimLogLine;
using TClock = std::chrono::steady_clock;

namespace {

constexpr const char* StoredCq =
    "CQ CQ CQ DE N0CALL N0CALL N0CALL CQ CQ CQ DE N0CALL N0CALL N0CALL CQ TEST DE N0CALL N0CALL PSE K";
constexpr const char* OneOffText =
    "TNX FER CALL UR RST 599 599 NAME IS JOHN JOHN QTH NEAR DENVER CO DENVER CO HW CPY AR N0ABC DE N0CALL";
constexpr const char* TypedText = "R R TNX JOHN UR 579 579 BK";

// The simulator's seconds of the keyed characters logged after a point.
struct TKeyed {
    // The keyed characters in the order their "key" lines appear.
    std::string text;
    // The simulator's seconds, one entry per "key" line.
    std::vector<double> starts;
    // The sum of the counts carried by "key-overflow" and "key-stop" lines.
    int lost = 0;
};

// Scans the log from index from to its end. Lines of any other kind are ignored, and atoi makes a
// count that is not a number add 0.
TKeyed KeyedFrom(const std::vector<TSimLogLine>& log, size_t from)
{
    TKeyed keyed;
    for (size_t i = from; i < log.size(); ++i) {
        if (log[i].kind == "key") {
            keyed.text += log[i].text;
            keyed.starts.push_back(log[i].seconds);
        } else if (log[i].kind == "key-overflow" || log[i].kind == "key-stop") {
            keyed.lost += std::atoi(log[i].text.c_str());
        }
    }
    return keyed;
}

// Polls every 20 ms and returns whether the condition held before the limit. The callers here
// ignore the result, so after a timeout they print whatever was keyed by then.
template <class TCondition> bool WaitFor(TCondition condition, std::chrono::seconds limit)
{
    const auto end = TClock::now() + limit;
    while (!condition()) {
        if (TClock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void PrintKeying(const char* what, int wpm, const std::string& sent, const TKeyed& keyed, double callerMs)
{
    // One dot lasts 1.2 / wpm seconds, for example 60 ms at 20 WPM.
    const double dot = 1.2 / wpm;
    double idle = 0, largest = 0;
    for (size_t i = 0; i + 1 < keyed.starts.size(); ++i) {
        const double normal = KeyingUnits(std::string_view(&keyed.text[i], 1)) * dot;
        // Any time between two starts beyond the character's own keying units counts as idle. A
        // gap shorter than expected counts as zero.
        const double extra = std::max(0.0, keyed.starts[i + 1] - keyed.starts[i] - normal);
        idle += extra;
        largest = std::max(largest, extra);
    }
    double overIdeal = 0;
    if (!keyed.starts.empty()) {
        // Runs from the first start to the end of the last character's units. Divided by the units
        // of the whole text, this gives 1 when the keyed span equals the ideal.
        const double taken =
            keyed.starts.back() + KeyingUnits(keyed.text.substr(keyed.text.size() - 1)) * dot - keyed.starts.front();
        overIdeal = taken / (KeyingUnits(keyed.text) * dot);
    }
    // The printed lost figure is the larger of this shortfall and the lost count from the log.
    const long missing = static_cast<long>(sent.size()) - static_cast<long>(keyed.text.size());
    std::printf("%-10s %3d WPM  %3zu of %3zu keyed, %2ld lost%s  idle beyond spacing %.3f s, largest gap %.3f s, "
                "time/ideal %.4f, caller held %.1f ms\n",
                what, wpm, keyed.text.size(), sent.size(), std::max(missing, static_cast<long>(keyed.lost)),
                keyed.text == sent ? "" : " (text differs)", idle, largest, overIdeal, callerMs);
}

struct TBench {
    velmora::test::TSimFixture sim;
    uintptr_t radioEvent = PlatformCreateEvent(0);
    uintptr_t msgStart = PlatformCreateEvent(0);
    uintptr_t msgOver = PlatformCreateEvent(0);
    std::string folder;
    std::unique_ptr<TElecraftRadio> radio;

    explicit TBench(int wpm)
    {
        // Set before the radio is constructed and connected to the simulator's port.
        setenv("VELMORA_PORTS", sim.PortsDir().c_str(), 1);
        // mkdtemp replaces the XXXXXX in name with a new folder's name.
        char name[] = "/tmp/tarnwick-figures-XXXXXX";
        folder = mkdtemp(name) ? name : "/tmp";
        // The simulator's speed is set first. The constructor then waits up to 10 s for the driver
        // to report it, so keying runs at the requested WPM.
        sim.Do("set keyspeed " + std::to_string(wpm));
        radio = std::make_unique<TElecraftRadio>("K3,x,38400,8,1,NONE,x,NRND", sim.PortName());
        radio->ChangeEvents([&](THostEvents& events) {
            events.msgStart = msgStart;
            events.msgOver = msgOver;
        });
        radio->Connect(radioEvent, 2, folder);
        WaitFor([&] { return radio->State().keyerSpeed == wpm; }, std::chrono::seconds(10));
    }
    ~TBench()
    {
        // The driver is destroyed before its folder is removed and its events are closed.
        radio.reset();
        std::string command = "rm -rf '" + folder + "'";
        (void)std::system(command.c_str());
        for (uintptr_t event : {radioEvent, msgStart, msgOver})
            PlatformCloseEvent(event);
    }
    size_t LogSize() const { return sim.LogLines().size(); }
    bool KeyedAll(size_t from, size_t count) const { return KeyedFrom(sim.LogLines(), from).text.size() >= count; }
};

// Three runs in order: a stored message, a one-off text, and characters typed on the
// user-interface thread. Each run reads the log size before it starts, so it counts only its own
// lines.
void MeasureKeying(int wpm)
{
    TBench bench(wpm);
    const auto limit = std::chrono::seconds(120);

    size_t from = bench.LogSize();
    bench.radio->StoreMessage(0, StoredCq);
    bench.radio->StartStoredMessage(0);
    WaitFor([&] { return bench.KeyedAll(from, std::string(StoredCq).size()); }, limit);
    PrintKeying("stored", wpm, StoredCq, KeyedFrom(bench.sim.LogLines(), from), 0);
    // Waits for msgOver and a negative message index before the next run, so the one-off text does
    // not overlap the stored message.
    WaitFor([&] { return PlatformWaitEvent(bench.msgOver, 0) == 1 && bench.radio->MessageIndex() < 0; }, limit);

    from = bench.LogSize();
    auto start = TClock::now();
    bench.radio->SendCwText(OneOffText);
    // How long SendCwText kept its caller waiting.
    double callerMs = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    WaitFor([&] { return bench.KeyedAll(from, std::string(OneOffText).size()); }, limit);
    PrintKeying("one-off", wpm, OneOffText, KeyedFrom(bench.sim.LogLines(), from), callerMs);

    from = bench.LogSize();
    start = TClock::now();
    platform::RunOnUiThreadAndWait([&] {
        for (const char* c = TypedText; *c; ++c)
            bench.radio->SendKeyboardChar(*c);
    });
    // Covers the whole round trip of RunOnUiThreadAndWait.
    callerMs = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    WaitFor([&] { return bench.KeyedAll(from, std::string(TypedText).size()); }, limit);
    PrintKeying("keyboard", wpm, TypedText, KeyedFrom(bench.sim.LogLines(), from), callerMs);
}

void MeasureVfoFollowing()
{
    // The rate comes from counting "cmd" log lines before and after ten idle seconds.
    TBench bench(30);
    // Idle line traffic first, over ten seconds of polling.
    auto commands = [&] {
        size_t count = 0;
        for (const TSimLogLine& line : bench.sim.LogLines())
            count += line.kind == "cmd";
        return count;
    };
    size_t before = commands();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    std::printf("idle line traffic: %.1f commands a second\n", (commands() - before) / 10.0);

    std::vector<double> latencies;
    // Thirty turns alternate between +1000 and -1000. A turn whose frequency never changes is
    // recorded as about 5000 ms.
    for (int turn = 0; turn < 30; ++turn) {
        const int32_t was = bench.radio->State().vfoAFrequency;
        bench.sim.Do("turn a " + std::to_string(turn % 2 ? -1000 : 1000));
        const auto start = TClock::now();
        WaitFor([&] { return bench.radio->State().vfoAFrequency != was; }, std::chrono::seconds(5));
        latencies.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
        // The pause varies from 200 ms to 422 ms with turn % 7.
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + 37 * (turn % 7)));
    }
    // With 30 samples, the median printed is element 15 after sorting.
    std::sort(latencies.begin(), latencies.end());
    std::printf("VFO turned to driver's frequency (30 turns, radio's auto-info delay 300 ms): median %.0f ms, "
                "worst %.0f ms\n",
                latencies[latencies.size() / 2], latencies.back());
}

}   // namespace

int main(int argc, char** argv)
{
    std::vector<int> speeds;
    // atoi turns an argument that is not a number into 0 WPM.
    for (int i = 1; i < argc; ++i)
        speeds.push_back(std::atoi(argv[i]));
    if (speeds.empty())
        speeds = {20, 30, 40};
    for (int wpm : speeds)
        MeasureKeying(wpm);
    MeasureVfoFollowing();
    return 0;
}
