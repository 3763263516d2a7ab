// What the K3 front panel's refresh costs after each parsed reply: the same state again
// (most replies of a poll cycle change nothing) and every display changing. Prints the
// time per refresh and the widgets repainted per refresh.
#include <benchmark/benchmark.h>

#include "ElecraftRadio.h"

#include <QApplication>
#include <QEvent>

#include "TfmMoreK3.h"

using namespace tarnwick;

namespace {

// Counts the paints the refreshes cause.
class TPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int64_t paints = 0;
};

struct TPanelOnScreen {
    TPanelOnScreen() : radio("K3,x,38400,8,1,NONE,x,NRND", "COM9"), panel(new TfmMoreK3(radio, false))
    {
        panel->show();
        QApplication::processEvents();
        qApp->installEventFilter(&counter);
    }
    ~TPanelOnScreen()
    {
        qApp->removeEventFilter(&counter);
        delete panel;
    }
    TElecraftRadio radio;
    TfmMoreK3* panel;
    TPaintCounter counter;
};

TPanelSnapshot Changed(TPanelSnapshot s, int i)
{
    s.radio.vfoAFrequency = 14000000 + 10 * i;
    s.radio.vfoBText = i % 2 ? "14.060.00" : "14.061.00";
    s.radio.sMeter = i % 22;
    s.radio.sMeterText = "S" + std::to_string(i % 10);
    s.radio.modeIndex = i % 8;
    s.radio.split = i % 2;
    s.radio.ritOn = i % 2;
    s.radio.ritOffset = i % 100;
    s.radio.noiseBlanker = s.radio.preamp = s.radio.attenuator = i % 2;
    s.levels = {i % 256, i % 100, i % 250, i % 100, 8 + i % 40, i % 100, i % 60};
    return s;
}

void Refresh(benchmark::State& state, bool changing)
{
    TPanelOnScreen screen;
    TPanelSnapshot base = screen.radio.Snapshot();
    screen.panel->Refresh(base);
    QApplication::processEvents();
    screen.counter.paints = 0;
    int i = 0;
    for (auto _ : state) {
        screen.panel->Refresh(changing ? Changed(base, ++i) : base);
        // The paints a refresh asks for happen when the window next draws.
        QApplication::processEvents();
    }
    state.counters["paints/refresh"] =
        benchmark::Counter(static_cast<double>(screen.counter.paints) / state.iterations());
}

void BM_RefreshLargePanelUnchanged(benchmark::State& state)
{
    Refresh(state, false);
}
BENCHMARK(BM_RefreshLargePanelUnchanged);

void BM_RefreshLargePanelEverythingChanging(benchmark::State& state)
{
    Refresh(state, true);
}
BENCHMARK(BM_RefreshLargePanelEverythingChanging);

}   // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
