// Figures to read, not limits: how soon the log line follows the radio, how soon F1 keys,
// and pictures of the window in its usual states (build/screenshots/).
#include <algorithm>
#include <cstdio>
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
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ CQ CQ DE N0CALL N0CALL N0CALL K\nMSG=73,TU 73\n");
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

} // namespace
