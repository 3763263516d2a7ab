// The K3 front panel on the real engine and the simulated radio, in an offscreen Qt
// application whose main thread processes the radio's replies.
#pragma once
#include <filesystem>
#include <functional>

// Before Qt's headers, which take the word "slots".
#include "DriverLibrary.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <velmora/UiThread.h>

#include "DriverPanels.h"
#include "DriverTestSupport.h"
#include "TfmMoreK3.h"

namespace tarnwick::test {

// Each test builds its own simulator and radio, connects it as radio 2 with the temporary folder,
// opens the large panel, and waits until replies have reached it. Members are destroyed in reverse
// order, so `radio` goes before `sim`, while `panels` is deleted by hand in TearDown.
class K3PanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Kept static because QApplication holds on to argc and argv for its lifetime; the
        // application is made only if none exists and is never deleted.
        static int argc = 1;
        static char name[] = "k3panel";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        platform::InstallQtUiDispatcher();
    }

    void SetUp() override
    {
        // The menu text files come from the source tree; copy_file with default options fails if
        // the target already exists, so this relies on each fixture having a new folder.
        for (const char* file : {"K3_MENUS.txt", "K3MenuHelp.txt"})
            std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) + "/data/Devices/" + file,
                                       folder.Path + "/" + file);
        panels = new TDriverPanels(qApp);
        InstallDriverWindows(panels);
        radio = std::make_unique<TElecraftRadio>(K3Line, sim.PortName());
        // The radio's host events go to test events, so a test can wait on logRequest or msgOver.
        radio->ChangeEvents([&](THostEvents& events) {
            events.msgOver = msgOver.handle;
            events.logRequest = logRequest.handle;
        });
        radio->Connect(radioEvent.handle, 2, folder.Path);
        OpenLargePanel(*radio, folder.Path);
        ASSERT_TRUE(Pump([&] { return Panel() && Panel()->isVisible(); }));
        // The first replies have reached the window.
        ASSERT_TRUE(Pump([&] { return Find<QLineEdit>("ebFreqA")->text() != "0.000.000"; }));
    }

    void TearDown() override
    {
        // `radio` is null when a test has already closed and reset it itself.
        if (radio) {
            radio->CloseLink();
            panels->ReleaseRadio(*radio);
        }
        // Fifty milliseconds of event processing let queued replies and timers run before the
        // panels they might reach are deleted.
        Pump([] { return false; }, std::chrono::milliseconds(50));
        InstallDriverWindows(nullptr);
        delete panels;
    }

    // Null when the radio is gone or no large panel is open for it.
    TfmMoreK3* Panel() const { return radio ? panels->LargeK3Panel(*radio) : nullptr; }

    template <typename W = QWidget> W* Find(const char* name) const
    {
        W* widget = Panel() ? Panel()->findChild<W*>(name) : nullptr;
        // A missing widget is recorded as a non-fatal failure naming it, and null is still
        // returned.
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    // Processes replies and timers until the condition holds or the deadline passes.
    static bool Pump(const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = std::chrono::seconds(15))
    {
        // Each round processes at most 20 ms of events, checks the condition, then sleeps 10 ms;
        // with a condition that is always false it is a fixed wait for the whole timeout.
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Returns the simulator's reply, such as "ok 14045000" for "vfoa".
    std::string SimValue(const std::string& field) { return sim.Control("get " + field); }

    platform::TMessageRecorder messages;
    TSimulatedRadio sim;
    TTempFolder folder;
    TTestEvent radioEvent, msgOver, logRequest;
    TDriverPanels* panels = nullptr;
    std::unique_ptr<TElecraftRadio> radio;
};

}   // namespace tarnwick::test
