// The driver as a host drives it: entry points, the display manager and the windows,
// offscreen, with the simulated radio (K3, then K2).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <map>

#include <velmora/DynamicLibrary.h>

#include "DriverPanels.h"
#include "DriverLibrary.h"
#include "DriverTestSupport.h"
#include "RadioPicture.h"
#include "TSliderPanel.h"
#include "Tarnwick.h"
#include "TfmAbout.h"
#include "TfmMoreK3.h"
#include "TfmNumPad.h"
#include "TfmSWR.h"
#include "TfmSetTabs.h"
#include "WindowTestSupport.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

class DriverWindows : public ::testing::Test {
protected:
    // Runs once per suite, before any fixture object is built, so the Qt application already
    // exists when each test constructs its `windows` member.
    static void SetUpTestSuite() { StartQtApplication(); }
    void SetUp() override { InstallDriverWindows(&windows); }   // the driver's own router
    // The order matters: radio 1 is disconnected while this fixture's windows are still installed,
    // and the router pointer is cleared before `windows` is destroyed with the fixture.
    void TearDown() override
    {
        DISCONNECTRADIO(1);
        InstallDriverWindows(nullptr);
    }
    // Connects radio 1 on the simulator's port with the given description line, points the radio
    // folder at the temporary folder, then takes the engine's radio object and serves events until
    // a keyer speed above zero has been read back. Because the ASSERTs sit in a void helper, a
    // failure returns only from ConnectTo, and the calling test goes on.
    void ConnectTo(TSimulatedRadio& sim, const char* line)
    {
        CONNECTRADIO(sim.PortName().c_str(), radioEvent.handle, line, 1);
        SETRADIODIRECTORY(folder.Path.c_str());
        radio = TDriverLibrary::Instance().Radio(1);
        ASSERT_TRUE(radio);
        // A keyer speed above zero is the sign that replies to the first polls have reached the
        // engine's state.
        ASSERT_TRUE(Serve([&] { return radio->State().keyerSpeed > 0; }));
    }
    // The compact panel currently bound to the radio; it can be null before one has been shown,
    // which is why the waits test Panel() before using it.
    TSliderPanel* Panel() { return windows.compactPanels.PanelOf(*radio); }
    // Dereferences both the panel and the named box without a check, so call it only once the
    // panel is known to exist.
    QString Text(const char* name) { return Panel()->findChild<QLineEdit*>(name)->text(); }

    platform::TMessageRecorder messages;
    TTempFolder folder;
    TTestEvent radioEvent;
    TDriverPanels windows{nullptr, TDriverLibrary::PanelHost()};
    // Shared with the engine; ConnectTo replaces it, and a test that reconnects resets it first so
    // it holds no reference to the old radio.
    std::shared_ptr<TElecraftRadio> radio;
};

// The small panel tracks the radio: 21025000 Hz shows as "21.025.000", and after the simulated
// knob turns 500 Hz it shows "21.025.500" once the next poll's reply has been drawn.
TEST_F(DriverWindows, EnableControlSubsetShowsTheSmallPanelThatFollowsTheRadio)
{
    TSimulatedRadio sim;
    sim.Do("set vfoa 21025000");
    ConnectTo(sim, K3Line);
    SHOWSMALLMORECONTROLS(1);
    ASSERT_TRUE(Serve([&] { return Panel() && Panel()->isVisible(); }));
    EXPECT_TRUE(radio->Panels().SmallShown());
    EXPECT_TRUE(Serve([&] { return Text("ebFreq") == "21.025.000"; }));
    sim.Do("turn a 500");
    EXPECT_TRUE(Serve([&] { return Text("ebFreq") == "21.025.500"; })) << "the next tick after the next poll";

    // Full: the front panel takes over on the next tick; asking for the subset brings it back.
    QTest::mouseClick(Panel()->findChild<QWidget*>("bnFull"), Qt::LeftButton);
    // The small panel hides at once on the click, while the large one is only reported as shown
    // after a later tick, hence the Serve only around LargeShown.
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_TRUE(Serve([&] { return radio->Panels().LargeShown(); }));
    EXPECT_FALSE(radio->Panels().SmallShown());
    SHOWSMALLMORECONTROLS(1);
    EXPECT_TRUE(Serve([&] { return Panel()->isVisible() && radio->Panels().SmallShown(); }));
    EXPECT_FALSE(radio->Panels().LargeShown());
}

// Quick memory row "4" holds VFO A 14074 and VFO B 14076 in kHz, so pressing key 4 must set
// 14074000 and 14076000 Hz, sent zero-padded to 11 digits as FB00014076000 and FA00014074000, with
// VFO B before VFO A and the mode and AN commands after.
TEST_F(DriverWindows, ThePadRecallsAStoredMemoryOntoVfoA)
{
    TSimulatedRadio sim;
    ConnectTo(sim, K3Line);
    radio->LoadSettings(true);   // the ten memories of a new settings file, "00" to "09"
    radio->ChangeLists([](TRadioLists& lists) {
        lists.StoreQuickMemoryRow({"4", "FT8", "14074", "14076", "USB", "1"});
    });
    // The answer acts on the pad while ShowNumPad holds it open, so `found` is already settled
    // when ShowNumPad returns and no Serve is needed before the check.
    TModalAnswer<TfmNumPad> answer(
        [](TfmNumPad& pad) { QTest::mousePress(pad.findChild<QWidget*>("pbNum04"), Qt::LeftButton); });
    QWidget panel;
    windows.dialogs.ShowNumPad(*radio, panel);
    ASSERT_TRUE(answer.found);
    EXPECT_TRUE(Serve([&] { return sim.Control("get vfoa") == "ok 14074000"; })) << sim.Control("get vfoa");
    EXPECT_TRUE(Serve([&] { return sim.Control("get vfob") == "ok 14076000"; })) << sim.Control("get vfob");
    EXPECT_TRUE(Serve([&] { return sim.ReceivedInOrder({"FB00014076000;", "FA00014074000;", "MD2;", "AN1;"}); }));
}

// The pad is centred horizontally on the front panel's frame and shares its top edge; e.g. a frame
// at left 140 and 798 wide with a 300-wide pad gives 140 + 399 - 150 = 389.
TEST_F(DriverWindows, TheQuickMemoryPadOpensCentredOnTheFrontPanelsTop)
{
    TSimulatedRadio sim;
    ConnectTo(sim, K3Line);
    SHOWMORECONTROLS(1);
    ASSERT_TRUE(Serve([&] { return windows.LargeK3Panel(*radio) && windows.LargeK3Panel(*radio)->isVisible(); }));
    QWidget* panel = windows.LargeK3Panel(*radio);
    // Moving the front panel to a known spot keeps the expected pad position from matching some
    // default position by chance.
    panel->move(140, 90);
    QRect pad;
    TModalAnswer<TfmNumPad> answer([&](TfmNumPad& fm) {
        pad = fm.frameGeometry();
        // Rejecting closes the pad without recalling anything, so only its geometry is taken.
        fm.reject();
    });
    QTest::mouseClick(panel->findChild<QWidget*>("pbMemToVfo"), Qt::LeftButton);
    ASSERT_TRUE(answer.found);
    const QRect front = panel->frameGeometry();
    EXPECT_EQ(pad.left(), front.left() + front.width() / 2 - TfmNumPad::PadWidth / 2);
    EXPECT_EQ(pad.top(), front.top());
}

TEST_F(DriverWindows, AboutShowsTheConnectedRadio)
{
    TSimulatedRadio sim;
    ConnectTo(sim, K3Line);
    // The About box is shown with a radio picture present in the radio folder, and the screenshot
    // and the empty message list cover that case.
    ASSERT_TRUE(DrawRadioPicture(true).save(QString::fromStdString(folder.Path + "/K3_Large.bmp"), "BMP"));
    std::map<std::string, QString> shown;
    TModalAnswer<TfmAbout> answer([&](TfmAbout& fm) {
        for (const char* box : {"ebRadioModel", "ebBaudRate", "ebStop", "ebParity", "ebManual"})
            shown[box] = fm.findChild<QLineEdit*>(box)->text();
        Screenshot(fm, "TfmAbout_K3");
        QTest::keyClick(&fm, Qt::Key_Escape);
    });
    SHOWABOUT();
    ASSERT_TRUE(answer.found);
    EXPECT_EQ(shown["ebRadioModel"], "K3");
    EXPECT_EQ(shown["ebBaudRate"], "38400");
    EXPECT_EQ(shown["ebStop"], "1");
    EXPECT_EQ(shown["ebParity"], "NONE");
    EXPECT_EQ(shown["ebManual"], "K3.pdf");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(DriverWindows, TheAboutBoxDatesTheLibraryThatIsLoadedNotAFileInTheRadioFolder)
{
    TSimulatedRadio sim;
    ConnectTo(sim, K3Line);
    // An installed suite keeps its library out of the station's folder; a stale copy there is not the one running.
    const std::string stale = folder.Write("Tarnwick.dll", "an old copy");
    // Four hundred days back puts the stale copy in a different year from today, so the year check
    // below can only pass on the running library's own date.
    std::filesystem::last_write_time(stale,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    QString date;
    TModalAnswer<TfmAbout> answer([&](TfmAbout& fm) {
        date = fm.findChild<QLineEdit*>("ebDLLDate")->text();
        QTest::keyClick(&fm, Qt::Key_Escape);
    });
    SHOWABOUT();
    ASSERT_TRUE(answer.found);
    // The address of an entry point gives the path of the module that contains it, which is the
    // library actually loaded by this process.
    const std::string running = platform::ModulePathOf(reinterpret_cast<const void*>(&SHOWABOUT));
    ASSERT_TRUE(std::filesystem::exists(running)) << running;
    const QString year = QString::number(QFileInfo(QString::fromStdString(running)).lastModified().date().year());
    // The year must appear between a dash and a space in the box's date text.
    EXPECT_TRUE(date.contains("-" + year + " ")) << date.toStdString() << " for " << running;
    EXPECT_FALSE(date.contains("1899")) << date.toStdString();
}

TEST_F(DriverWindows, SetParametersChangesSurviveARestart)
{
    TSimulatedRadio sim;
    ConnectTo(sim, K3Line);
    {
        TModalAnswer<TfmSetTabs> answer([](TfmSetTabs& fm) {
            // Only the 750 ms hold-time button and quick memory 4 are changed; Apply writes them
            // before the box is left.
            QTest::mouseClick(fm.findChild<QRadioButton*>("rgHoldTime_750"), Qt::LeftButton, {}, QPoint(6, 6));
            fm.findChild<QLineEdit*>("ebQMemLabel4")->setText("FT8");
            fm.findChild<QLineEdit*>("ebQMemVfoA4")->setText("14074");
            fm.findChild<QLineEdit*>("ebQMemVfoB4")->setText("14074");
            QTest::mouseClick(fm.findChild<QWidget*>("bnApply"), Qt::LeftButton);
        });
        SHOWCONFIG();
        ASSERT_TRUE(answer.found);
    }
    EXPECT_EQ(radio->Settings().holdMs, 750);
    // The test drops its reference before the disconnect and takes a new one from ConnectTo
    // afterwards.
    radio.reset();
    DISCONNECTRADIO(1);

    // Reconnecting on the same simulator and folder makes the second box read what the first one
    // stored.
    ConnectTo(sim, K3Line);
    QString hold, label;
    TModalAnswer<TfmSetTabs> answer([&](TfmSetTabs& fm) {
        // The hold time is read back as the text of whichever rgHoldTime button is checked.
        for (QRadioButton* button : fm.findChildren<QRadioButton*>())
            if (button->objectName().startsWith("rgHoldTime") && button->isChecked())
                hold = button->text();
        label = fm.findChild<QLineEdit*>("ebQMemLabel4")->text();
        QTest::keyClick(&fm, Qt::Key_Escape);
    });
    SHOWCONFIG();
    EXPECT_EQ(hold, "750");
    EXPECT_EQ(label, "FT8");
}

TEST_F(DriverWindows, AnSwrCheckWithNoPanelOpenShowsTheRadiosReading)
{
    TSimulatedRadio sim;
    sim.Do("swr 1.7");
    ConnectTo(sim, K3Line);
    // Commands sent while connecting are left out of the order check by starting it here.
    const size_t from = sim.Sent().size();
    QString shown;
    TModalAnswer<TfmSWR> answer([&](TfmSWR& fm) {
        shown = fm.findChild<QWidget*>("lblSWR")->property("text").toString();
        QTest::keyPress(&fm, Qt::Key_Escape, Qt::ShiftModifier);
        QTest::keyRelease(&fm, Qt::Key_Escape, Qt::ShiftModifier);
    });
    // With no panel open the SWR box appears on its own; the test serves events until the answer
    // has run.
    TURNONSWRTUNING(1);
    ASSERT_TRUE(Serve([&] { return answer.found; }));
    EXPECT_EQ(shown, "SWR=1.7-1");
    EXPECT_TRUE(Serve([&] {
        return sim.ReceivedInOrder({"SWH16;", "SWH16;", "SWT19;"}, from);
    })) << "tune on, tune off, then the ATU tunes";
    EXPECT_FALSE(radio->SwrTuneActive());
}

// A K2 line asks for both panels, yet only one panel is found for the radio: the K2's own,
// reported as the large one, with the small one never shown.
TEST_F(DriverWindows, AK2OnTheLineGetsItsOwnPanelAndNoSmallOne)
{
    TSimulatedRadio sim({"--model", "K2"});
    sim.Do("set vfoa 3560000");
    ConnectTo(sim, "K2,x,38400,8,1,NONE,x,NRND");
    SHOWSMALLMORECONTROLS(1);
    SHOWMORECONTROLS(1);
    ASSERT_TRUE(Serve([&] { return Panel() && Panel()->isVisible(); }));
    EXPECT_EQ(Panel()->windowTitle(), "K2 More Controls");
    EXPECT_TRUE(radio->Panels().LargeShown());
    EXPECT_FALSE(radio->Panels().SmallShown());
    // 3560000 Hz is shown as "3.560.000".
    EXPECT_TRUE(Serve([&] { return Text("ebFreq") == "3.560.000"; }));
}

}   // namespace
