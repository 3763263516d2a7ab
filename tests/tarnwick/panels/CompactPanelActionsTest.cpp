// The small K3 panel and the K2 panel with no radio behind them: they paint from the
// snapshot they are given and do everything through the panel actions.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>

#include <velmora/Messages.h>

#include "RecordingActions.h"
#include "TfmMoreK2.h"
#include "TfmSmallMoreK3.h"
#include "WindowTestSupport.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Fixture for the tests below: each test gets a fresh TRecordingActions that the panels are built
// over. The tests set its snapshot (Shown) and band limits before building a panel, then compare
// its Calls() list with what a click or key should have sent.
class CompactPanelActions : public ::testing::Test {
protected:
    // Runs once per suite, before any panel widget is built, because Qt widgets need the
    // application object to exist first.
    static void SetUpTestSuite() { StartQtApplication(); }

    template <typename T = QWidget> static T* Find(QWidget& window, const char* name)
    {
        T* control = window.findChild<T*>(name);
        // EXPECT rather than ASSERT, so a missing name is reported with the name and the test
        // carries on with the null pointer this returns.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static void Click(QWidget& window, const char* name)
    {
        // The point (6,6) lies inside the top-left corner of even small buttons, so the press
        // lands on the control itself.
        QTest::mouseClick(Find(window, name), Qt::LeftButton, {}, QPoint(6, 6));
    }
    static QString Text(QWidget& window, const char* name) { return Find<QLineEdit>(window, name)->text(); }
    static bool Lit(QWidget& window, const char* on, const char* off)
    {
        // A two-state indicator is a pair of widgets. The check is true only when the "on" widget
        // is not hidden and the "off" one is, so both shown or both hidden counts as not lit.
        return !Find(window, on)->isHidden() && Find(window, off)->isHidden();
    }

    TRecordingActions radio;
};

TEST_F(CompactPanelActions, TheSmallPanelPaintsWhatTheSnapshotSays)
{
    radio.Shown.slot = 2;
    TfmSmallMoreK3 panel(radio);
    EXPECT_EQ(panel.objectName(), "fmSmallMoreRightK3");
    // Frequencies in Hz are shown with a dot between each group of thousands: 14045000 becomes
    // "14.045.000" and 7030000 becomes "7.030.000".
    struct Case {
        int32_t vfoA, vfoB, ritOffset;
        int afGain, rfGain, speed;
        const char* width;
        bool preamp, noiseReduction, agcOn, agcFast;
        const char *shownA, *shownB, *agcLit;
    };
    // In the third case agcOn is false while agcFast is true, and bbAGC_Off is lit. So agcOn
    // decides off before agcFast picks fast or slow. An empty bandwidth text shows as an empty
    // box.
    const Case cases[] = {
        {14045000, 7030000, -120, 150, 240, 31, "2700", true, false, true, false, "14.045.000", "7.030.000",
         "bbAGC_Slow"},
        {3550000, 21025000, 0, 0, 255, 50, "400", false, true, true, true, "3.550.000", "21.025.000", "bbAGC_Fast"},
        {1810000, 28000000, 9999, 255, 0, 10, "", false, false, false, true, "1.810.000", "28.000.000", "bbAGC_Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownA);
        // One snapshot is edited in place across the cases, so every field the checks read is set
        // again in each case.
        TPanelSnapshot& s = radio.Shown;
        s.radio.vfoAFrequency = c.vfoA;
        s.radio.vfoBFrequency = c.vfoB;
        s.radio.ritOffset = c.ritOffset;
        s.levels[int(TPanelLevel::AfGain)] = c.afGain;
        s.levels[int(TPanelLevel::RfGain)] = c.rfGain;
        s.levels[int(TPanelLevel::KeySpeed)] = c.speed;
        s.radio.bandwidthText = c.width;
        s.radio.preamp = c.preamp;
        s.radio.noiseReduction = c.noiseReduction;
        s.radio.agcOn = c.agcOn;
        s.radio.agcFast = c.agcFast;
        panel.Refresh(s);
        EXPECT_EQ(Text(panel, "ebFreq"), c.shownA);
        EXPECT_EQ(Text(panel, "ebFreqB"), c.shownB);
        EXPECT_EQ(Text(panel, "ebRIT"), QString::number(c.ritOffset));
        EXPECT_EQ(Text(panel, "ebAFG"), QString::number(c.afGain));
        EXPECT_EQ(Text(panel, "ebRFG"), QString::number(c.rfGain));
        EXPECT_EQ(Text(panel, "ebSpeed"), QString::number(c.speed));
        EXPECT_EQ(Text(panel, "ebFilterBW"), c.width);
        EXPECT_EQ(Lit(panel, "bbPreOn", "bbPreOff"), c.preamp);
        EXPECT_EQ(Lit(panel, "bbNROn", "bbNROff"), c.noiseReduction);
        // Exactly one of the three AGC indicators is visible in each case: the one named in
        // agcLit.
        for (const char* agc : {"bbAGC_Off", "bbAGC_Slow", "bbAGC_Fast"})
            EXPECT_EQ(!Find(panel, agc)->isHidden(), std::string(agc) == c.agcLit) << agc;
    }
    // During its own SWR check the clock's box shows the radio's reading.
    radio.Shown.hostOptions.showClock = false;
    // With the clock option off and an SWR check running, the clock box carries the LCD text with
    // its spaces trimmed: " 1.5-1  " becomes "1.5-1".
    radio.Shown.swrTuneActive = true;
    radio.Shown.radio.lcdText = " 1.5-1  ";
    panel.Refresh(radio.Shown);
    EXPECT_EQ(Text(panel, "ebClock"), "1.5-1");
}

TEST_F(CompactPanelActions, TheSmallPanelsKeysGoThroughTheActions)
{
    // The band limits are in kHz and the VFO is in Hz. With the frequency selected, bbSliderMax
    // below sends the band top 14350 as SetVfoA 14350000. A tune time of 0 makes the SWR check end
    // at once.
    radio.BandLow = 14000;
    radio.BandHigh = 14350;
    radio.Shown.radio.vfoAFrequency = 14045000;
    radio.Shown.tuneSeconds = 0;
    TfmSmallMoreK3 panel(radio);
    panel.show();
    panel.move(30, 40);
    EXPECT_TRUE(radio.Called("LoadSmallSettings")) << "its own settings file, read as it shows";
    // Settings are read while the panel shows. The calls are cleared afterwards so only the keys
    // below are compared.
    radio.Clear();

    // In order: band up sends SWT10; preamp sends SWT24 and then toggles its mirror; NR sends
    // SWT34 and then its mirror; bnSpeed alone sends nothing; the slider then sends the speed;
    // bbFreq selects the frequency, and bbSliderMax sends the band top; F12 cycles AGC.
    Click(panel, "bnBandUp");
    Click(panel, "bbPreOff");
    Click(panel, "bbNROff");
    Click(panel, "bnSpeed");
    Find<QSlider>(panel, "tbAdjust")->setValue(30);
    Click(panel, "bbFreq");
    Click(panel, "bbSliderMax");
    QTest::keyClick(Find(panel, "tbAdjust"), Qt::Key_F12);
    EXPECT_EQ(radio.Calls(),
              (std::vector<std::string>{"SWT10", "SWT24", "ToggleMirror " + std::to_string(int(TPanelMirror::Preamp)),
                                        "SWT34", "ToggleMirror " + std::to_string(int(TPanelMirror::NoiseReduction)),
                                        "SetKeyerSpeedLimited 30", "SetVfoA 14350000", "CycleAgc"}));

    // The SWR check gives the clock's box to the reading; with no tune time left it ends at once.
    radio.Clear();
    radio.Shown.swrTuneActive = true;
    // Shift+F7 hides the clock first, so its box can carry the reading, and then starts the timed
    // check.
    QTest::keyClick(Find(panel, "tbAdjust"), Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(radio.Calls(), (std::vector<std::string>{"SetClockShown 0", "StartSwrTuneTimedByPanel"}));
    // The stop is not part of the key press, so the test waits in the event loop for it. After the
    // stop the clock is shown again and bnSWR is enabled.
    EXPECT_TRUE(Serve([&] { return radio.Called("StopSwrTune"); }));
    EXPECT_TRUE(radio.Called("SetClockShown 1"));
    EXPECT_TRUE(Find(panel, "bnSWR")->isEnabled());

    radio.Clear();
    Click(panel, "bnFull");
    // Exactly two calls: the request for the large panel, then the close, which carries the
    // window's position after "SmallPanelClosed ".
    ASSERT_EQ(radio.Calls().size(), 2u);
    EXPECT_EQ(radio.Calls()[0], "RequestLargePanel");
    EXPECT_EQ(radio.Calls()[1].rfind("SmallPanelClosed ", 0), 0u) << "the window says where it was";
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(CompactPanelActions, TheK2PanelSendsItsOwnKeysAndRespectsItsLocks)
{
    radio.Shown.model = ModelK2;
    radio.Shown.radio.lockState = 3;
    radio.Shown.radio.bandwidthText = "1500";
    radio.Shown.radio.agcOn = true;
    TfmMoreK2 panel(radio);
    EXPECT_EQ(panel.objectName(), "fmMoreLeftK2");
    panel.show();
    // The bandwidth "1500" shows as "150" on the K2 panel. The panel has painted from the snapshot
    // on show, before any Refresh.
    EXPECT_EQ(Text(panel, "ebFilterBW"), "150");
    panel.Refresh(radio.Shown);
    EXPECT_EQ(Find(panel, "ebFreq")->toolTip(), "VFO-A is Locked");
    Click(panel, "bbFreq");
    // With lockState 3 the VFO A box is marked locked, and clicking bbFreq leaves the slider
    // without a selection.
    EXPECT_EQ(panel.Selection(), TSliderPanel::NoSelection) << "a locked VFO is not for the slider";
    radio.Clear();

    Click(panel, "bnBandUp");
    Click(panel, "bnLock");
    Click(panel, "bbExchAB");
    Click(panel, "bbAGC_Slow");
    panel.close();
    // Four switch calls and then the close. The K2 panel reports its close as "LargePanelClosed",
    // and the locks add no call around the A/B exchange.
    ASSERT_EQ(radio.Calls().size(), 5u);
    EXPECT_EQ(std::vector<std::string>(radio.Calls().begin(), radio.Calls().begin() + 4),
              (std::vector<std::string>{"SW01", "SW23", "SW09", "CycleAgc"}))
        << "a K2's locks stay where they are on A/B";
    EXPECT_EQ(radio.Calls()[4].rfind("LargePanelClosed ", 0), 0u);
}

// A value is typed digit by digit: the radio would be tuned to "1", "14", "140" if each
// keystroke were sent. It goes once, on Enter or when the operator leaves the box.
TEST_F(CompactPanelActions, ATypedValueGoesOnEnterOrOnLeavingTheBoxNeverKeystrokeByKeystroke)
{
    enum TEnd { Enter, Leave };
    struct TCase {
        bool k2;
        const char* box;
        const char* typed;
        TEnd end;
        std::vector<std::string> sent;
    };
    const std::string afGain = "SetLevel " + std::to_string(int(TPanelLevel::AfGain));
    // Worked values: on the K3, "1800" sends 180 and "2400" sends 240, while the K2 sends "150" as
    // typed. "+50" sends 50, dotted frequencies lose their dots, and "12x" sends nothing.
    const TCase cases[] = {
        {false, "ebFilterBW", "1800", Enter, {"SetBandwidth 180"}},
        {false, "ebFilterBW", "2400", Leave, {"SetBandwidth 240"}},
        {false, "ebAFG", "120", Leave, {afGain + " 120"}},
        {false, "ebSpeed", "35", Leave, {"SetKeyerSpeedLimited 35"}},
        {false, "ebRIT", "-120", Enter, {"SetRitOffsetHz -120"}},
        {false, "ebFreq", "14.060.000", Enter, {"SetVfoA 14060000"}},
        {false, "ebFreqB", "7.030.000", Leave, {"SetVfoB 7030000"}},
        {false, "ebAFG", "12x", Leave, {}},
        {true, "ebFilterBW", "150", Enter, {"SetBandwidth 150"}},
        {true, "ebSpeed", "28", Leave, {"SetKeyerSpeedLimited 28"}},
        {true, "ebRIT", "+50", Leave, {"SetRitOffsetHz 50"}},
    };
    // Collects any message text raised while the cases run; the last check requires there to be
    // none.
    platform::TMessageRecorder messages;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.k2 ? "K2 " : "K3 ") + c.box + " " + c.typed);
        radio.Shown.model = c.k2 ? ModelK2 : ModelK3;
        std::unique_ptr<TSliderPanel> panel;
        if (c.k2)
            panel = std::make_unique<TfmMoreK2>(radio);
        else
            panel = std::make_unique<TfmSmallMoreK3>(radio);
        panel->show();
        panel->activateWindow();
        // The Leave cases depend on focus moving away on Tab, so typing waits until the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        auto* box = Find<QLineEdit>(*panel, c.box);
        box->setFocus();
        box->clear();
        // The box is cleared before the calls are reset, so only the typed keystrokes and the
        // ending key count.
        radio.Clear();
        QTest::keyClicks(box, c.typed);
        // gtest evaluates the streamed message only when the check fails, so front() is read only
        // when the list is not empty.
        EXPECT_TRUE(radio.Calls().empty()) << radio.Calls().front();
        if (c.end == Enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_FALSE(c.end == Leave && box->hasFocus()) << "Tab leaves the box";
        EXPECT_EQ(radio.Calls(), c.sent);
        if (c.sent.empty()) {
            // A value that cannot be parsed stays in the box as typed; it is neither cleared nor
            // replaced by the radio's value.
            EXPECT_EQ(box->text(), c.typed) << "what the radio cannot take stays to be mended";
        }
    }
    // Same gtest rule: front() is evaluated only if some message was raised.
    EXPECT_TRUE(messages.Texts().empty()) << "leaving a box asks nothing: " << messages.Texts().front();
}

}   // namespace
