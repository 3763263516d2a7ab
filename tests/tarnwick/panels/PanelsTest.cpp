// The small K3 panel and the K2 panel, offscreen, on a radio object of the engine talking
// to the simulated radio.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <velmora/Files.h>

#include "DriverTestSupport.h"
#include "PanelControls.h"
#include "TfmMoreK2.h"
#include "BandHelpers.h"
#include "TfmSmallMoreK3.h"
#include "TypedFrequency.h"
#include "WindowTestSupport.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// A band-limits line giving 20M the edges 14000 and 14350 that the VFO slider tests below expect
// on the buttons and slider.
constexpr const char* WholeBand20m = "20M,14000,14350,14000,14350,14000,14350,14000,14350";

// A missing name is recorded as a test failure, naming the control, and the lookup's null is
// returned to the caller.
template <typename T = QWidget> T* Find(QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Clicks six pixels in from the control's top-left corner rather than at its centre.
void Click(QWidget& window, const char* name)
{
    QTest::mouseClick(Find(window, name), Qt::LeftButton, {}, QPoint(6, 6));
}

QString Text(QWidget& window, const char* name)
{
    return Find<QLineEdit>(window, name)->text();
}

// A fixture on the simulated radio, templated on the panel class. It owns the panel and a
// one-second timer that refreshes the panel from radio snapshots, as the running program does.
template <typename Panel> class PanelOnSimulator : public RadioOnSimulator {
protected:
    explicit PanelOnSimulator(std::initializer_list<std::string> simArguments = {}) : RadioOnSimulator(simArguments) { }
    // Starts the Qt application once for the suite, before any widget is made.
    static void SetUpTestSuite() { StartQtApplication(); }

    // The radio connected and its state read once, the panel open and refreshed once a second.
    void Open(const char* line)
    {
        Connect(true, line);
        // Non-zero keyer speed and VFO B frequency show the first full state reading has arrived,
        // so the panel starts from real values.
        ASSERT_TRUE(Serve([&] { return radio->State().keyerSpeed > 0 && radio->State().vfoBFrequency > 0; }));
        if constexpr (std::is_same_v<Panel, TfmMoreK2>)
            panel = std::make_unique<TfmMoreK2>(*radio);
        else
            panel = std::make_unique<TfmSmallMoreK3>(*radio);
        panel->show();
        panel->activateWindow();
        // Key clicks and focus checks in the tests need the panel to be the active window.
        ASSERT_TRUE(Serve([&] { return panel->isActiveWindow(); }));
        QObject::connect(&tick, &QTimer::timeout, [this] { panel->Refresh(radio->Snapshot()); });
        tick.start(1000);
    }
    void TearDown() override
    {
        // The timer stops first so its timeout can no longer call Refresh on a reset panel. The
        // panel, built on *radio, goes before the radio's teardown.
        tick.stop();
        panel.reset();
        RadioOnSimulator::TearDown();
    }
    // Waits for the radio to receive the command, serving the windows meanwhile.
    bool Received(const std::string& command, size_t from = 0)
    {
        return Serve([&] { return IndexOf(command, from) != std::string::npos; });
    }
    // The one slider that every selection (gains, speed, RIT, bandwidth, VFOs) drives in turn.
    QSlider& Slider() { return *Find<QSlider>(*panel, "tbAdjust"); }

    struct TTypedFrequency {
        const char* box;
        const char* typed;
        std::string sent;   // empty: refused
    };
    // Typed as the operator does, then Enter: one FA or FB with the frequency, or a message
    // that names the forms and nothing sent.
    void TypeFrequencies(std::initializer_list<TTypedFrequency> cases)
    {
        for (const TTypedFrequency& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed);
            messages.Clear();
            const size_t from = sim.Sent().size();
            auto* box = Find<QLineEdit>(*panel, c.box);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, c.typed);
            QTest::keyClick(box, Qt::Key_Return);
            // ID; is sent after Enter, so once it arrives the box's own commands are already in
            // the simulator's log.
            radio->SendCommand("ID;");
            ASSERT_TRUE(Received("ID;", from));
            const std::string set = c.box == std::string("ebFreq") ? "FA" : "FB";
            std::vector<std::string> sets;
            for (const std::string& command : sim.CommandsFrom(from))
                if (command.rfind(set, 0) == 0 && command.size() > 4)
                    sets.push_back(command);
            const std::vector<std::string> texts = messages.Texts();
            // A refused entry sends no set, shows exactly one message with the refusal text, and
            // leaves the box holding its text and focus.
            if (c.sent.empty()) {
                EXPECT_TRUE(sets.empty()) << sets.front();
                ASSERT_EQ(texts.size(), 1u);
                EXPECT_EQ(texts.front(), TypedFrequencyRefusal(c.typed));
                EXPECT_EQ(box->text(), c.typed) << "left to be mended";
                EXPECT_TRUE(box->hasFocus());
                continue;
            }
            EXPECT_EQ(sets, std::vector<std::string>{c.sent}) << "sent once";
            EXPECT_TRUE(texts.empty()) << texts.front();
            // Example: FA00014030000; gives the eleven digits 00014030000, so hz is 14030000 and
            // the box must read 14.030.000.
            const int32_t hz = std::stoi(c.sent.substr(2, 11));
            char dotted[16] = "";
            DottedFrequencyText(hz, dotted);
            EXPECT_EQ(box->text().toStdString(), dotted) << "the box shows the frequency sent, not what was typed";
        }
    }

    QTimer tick;
    std::unique_ptr<Panel> panel;
};

class SmallPanel : public PanelOnSimulator<TfmSmallMoreK3> {
protected:
    // The simulator's values are set before Open, so the first state reading already carries them.
    void SetUp() override
    {
        sim.Do("set vfoa 14045000");
        sim.Do("mode a CW");
        sim.Do("set keyspeed 22");
        Open(K3Line);
    }
};

TEST_F(SmallPanel, FollowsTheRadioWithinATick)
{
    EXPECT_EQ(panel->windowTitle(), "Small K3 Control Subset");
    EXPECT_EQ(panel->size(), QSize(360, 269));
    EXPECT_TRUE(panel->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Find<QRadioButton>(*panel, "rbOneKHz")->isChecked()) << "the step and the clock are separate choices";
    EXPECT_TRUE(Find<QRadioButton>(*panel, "rbNormClock")->isChecked());
    // VFO A at 14045000 Hz is shown in dotted form.
    ASSERT_TRUE(Serve([&] { return Text(*panel, "ebFreq") == "14.045.000"; }));
    // Turning VFO A by 1200 Hz moves it to 14046200, shown as 14.046.200.
    sim.Do("turn a 1200");
    sim.Do("set vfob 7030000");
    sim.Do("set afgain 150");
    sim.Do("set rfgain 240");
    sim.Do("set keyspeed 31");
    sim.Do("set preamp 1");
    const std::pair<const char*, QString> expected[] = {
        {"ebFreq", "14.046.200"}, {"ebFreqB", "7.030.000"}, {"ebAFG", "150"}, {"ebRFG", "240"}, {"ebSpeed", "31"}};
    for (const auto& shown : expected)
        EXPECT_TRUE(Serve([&] { return Text(*panel, shown.first) == shown.second; }))
            << shown.first << " " << Text(*panel, shown.first).toStdString();
    EXPECT_TRUE(Serve([&] { return Find(*panel, "bbPreOn")->isVisible() && !Find(*panel, "bbPreOff")->isVisible(); }));
    EXPECT_EQ(Text(*panel, "ebClock").size(), 8) << "hh:nn:ss";
    // Every visible direct child must lie wholly inside the panel at its fixed size.
    for (QWidget* control : panel->findChildren<QWidget*>())
        if (control->parentWidget() == panel.get() && !control->isHidden()) {
            EXPECT_TRUE(panel->rect().contains(control->geometry()))
                << control->objectName().toStdString() << " is cut off";
        }
    Screenshot(*panel, "TfmSmallMoreK3");
}

// Selecting a value focuses the slider, and moving it both shows the value and sends it. For
// example, bandwidth 1500 goes out as FW0150, and VFO A at position 46 in 1 kHz steps goes out as
// 14046000 Hz. Release clears the selection each time.
TEST_F(SmallPanel, TheSliderMovesEachValueOnTheRadioByItsStep)
{
    radio->ChangeLists([](TRadioLists& lists) { lists.UpdateBandLimits(WholeBand20m); });
    struct Case {
        const char* selectBy;
        int position;
        const char* box;
        QString shown;
        std::string sent;
    };
    const Case cases[] = {
        {"bnSpeed", 30, "ebSpeed", "30", "KS030;"},        {"bbRitOff", 120, "ebRIT", "120", "RO+0120;"},
        {"bnAFG", 100, "ebAFG", "100", "AG100;"},          {"bnRFG", 200, "ebRFG", "200", "RG200;"},
        {"bnXfil", 1500, "ebFilterBW", "1500", "FW0150;"}, {"bbFreq", 46, "ebFreq", "14.046.000", "FA00014046000;"},
    };
    for (const Case& c : cases) {
        const size_t from = sim.Sent().size();
        Click(*panel, c.selectBy);
        EXPECT_TRUE(Slider().hasFocus()) << c.selectBy;
        Slider().setValue(c.position);
        EXPECT_EQ(Text(*panel, c.box), c.shown) << c.selectBy;
        EXPECT_TRUE(Received(c.sent, from)) << c.sent;
        Click(*panel, "bnRelease");
        EXPECT_EQ(panel->Selection(), TSliderPanel::NoSelection);
    }
    EXPECT_TRUE(Serve([&] { return radio->State().vfoAFrequency == 14046000; }));
    EXPECT_TRUE(sim.ReceivedInOrder({"XT0;", "RT1;", "XT0;", "RT1;", "RO+0120;"})) << "selecting RIT turns it on";
}

TEST_F(SmallPanel, TheVfoSliderSpansTheBandSegmentInTheChosenStep)
{
    radio->ChangeLists([](TRadioLists& lists) { lists.UpdateBandLimits(WholeBand20m); });
    // With the whole 20M segment and 1 kHz steps, VFO A at 14045000 gives maximum 350 and position
    // 45.
    Click(*panel, "bbFreq");
    EXPECT_EQ(Slider().maximum(), 350);
    EXPECT_EQ(Slider().value(), 45);
    EXPECT_EQ(Find<QAbstractButton>(*panel, "bbSliderMin")->text(), "14000");
    EXPECT_EQ(Find<QAbstractButton>(*panel, "bbSliderMax")->text(), "14350");
    EXPECT_EQ(Find<QPushButton>(*panel, "bnRelease")->text(), "Release-VFOA");
    Screenshot(*panel, "TfmSmallMoreK3_VfoASelected");
    // The step choice rescales the slider without touching the clock choice: at 10 Hz the values
    // are 35000 and 4500.
    Click(*panel, "rb10Hz");
    EXPECT_TRUE(Find<QRadioButton>(*panel, "rbNormClock")->isChecked());
    EXPECT_EQ(Slider().maximum(), 35000);
    EXPECT_EQ(Slider().value(), 4500);
    // F7 cycles the step: 10 Hz, 100 Hz, 1 kHz, 10 Hz.
    QTest::keyClick(&Slider(), Qt::Key_F7);
    EXPECT_EQ(panel->StepHz(), 100);
    EXPECT_EQ(Slider().maximum(), 3500);
    QTest::keyClick(&Slider(), Qt::Key_F7);
    EXPECT_EQ(panel->StepHz(), 1000);

    // VFO B by its end buttons: the band's top edge, sent even when the slider already stood there.
    Click(*panel, "bbFreqB");
    Click(*panel, "bbSliderMax");
    EXPECT_EQ(Text(*panel, "ebFreqB"), "14.350.000");
    EXPECT_TRUE(Received("FB00014350000;"));
}

// Each selection takes its range and page step from the same control row table, and the end
// buttons are labelled with that row's limits.
TEST_F(SmallPanel, TheSliderSpansTheControlRowOfEachSelection)
{
    const std::pair<const char*, TPanelControl> selections[] = {{"bnAFG", TPanelControl::AfGain},
                                                                {"bnRFG", TPanelControl::RfGain},
                                                                {"bnSpeed", TPanelControl::KeySpeed},
                                                                {"bnXfil", TPanelControl::Bandwidth}};
    for (const auto& [button, control] : selections) {
        const TPanelControlRow& row = ControlRow(control);
        Click(*panel, button);
        EXPECT_EQ(Slider().minimum(), row.low) << button;
        EXPECT_EQ(Slider().maximum(), row.high) << button;
        EXPECT_EQ(Slider().pageStep(), row.slider.page) << button;
        EXPECT_EQ(Find<QAbstractButton>(*panel, "bbSliderMin")->text(), QString::number(row.low)) << button;
        EXPECT_EQ(Find<QAbstractButton>(*panel, "bbSliderMax")->text(), QString::number(row.high)) << button;
        Click(*panel, "bnRelease");
    }
    // The K3 takes the lowest speed the slider offers.
    Click(*panel, "bnSpeed");
    Click(*panel, "bbSliderMin");
    EXPECT_TRUE(Received("KS008;"));
    EXPECT_TRUE(Serve([&] { return sim.Control("get keyspeed") == "ok 8"; }));
}

// At the top of the speed range, the Max button keeps the slider at 50 and still sends KS050
// again. The search starts at from so only the new send counts.
TEST_F(SmallPanel, SpeedAtItsTopStaysThereAndIsSentAgain)
{
    Click(*panel, "bnSpeed");
    Slider().setValue(50);
    ASSERT_TRUE(Received("KS050;"));
    const size_t from = sim.Sent().size();
    Click(*panel, "bbSliderMax");
    EXPECT_EQ(Slider().value(), 50);
    EXPECT_TRUE(Received("KS050;", from));
}

// F1 toggles AF gain, F2 selects RF gain, and F1 after F2 releases whatever was selected.
TEST_F(SmallPanel, FunctionKeysSelectAndReleaseInTurn)
{
    QWidget* focus = &Slider();
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(panel->Selection(), TSliderPanel::AfGain);
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(panel->Selection(), TSliderPanel::NoSelection);
    QTest::keyClick(focus, Qt::Key_F1);
    QTest::keyClick(focus, Qt::Key_F2);
    EXPECT_EQ(panel->Selection(), TSliderPanel::RfGain);
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(panel->Selection(), TSliderPanel::NoSelection) << "F1 again lets go of what F2 chose";
    QTest::keyClick(focus, Qt::Key_F2);
    EXPECT_EQ(panel->Selection(), TSliderPanel::NoSelection) << "F2's press is still counted";
}

// After Enter, focus moves on to the RIT box. A refresh taken before the radio reports the new
// frequency must not put the old one back in the box.
TEST_F(SmallPanel, ATypedFrequencyStaysUntilTheRadioReachesIt)
{
    auto* ebFreq = Find<QLineEdit>(*panel, "ebFreq");
    ebFreq->setFocus();
    ebFreq->setText("14.060.000");
    QTest::keyClick(ebFreq, Qt::Key_Return);
    EXPECT_TRUE(Find(*panel, "ebRIT")->hasFocus());
    ASSERT_TRUE(Received("FA00014060000;"));
    panel->Refresh(radio->Snapshot());
    EXPECT_EQ(ebFreq->text(), "14.060.000");
    EXPECT_TRUE(Serve([&] { return radio->State().vfoAFrequency == 14060000; }));
}

// A plain number is read as kHz and a dotted one as MHz, as the sent values show. A stray letter,
// 99.000.000 and 140 are all refused.
TEST_F(SmallPanel, TypedFrequenciesGoOnceInTheUnitTypedAndTheRestIsRefused)
{
    TypeFrequencies({
        {"ebFreq", "14030", "FA00014030000;"},
        {"ebFreq", "14030.5", "FA00014030500;"},
        {"ebFreq", "14.060", "FA00014060000;"},
        {"ebFreqB", "21.025.000", "FB00021025000;"},
        {"ebFreqB", "7030", "FB00007030000;"},
        {"ebFreq", "14.06x.000", ""},
        {"ebFreq", "99.000.000", ""},
        {"ebFreqB", "140", ""},
    });
}

// A non-number gives its box's message and nothing is sent, while an empty entry gives no message.
// The box stays in edit mode whenever the entry is refused or empty.
TEST_F(SmallPanel, TypedGainsAndSpeedMustBeNumbers)
{
    struct Case {
        const char* box;
        const char* typed;
        std::string sent;      // empty: nothing
        std::string message;   // empty: none
    };
    const Case cases[] = {
        {"ebSpeed", "2x", "", "Invalid Speed entry"},
        {"ebAFG", "abc", "", "Invalid AFGain entry"},
        {"ebRFG", "-5", "", "Invalid RF Gain entry"},
        {"ebSpeed", "", "", ""},
        {"ebSpeed", "35", "KS035;", ""},
        {"ebAFG", "120", "AG120;", ""},
    };
    for (const Case& c : cases) {
        messages.Clear();
        const size_t from = sim.Sent().size();
        auto* box = Find<QLineEdit>(*panel, c.box);
        box->setFocus();
        box->setText(c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        if (!c.sent.empty()) {
            EXPECT_TRUE(Received(c.sent, from)) << c.box << " " << c.typed;
        }
        const std::vector<std::string> texts = messages.Texts();
        EXPECT_EQ(texts.empty() ? std::string() : texts.front(), c.message) << c.box << " " << c.typed;
        EXPECT_EQ(panel->EditMode(c.box == std::string("ebSpeed") ? TSliderPanel::BoxSpeed
                                  : c.box == std::string("ebAFG") ? TSliderPanel::BoxAfGain
                                                                  : TSliderPanel::BoxRfGain),
                  !c.message.empty() || std::string(c.typed).empty())
            << "a refused entry stays in edit mode";
    }
}

// Tuning is set to 10 W for 2 seconds. Shift+F7 starts the check, and the SWR button stays
// disabled while it runs. The clock box briefly shows the reading, then the clock returns.
TEST_F(SmallPanel, SwrCheckTunesShowsTheReadingAndPutsEverythingBack)
{
    WriteSettings({"TUNE_WATTS=10", "TUNE_TIME=2"});
    radio->LoadSettings(true);
    sim.Do("set power 100");
    sim.Do("set atu on");
    sim.Do("swr 1.3");
    ASSERT_TRUE(Serve([&] { return radio->State().powerWatts == 100 && radio->State().atuOn; }));
    const size_t from = sim.Sent().size();
    QTest::keyClick(&Slider(), Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_FALSE(Find(*panel, "bnSWR")->isEnabled());
    EXPECT_TRUE(Serve([&] { return Text(*panel, "ebClock") == "1.3-1"; })) << Text(*panel, "ebClock").toStdString();
    Screenshot(*panel, "TfmSmallMoreK3_SwrCheck");
    EXPECT_TRUE(Serve([&] { return Find(*panel, "bnSWR")->isEnabled(); }));
    // The last SWH19 must come after the second SWH16, so the check ends in the state it started
    // from.
    EXPECT_TRUE(Received("SWH19;", IndexOf("SWH16;", IndexOf("SWH16;", from) + 1)));
    // Power drops to the tune setting of 10 W for the check and returns to the radio's 100 W
    // afterwards.
    EXPECT_TRUE(sim.ReceivedInOrder({"SWH19;", "PC010;", "SWH16;", "SWH16;", "PC100;", "SWH19;"}, from));
    EXPECT_TRUE(radio->HostPanelOptions().showClock);
    EXPECT_TRUE(Serve([&] { return Text(*panel, "ebClock") != "1.3-1"; }));
}

// Full hands over to the large panel, hides this one and stores its position both in the settings
// and in the restart file.
TEST_F(SmallPanel, FullAsksForTheFrontPanelAndClosesRememberingWhereItWas)
{
    panel->move(120, 80);
    Click(*panel, "bnFull");
    EXPECT_TRUE(radio->Panels().LargeRequested());
    EXPECT_FALSE(radio->Panels().SmallShown());
    EXPECT_FALSE(panel->isVisible());
    const TPanelBounds bounds = radio->Settings().smallPanelBounds;
    EXPECT_EQ(bounds.left, 120);
    EXPECT_EQ(bounds.top, 80);
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadAllLines(folder.Path + "/K3_SmallRestart.rst", lines));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SMALL_MORE_FORM_LEFT=120"), lines.end());
}

// ---- K2 ----

class K2Panel : public PanelOnSimulator<TfmMoreK2> {
protected:
    // The simulator runs as a K2, so the panel sees the K2's own state and commands.
    K2Panel() : PanelOnSimulator({"--model", "K2"}) { }
    void SetUp() override
    {
        sim.Do("set vfoa 7030000");
        sim.Do("set bw 150");
        Open("K2,x,38400,8,1,NONE,x,NRND");
    }
};

TEST_F(K2Panel, FollowsTheK2AndSendsItsOwnKeys)
{
    EXPECT_EQ(panel->windowTitle(), "K2 More Controls");
    EXPECT_EQ(panel->size(), QSize(343, 229));
    ASSERT_TRUE(Serve([&] { return Text(*panel, "ebFreq") == "7.030.000"; }));
    EXPECT_TRUE(Serve([&] { return Find(*panel, "ebFreq")->toolTip() == "Click to Adjust VFO-A"; }));
    // The simulator was set to bandwidth 150 before the panel opened.
    EXPECT_TRUE(Serve([&] { return Text(*panel, "ebFilterBW") == "150"; })) << "tens of hertz from the radio";
    Screenshot(*panel, "TfmMoreK2");

    struct Case {
        const char* key;
        std::string sent;
    };
    // Each K2 button sends its own SW code, checked only among commands sent after that click.
    for (const Case& c : {Case{"bnBandUp", "SW01;"}, Case{"bnLock", "SW23;"}, Case{"bnXfil", "SW13;"},
                          Case{"bbCopyA2B", "SW10;"}, Case{"bbPreOff", "SW11;"}, Case{"bbNBOff", "SW06;"}}) {
        const size_t from = sim.Sent().size();
        Click(*panel, c.key);
        EXPECT_TRUE(Received(c.sent, from)) << c.key;
    }
    EXPECT_TRUE(radio->State().preamp) << "the mirror follows at once";
    EXPECT_EQ(panel->Selection(), TSliderPanel::NoSelection);
    Click(*panel, "bnXfil");
    // On the K2, Xfil only sends its key and never selects the slider.
    EXPECT_EQ(panel->Selection(), TSliderPanel::NoSelection) << "the K2's bandwidth is not for the slider";
}

TEST_F(K2Panel, TypedFrequenciesGoOnceInTheUnitTypedAndTheRestIsRefused)
{
    TypeFrequencies({
        {"ebFreq", "7030", "FA00007030000;"},
        {"ebFreqB", "3.560", "FB00003560000;"},
        {"ebFreq", "7.0305x", ""},
    });
}

// The message key sends SW16, then SW10 for memory 3. The simulator's timestamps must show at
// least 0.19 s between them.
TEST_F(K2Panel, MessageKeyGivesTheRadioItsGapBeforeTheNumber)
{
    const size_t from = sim.Sent().size();
    Click(*panel, "bnM3");
    ASSERT_TRUE(Received("SW10;", from));
    double msg = -1, three = -1;
    for (const auto& line : sim.LogLines())
        if (line.kind == "cmd")
            (line.text == "SW16;" ? msg : line.text == "SW10;" ? three : msg) = line.seconds;
    EXPECT_GE(three - msg, 0.19);
}

// With VFO A locked, both VFO boxes report locked in their tooltips and VFO A turns red. Clicking
// a VFO selects nothing, while speed stays selectable.
TEST_F(K2Panel, LockedVfosTurnRedAndCannotBeSelected)
{
    sim.Do("set locka on");
    ASSERT_TRUE(Serve([&] { return radio->State().lockState == 3; }));
    panel->Refresh(radio->Snapshot());
    EXPECT_EQ(Find(*panel, "ebFreq")->toolTip(), "VFO-A is Locked");
    EXPECT_EQ(Find(*panel, "ebFreqB")->toolTip(), "VFO-B is Locked");
    EXPECT_EQ(Find(*panel, "ebFreq")->palette().color(QPalette::Base), QColor(Qt::red));
    Screenshot(*panel, "TfmMoreK2_Locked");
    Click(*panel, "bbFreq");
    EXPECT_EQ(panel->Selection(), TSliderPanel::NoSelection);
    Click(*panel, "bnSpeed");
    EXPECT_EQ(panel->Selection(), TSliderPanel::Speed);
}

TEST_F(K2Panel, EscAlwaysClosesAndRemembersThePlace)
{
    // Esc-closes is turned off and the large panel marked open, yet Esc must still close this
    // panel, clear that shown flag and store its left edge.
    radio->ChangeHostPanelOptions([](THostPanelOptions& host) { host.escCloses = false; });
    radio->Panels().LargeOpened();
    panel->move(40, 60);
    QTest::keyClick(&Slider(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(radio->Panels().LargeShown());
    EXPECT_EQ(radio->Settings().largePanelBounds.left, 40);
}

}   // namespace
