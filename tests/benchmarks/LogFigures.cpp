// Figures for a default log of a lifetime (100,000 contacts by default): the time to read it
// at start (on the loading thread, and the part left to the user-interface thread), the
// memory it takes, the worked-before answer for each keystroke of a call typed letter by
// letter, and the log window on it (offscreen): following a call typed, and a scroll through
// the list page by page. Prints a table; asserts nothing.
//
//   corvalt_log_figures [contacts]
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <TextHelpers.h>

#include "ContactLog.h"
#include "DefaultLogGenerator.h"
#include "TempFolder.h"
#include "TfmShowLog.h"

using TClock = std::chrono::steady_clock;

namespace {

double Ms(TClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The machine is shared: the CPU time of this thread is the figure to compare, wall time is
// for the record.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times one step both ways.
struct TStepTimes {
    std::vector<double> cpu, wall;
    template <typename TStep> void Time(TStep step)
    {
        const double cpuStart = ThreadCpuMs();
        const auto start = TClock::now();
        step();
        wall.push_back(Ms(TClock::now() - start));
        cpu.push_back(ThreadCpuMs() - cpuStart);
    }
};

template <typename T> T Percentile(std::vector<T> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

struct TLoadTimes {
    double total = 0, onUiThread = 0;
};

void PrintSpread(const char* what, const std::vector<double>& values, const char* unit)
{
    std::printf("%-44s median %8.2f %s   99th %8.2f %s   99.9th %8.2f %s   worst %8.2f %s\n", what,
                Percentile(values, 0.5), unit, Percentile(values, 0.99), unit, Percentile(values, 0.999), unit,
                Percentile(values, 1.0), unit);
}

// The log window on the loaded log: the call typed letter by letter, then a scroll through
// the whole list, each page painted.
void WindowFigures(const TContactLog& log, const std::vector<std::string>& calls)
{
    std::array<int32_t, LogFieldCount> widths{};
    TfmShowLog window(log, widths, nullptr);
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();
    TStepTimes follows;
    for (size_t i = 0; i < calls.size(); i += 20)
        for (size_t typed = 1; typed <= calls[i].size(); ++typed)
            follows.Time([&] {
                window.Follow(calls[i].substr(0, typed));
                window.sgContacts->viewport()->repaint();
            });
    TStepTimes clears;
    for (int i = 0; i < 20; ++i)
        clears.Time([&] {
            window.Follow(i % 2 ? "" : "K1");
            window.sgContacts->viewport()->repaint();
        });
    PrintSpread("log window follows a keystroke, CPU", follows.cpu, "ms");
    PrintSpread("  wall", follows.wall, "ms");
    PrintSpread("log window back to the whole log, CPU", clears.cpu, "ms");
    PrintSpread("  wall", clears.wall, "ms");
    window.Follow("");
    QScrollBar* bar = window.sgContacts->verticalScrollBar();
    TStepTimes pages;
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep()))
        pages.Time([&] {
            bar->setValue(value);
            window.sgContacts->viewport()->repaint();
        });
    PrintSpread("log window scrolls a page and paints it, CPU", pages.cpu, "ms");
    PrintSpread("  wall", pages.wall, "ms");
    std::printf("  %zu pages\n", pages.cpu.size());
}

TLoadTimes Load(TContactLog& log, const std::string& path)
{
    std::atomic<bool> done = false;
    const auto start = TClock::now();
    log.StartLoading(path, [&] { done = true; });
    const auto started = TClock::now();
    while (!done)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto read = TClock::now();
    log.TakeLoaded();
    const auto end = TClock::now();
    // What the window's thread spends: starting the thread, and taking the loaded log in.
    return {Ms(end - start), Ms(started - start) + Ms(end - read)};
}

}   // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    const uint32_t count = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 100000;
    TTempFolder folder;
    const std::string path = folder.File("Velmora_DEFAULTLOG.txt");
    if (!loggen::WriteDefaultLog(path, count)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("default log: %u contacts, %.1f MB\n\n", count,
                static_cast<double>(std::filesystem::file_size(path)) / 1e6);

    std::vector<TLoadTimes> loads;
    for (int run = 0; run < 5; ++run) {
        TContactLog log;
        loads.push_back(Load(log, path));
    }
    std::vector<double> totals, uiParts;
    for (const TLoadTimes& load : loads) {
        totals.push_back(load.total);
        uiParts.push_back(load.onUiThread);
    }
    PrintSpread("load (5 runs), start to contacts in place", totals, "ms");
    PrintSpread("  of it on the user-interface thread", uiParts, "ms");

    const size_t heapBefore = mallinfo2().uordblks;
    TContactLog log;
    Load(log, path);
    const size_t heapAfter = mallinfo2().uordblks;
    std::printf("memory of the loaded log             %7.1f MB (%.0f bytes a contact)\n",
                static_cast<double>(heapAfter - heapBefore) / 1e6,
                static_cast<double>(heapAfter - heapBefore) / std::max<size_t>(1, log.Size()));
    std::printf("contacts %zu, lines skipped %zu\n\n", log.Size(), log.Skipped());

    // Calls typed letter by letter, as the sending panel answers them: worked ones (friends
    // with hundreds of contacts among them) and new ones.
    std::vector<std::string> calls;
    for (size_t position = 0; position < log.Size(); position += std::max<size_t>(1, log.Size() / 2000))
        calls.emplace_back(log.Contact(position).Field(5));
    for (uint32_t n = 0; n < 500; ++n)
        calls.push_back(loggen::Station(10000000 + n));
    std::vector<double> lookups;
    size_t answered = 0;
    for (const std::string& call : calls)
        for (size_t typed = 1; typed <= call.size(); ++typed) {
            const std::string text = call.substr(0, typed);
            const auto start = TClock::now();
            std::string said;
            if (IsCallSign(text.c_str()))
                said = WorkedBeforeText(log.WorkedBefore(text, 20, "CW"));
            lookups.push_back(Ms(TClock::now() - start) * 1000.0);
            answered += !said.empty();
        }
    std::printf("%zu keystrokes, %zu with an answer to show\n", lookups.size(), answered);
    PrintSpread("worked-before answer per keystroke", lookups, "us");
    std::printf(
        "keystrokes over 1 ms: %zu\n\n",
        static_cast<size_t>(std::count_if(lookups.begin(), lookups.end(), [](double us) { return us > 1000; })));
    WindowFigures(log, calls);
    return 0;
}
