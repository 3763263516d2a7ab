// Figures to read, not limits: how soon the log line follows the radio, how soon a turn of
// the VFO knob is painted, how soon F1 keys, and pictures of the window in its usual states
// (build/screenshots/).
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <QDir>

#include "MainWindowFixture.h"

namespace {

using TClock = std::chrono::steady_clock;

void SaveScreenshot(QWidget* window, const char* name)
{
    const QString folder = QString(VELMORA_STAGE_DIR) + "/../screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().save(folder + "/" + name + ".png")) << name;
}

double Milliseconds(TClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The end of the radio's command log, for a failure message.
std::string LastLogLines(const velmora::test::TSimFixture& sim, size_t count)
{
    const std::vector<velmora::test::TSimLogLine> lines = sim.LogLines();
    std::string text;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        text += lines[i].kind + " " + lines[i].text + "\n";
    return text;
}

TEST_F(MainWindow, FiguresAndPictures)
{
    sim.Do("set keyspeed 30");
    install.Write("Velmora_MSGTEMPLATE.txt",
                  "MSG=CQ,CQ CQ CQ DE " + OwnCall + " " + OwnCall + " " + OwnCall + " K\nMSG=73,TU 73\n");
    Start();
    SaveScreenshot(fmMain.get(), "corvalt-main-disconnected");
    ConnectAndWaitForTheRadio();
    Type(5, "W1AW");
    Type(6, "579");
    SaveScreenshot(fmMain.get(), "corvalt-main-connected");

    std::vector<double> delays;
    for (int change = 0; change < 30; ++change) {
        const int khz = 7001 + change;
        const auto start = TClock::now();
        sim.Do("set vfoa " + std::to_string(khz * 1000));
        ASSERT_TRUE(Serve([&] { return Cell(1) == std::to_string(khz); }, 20000ms));
        delays.push_back(Milliseconds(TClock::now() - start));
    }
    std::sort(delays.begin(), delays.end());
    std::printf("VFO change to FREQ cell over %zu changes: median %.0f ms, worst %.0f ms\n", delays.size(),
                delays[delays.size() / 2], delays.back());

    const auto pressed = TClock::now();
    PressKey(Qt::Key_F1);
    ASSERT_TRUE(Serve([&] {
        for (const velmora::test::TSimLogLine& line : sim.LogLines())
            if (line.kind == "key")
                return true;
        return false;
    })) << LastLogLines(sim, 40);
    std::printf("F1 to the first keyed character: at most %.0f ms\n", Milliseconds(TClock::now() - pressed));
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text() == "Sending CQ"; }));
    SaveScreenshot(fmMain.get(), "corvalt-main-sending");
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text().isEmpty(); }, 60000ms));

    // A dot is 1200/WPM ms; a character with its gap at most 22 dots, a word gap 7.
    std::vector<double> times;
    for (const velmora::test::TSimLogLine& line : sim.LogLines())
        if (line.kind == "key")
            times.push_back(line.seconds * 1000);
    double widest = 0;
    for (size_t i = 1; i < times.size(); ++i)
        widest = std::max(widest, times[i] - times[i - 1]);
    const double dot = 1200.0 / 30;
    std::printf("Keyed %zu characters; widest step between starts %.0f ms (%.1f dots; over 29 dots means the "
                "radio's buffer ran empty)\n",
                times.size(), widest, widest / dot);
}

// Times two moments on the user-interface thread: the first event after the driver's getter
// returns a new frequency (the driver handles replies there, so it knew just before), and the
// first paint of a control once it shows something new.
class TKnobClock : public QObject {
public:
    using TGetter = void (*)(int32_t* frequencyHz, int32_t radioId);

    TKnobClock(TGetter getter, QWidget* freqCell, QWidget* frontPanelDisplay)
        : getter(getter), freqCell(freqCell), display(frontPanelDisplay)
    {
        qApp->installEventFilter(this);
    }
    ~TKnobClock() override { qApp->removeEventFilter(this); }

    // Starts a trial: what the getter and the two controls show now is the old value.
    void Arm(std::function<QString()> cellText)
    {
        cell = std::move(cellText);
        oldFrequency = Frequency();
        oldCell = cell();
        oldDisplay = display->accessibleName();
        known.reset();
        cellPainted.reset();
        displayPainted.reset();
    }
    bool Done() const { return known && cellPainted && displayPainted; }

    std::optional<TClock::time_point> known, cellPainted, displayPainted;

private:
    int32_t Frequency() const
    {
        int32_t hz = 0;
        getter(&hz, 1);
        return hz;
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        const auto now = TClock::now();
        if (!known && Frequency() != oldFrequency)
            known = now;
        if (event->type() == QEvent::Paint && known) {
            if (!cellPainted && target == freqCell && cell() != oldCell)
                cellPainted = now;
            if (!displayPainted && target == display && display->accessibleName() != oldDisplay)
                displayPainted = now;
        }
        return false;
    }

    TGetter getter;
    QWidget* freqCell;
    QWidget* display;
    std::function<QString()> cell;
    int32_t oldFrequency = 0;
    QString oldCell, oldDisplay;
};

void PrintFigures(const char* what, std::vector<double> delays)
{
    std::sort(delays.begin(), delays.end());
    std::printf("%s over %zu knob turns: median %.1f ms, worst %.1f ms\n", what, delays.size(),
                delays[delays.size() / 2], delays.back());
}

}   // namespace

TEST_F(MainWindow, KnobTurnToThePaintedScreen)
{
    Start();
    ConnectAndWaitForTheRadio();
    void* driver = ::dlopen(app->Radios.Radio(1)->LibraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(driver, nullptr) << "the driver is loaded";
    auto getter = reinterpret_cast<TKnobClock::TGetter>(::dlsym(driver, "GETFREQUENCY"));
    ASSERT_NE(getter, nullptr);
    QWidget* display = FrontPanel()->findChild<QWidget*>("pbFreqA");
    ASSERT_NE(display, nullptr);
    TKnobClock clock(getter, Grid()->viewport(), display);

    std::vector<double> toCell, toDisplay;
    for (int trial = 0; trial < 30; ++trial) {
        clock.Arm([&] { return QString::fromStdString(Cell(1)); });
        sim.Do("turn a 1000");
        ASSERT_TRUE(Serve([&] { return clock.Done(); })) << "trial " << trial << " was not painted";
        toCell.push_back(Milliseconds(*clock.cellPainted - *clock.known));
        toDisplay.push_back(Milliseconds(*clock.displayPainted - *clock.known));
    }
    PrintFigures("Driver knows to FREQ cell painted", toCell);
    PrintFigures("Driver knows to front panel display painted", toDisplay);
    ::dlclose(driver);
}
