// The K3 front panel against the simulated radio: its keys, displays, knobs, strips and
// its life while the radio talks.
#include <gtest/gtest.h>

#include "K3PanelFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "PaintBox.h"
#include "TypedFrequency.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

// The system's font library keeps its caches for the life of the process; the leak checker
// of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions()
{
    // Suppresses reports of leaks whose stack includes libfontconfig.so.
    return "leak:libfontconfig.so\n";
}

namespace {

// Tap is a left click and Hold a right click; LongLeft is a left press released 1500 ms later.
enum class TPress { Tap, Hold, LongLeft };

void PressZone(QWidget* zone, TPress press)
{
    if (press == TPress::Tap) {
        QTest::mouseClick(zone, Qt::LeftButton);
    } else if (press == TPress::Hold) {
        QTest::mouseClick(zone, Qt::RightButton);
    } else {
        QTest::mousePress(zone, Qt::LeftButton);
        // The last argument is the release's delay in milliseconds.
        QTest::mouseRelease(zone, Qt::LeftButton, {}, QPoint(), 1500);
    }
}

// Cases run in order on one simulator, so their effects add up: the two holds of pbRate expect
// locka 1 and then 0, and the long left press on pbXit sends the hold command SWH47.
TEST_F(K3PanelTest, HotZonesPressTheRadiosKeys)
{
    struct TCase {
        const char* zone;
        TPress press;
        const char* command;   // what the radio receives
        const char* field;     // the simulator's state it changes, when it has one
        const char* value;
    };
    const TCase cases[] = {
        {"pbPreAtt", TPress::Tap, "SWT24;", "preamp", "1"},
        {"pbPreAtt", TPress::Hold, "SWH24;", "att", "1"},
        {"pbNB", TPress::Tap, "SWT33;", "nb", "1"},
        {"pbNR", TPress::Tap, "SWT34;", "nr", "1"},
        {"pbNotch", TPress::Tap, "SWT32;", "notch", "1"},
        {"pbRit", TPress::Tap, "SWT45;", "rit", "1"},
        {"pbXit", TPress::LongLeft, "SWH47;", nullptr, nullptr},
        {"pbXit", TPress::Tap, "SWT47;", "xit", "1"},
        {"pbClr", TPress::Tap, "SWT53;", "offset", "0"},
        {"pbAGC", TPress::Hold, "SWH27;", "agc", "off"},
        {"pbCWTune", TPress::Tap, "SWT40;", "cwt", "1"},
        {"pbFineCoarse", TPress::Tap, "SWT49;", "fine", "1"},
        {"pbRate", TPress::Hold, "SWH50;", "locka", "1"},
        {"pbRate", TPress::Hold, "SWH50;", "locka", "0"},
        {"pbRxAnt", TPress::Tap, "SWT25;", "rxant", "1"},
        {"pbAnt", TPress::Tap, "SWT26;", "ant", "2"},
        {"pbAnt", TPress::Hold, "SWH26;", nullptr, nullptr},
        {"pbSub", TPress::Tap, "SWT48;", "sub", "1"},
        {"pbSub", TPress::Hold, "SWH48;", nullptr, nullptr},
        {"pbVfoAXB", TPress::Tap, "SWT11;", nullptr, nullptr},
        {"pbVfoRev", TPress::Tap, "SWT12;", nullptr, nullptr},
        {"pbVfoA2B", TPress::Tap, "SWT13;", nullptr, nullptr},
        {"pbVfoA2B", TPress::Hold, "SWH13;", "split", "1"},
        {"pbXFil", TPress::Tap, "SWT29;", nullptr, nullptr},
        {"pbSpot", TPress::Tap, "SWT42;", nullptr, nullptr},
        {"pbAFX", TPress::Tap, "SWT43;", nullptr, nullptr},
        {"pbDisp", TPress::Tap, "SWT08;", nullptr, nullptr},
        {"pbVfoToMem", TPress::Tap, "SWT15;", nullptr, nullptr},
        {"pbRec", TPress::Tap, "SWT37;", nullptr, nullptr},
        {"pbMsg2", TPress::Hold, "SWH31;", nullptr, nullptr},
        {"pbAtuTune", TPress::Hold, "SWH19;", nullptr, nullptr},
        {"pbModeUp", TPress::Tap, "SWT18;", nullptr, nullptr},
        {"pbModeDown", TPress::Tap, "SWT17;", nullptr, nullptr},
        {"pbBandUp", TPress::Tap, "SWT10;", "band", nullptr},
        {"pbBandDown", TPress::Hold, "SWH09;", "vox", "1"},
        {"pbBandUp", TPress::Hold, "SWH10;", "qsk", "1"},
        {"pbMenu", TPress::Tap, "SWT14;", nullptr, nullptr},
        {"pbMenu", TPress::Tap, "SWT14;", nullptr, nullptr},
    };
    // Read once before any press; a case with a field and no value passes when that field differs
    // from this starting band.
    std::string bandBefore = SimValue("band");
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.command);
        // Only commands sent after this press count towards finding the case's command.
        size_t before = sim.Sent().size();
        PressZone(Find(c.zone), c.press);
        EXPECT_TRUE(WaitUntil([&] {
            std::vector<std::string> sent = sim.CommandsFrom(before);
            return std::find(sent.begin(), sent.end(), c.command) != sent.end();
        }));
        // With a field and a value the exact reply is awaited, with a field alone only a change,
        // and with neither just the command.
        if (c.field && c.value) {
            EXPECT_TRUE(WaitUntil([&] { return SimValue(c.field) == std::string("ok ") + c.value; }))
                << SimValue(c.field);
        } else if (c.field) {
            EXPECT_TRUE(WaitUntil([&] { return SimValue(c.field) != bandBefore; }));
        }
    }
    // The keys light their icons at once; the radio's next display reply agrees.
    EXPECT_TRUE(Pump(
        [&] { return Find("pbNBicon")->isVisible() && Find("pbPRE")->isVisible() && Find("pbRXicon")->isVisible(); }));
    // The CLR key also clears the offset the driver keeps, and the mode keys ask for the mode.
    EXPECT_TRUE(sim.ReceivedInOrder({"SWT53;", "RC;"}));
    EXPECT_TRUE(sim.ReceivedInOrder({"SWT18;", "MD;"}));
}

// Right and middle presses and releases leave the warning hidden; a left release shows it, and
// Cancel hides it again before the next case.
TEST_F(K3PanelTest, ThePowerKeyAsksOnlyWhenTheLeftButtonIsLetGo)
{
    QWidget* power = Find("pbPowerOff");
    QWidget* warning = Find("pnWarning");
    struct TCase {
        Qt::MouseButton button;
        bool asks;
    };
    const TCase cases[] = {{Qt::RightButton, false}, {Qt::MiddleButton, false}, {Qt::LeftButton, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.button));
        QTest::mousePress(power, c.button);
        EXPECT_TRUE(warning->isHidden()) << "nothing happens on the press";
        QTest::mouseRelease(power, c.button);
        EXPECT_EQ(warning->isVisible(), c.asks);
    }
    // A long left press is still the power key, not a hold.
    QTest::mouseClick(Find("bnWarningCancel"), Qt::LeftButton);
    QTest::mousePress(power, Qt::LeftButton);
    QTest::mouseRelease(power, Qt::LeftButton, {}, QPoint(), 1500);
    EXPECT_TRUE(warning->isVisible());
    QTest::mouseClick(Find("bnWarningCancel"), Qt::LeftButton);
    EXPECT_TRUE(warning->isHidden());
    const std::vector<std::string> sent = sim.Sent();
    // Cancel twice means no PS0 may have been sent at any point in the test.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "PS0;"), 0) << "only Continue turns the radio off";
}

// Each case drives the simulator with control strings and then pumps until the panel shows the
// result. Cases build on each other: after 14045000, "turn a 1000" must show 14.046.000.
TEST_F(K3PanelTest, DisplaysFollowTheRadio)
{
    auto shown = [this](const char* name) { return !Find(name)->isHidden(); };
    auto text = [this](const char* name) { return Find<TPaintBox>(name)->Text().toStdString(); };
    struct TCase {
        std::vector<std::string> controls;   // what the operator does at the radio
        std::function<bool()> shows;
    };
    const TCase cases[] = {
        {{"set vfoa 14045000"},
         [&] { return text("pbFreqA") == "14.045.000" && Find<QLineEdit>("ebFreqAKnob")->text() == "14.045.000"; }},
        {{"turn a 1000"}, [&] { return text("pbFreqA") == "14.046.000"; }},
        {{"mode a CW"}, [&] { return shown("pbCW") && !shown("pbLsb") && !shown("pbRev"); }},
        {{"mode a CW-REV"}, [&] { return shown("pbCW") && shown("pbRev"); }},
        {{"mode a USB"}, [&] { return shown("pbUsb") && !shown("pbCW") && !shown("pbRev"); }},
        {{"set split 1"}, [&] { return shown("pbSplit") && shown("imTXBIndicator") && !shown("imTXAIndicator"); }},
        {{"set split 0"}, [&] { return !shown("pbSplit") && shown("imTXAIndicator"); }},
        {{"set xit 1", "set offset -20"},
         [&] {
             return shown("ebRit") && Find<QLineEdit>("ebRit")->text() == "-20" &&
                    Find<TLed>("shRitXitMinus")->Colour() == QColor(Qt::yellow) &&
                    Find<TLed>("shRitXitPlus")->Colour() != QColor(Qt::yellow);
         }},
        {{"set xit 0"}, [&] { return !shown("ebRit") && Find<TLed>("shRitXitMinus")->Colour() != QColor(Qt::yellow); }},
        {{"set rit 1", "set offset 0"},
         [&] { return shown("pbRitDisp") && Find<TLed>("shRitGreen")->Colour() == QColor(0, 255, 0); }},
        {{"set nb 1", "set preamp 1", "set nr 1"},
         [&] { return shown("pbNBicon") && shown("pbPRE") && shown("pbNRicon"); }},
        {{"set locka 1"}, [&] { return shown("imLockVfoA") && !shown("imLockVfoB"); }},
        {{"set smeter 10"}, [&] { return text("pbMainSMValue") == "S9+5" && shown("shBar9") && !shown("shBar10"); }},
        {{"set smeter 21"}, [&] { return text("pbMainSMValue") == "S9+60" && !Find("shBar20")->isHidden(); }},
        {{"test on"}, [&] { return shown("pnWarn"); }},
        {{"test off"}, [&] { return !shown("pnWarn"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.controls.front());
        for (const std::string& control : c.controls)
            ASSERT_EQ(sim.Control(control).substr(0, 2), "ok") << control;
        EXPECT_TRUE(Pump(c.shows));
    }
}

// The window is activated first so the boxes can take focus. A typed level goes out zero-padded to
// three digits, e.g. 50 becomes PC050;.
TEST_F(K3PanelTest, KnobBoxesAndFrequencyEntryReachTheRadio)
{
    Panel()->activateWindow();
    struct TCase {
        const char* box;
        const char* typed;
        const char* command;
        const char* field;
        const char* value;
    };
    const TCase cases[] = {
        {"ebPower", "50", "PC050;", "power", "50"},
        {"ebKeySpeed", "25", "KS025;", "keyspeed", "25"},
        {"ebMicGain", "30", "MG030;", "micgain", "30"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = Find<QLineEdit>(c.box);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(sim.WaitForCommand(c.command)) << box->text().toStdString();
        EXPECT_TRUE(WaitUntil([&] { return SimValue(c.field) == std::string("ok ") + c.value; }));
    }
    // At the end of its range an arrow holds the value and still sends it.
    auto* speed = Find<QLineEdit>("ebKeySpeed");
    // Fifty is the top of the key speed range in this check: Up leaves the text at 50 and KS050;
    // is still sent.
    speed->setText("50");
    QTest::keyClick(speed, Qt::Key_Up);
    EXPECT_EQ(speed->text(), "50");
    EXPECT_TRUE(sim.WaitForCommand("KS050;"));

    // The entry button shows ebFreqA, and Return hides it again and tunes VFO A to 7030000 Hz.
    QTest::mouseClick(Find("pbFreqEnt"), Qt::LeftButton);
    auto* entry = Find<QLineEdit>("ebFreqA");
    ASSERT_TRUE(entry->isVisible());
    QTest::keyClicks(entry, "7.030.000");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_TRUE(WaitUntil([&] { return SimValue("vfoa") == "ok 7030000"; })) << SimValue("vfoa");
    auto* knob = Find<QLineEdit>("ebFreqAKnob");
    EXPECT_TRUE(Pump([&] { return knob->text() == "7.030.000"; })) << "the radio's answer reaches the knob";

    knob->setFocus();
    // With a 1000 Hz knob step, one Up moves 7.030.000 to 7.031.000 and sends the new frequency.
    radio->SetKnobStep(1000);
    QTest::keyClick(knob, Qt::Key_Up);
    EXPECT_EQ(knob->text(), "7.031.000");
    EXPECT_TRUE(WaitUntil([&] { return SimValue("vfoa") == "ok 7031000"; })) << SimValue("vfoa");

    // Letters in a level box are reported and nothing is sent.
    auto* power = Find<QLineEdit>("ebPower");
    power->setText("abc");
    // Sent commands are marked here so that only those after the bad input are searched for a PC
    // command, 200 ms later.
    size_t before = sim.Sent().size();
    QTest::keyClick(power, Qt::Key_Up);
    EXPECT_EQ(messages.Texts().size(), 1u);
    Pump([] { return false; }, 200ms);
    for (const std::string& command : sim.CommandsFrom(before))
        EXPECT_NE(command.substr(0, 2), "PC");
}

// The frequency entry and the VFO A knob box take what the small panels take; the knob box
// tunes on Enter, never to a half-typed number.
TEST_F(K3PanelTest, TypedFrequenciesGoOnceAndTheRestIsRefused)
{
    // Expected sets as worked examples: "14030" goes out as FA00014030000, "7.0305" as
    // FA00007030500 and "21025.5" as FA00021025500, while "14030x" and "60.000.000" are refused
    // with one message each.
    Panel()->activateWindow();
    struct TCase {
        const char* box;
        const char* typed;
        std::string sent;   // empty: refused
    };
    const TCase cases[] = {
        {"ebFreqA", "14030", "FA00014030000;"},
        {"ebFreqA", "7.0305", "FA00007030500;"},
        {"ebFreqA", "14030x", ""},
        {"ebFreqAKnob", "21025.5", "FA00021025500;"},
        {"ebFreqAKnob", "60.000.000", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        messages.Clear();
        const size_t from = sim.Sent().size();
        const size_t asked = sim.CountOf("ID;");
        auto* box = Find<QLineEdit>(c.box);
        if (c.box == std::string("ebFreqA"))
            QTest::mouseClick(Find("pbFreqEnt"), Qt::LeftButton);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        // An ID; query is sent as a marker: once the simulator has counted it, any FA the typed
        // entry caused has already been received, provided commands reach the simulator in the
        // order they are sent.
        radio->SendCommand("ID;");
        ASSERT_TRUE(WaitUntil([&] { return sim.CountOf("ID;") > asked; }));
        std::vector<std::string> sets;
        for (const std::string& command : sim.CommandsFrom(from))
            if (command.rfind("FA", 0) == 0 && command.size() > 4)
                sets.push_back(command);
        if (c.sent.empty()) {
            EXPECT_TRUE(sets.empty()) << sets.front();
            ASSERT_EQ(messages.Texts().size(), 1u);
            EXPECT_EQ(messages.Texts().front(), TypedFrequencyRefusal(c.typed));
            EXPECT_TRUE(box->isVisible() && box->hasFocus()) << "open to be mended";
            continue;
        }
        EXPECT_EQ(sets, std::vector<std::string>{c.sent}) << "sent once, and nothing while typing";
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_TRUE(WaitUntil([&] {
            // The 11 digits after "FA" lose their leading zeros in stoi, e.g. "00014030000"
            // becomes 14030000, the form the simulator reports as "ok 14030000".
            return SimValue("vfoa") == "ok " + std::to_string(std::stoi(c.sent.substr(2, 11)));
        })) << SimValue("vfoa");
    }
    // A refused case leaves the entry box open, so it is hidden before the next test.
    Find<QLineEdit>("ebFreqA")->hide();
}

// CLR and Ctrl+W empty the keyboard and stop what the radio was still keying, whichever key
// of Ctrl+W the hand lets go first.
TEST_F(K3PanelTest, ClrAndCtrlWStopTheCwAtOnceInEitherReleaseOrder)
{
    // Each case types two letters, waits until the second is keyed, then stops; the box must be
    // empty and a new RX; must reach the radio.
    radio->ChangeHostPanelOptions([](THostPanelOptions& host) { host.showKeyboard = true; });
    ASSERT_TRUE(Pump([&] { return Find("pnKeyboard")->isVisible(); }));
    auto* keyboard = Find<QLineEdit>("ebKeyboard");
    struct TCase {
        const char* how;
        const char* typed;
        std::function<void()> stop;
    };
    const TCase cases[] = {
        {"CLR", "AB", [&] { QTest::mouseClick(Find("bnClear"), Qt::LeftButton); }},
        {"Ctrl+W, W let go first", "CD", [&] { QTest::keyClick(keyboard, Qt::Key_W, Qt::ControlModifier); }},
        {"Ctrl+W, Ctrl let go first", "EF",
         [&] {
             QTest::keyPress(keyboard, Qt::Key_Control);
             QTest::keyPress(keyboard, Qt::Key_W, Qt::ControlModifier);
             // Here Ctrl is released before W, the other order from the plain Ctrl+W click above.
             QTest::keyRelease(keyboard, Qt::Key_Control, Qt::ControlModifier);
             QTest::keyRelease(keyboard, Qt::Key_W);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.how);
        keyboard->setFocus();
        QTest::keyClicks(keyboard, c.typed);
        ASSERT_TRUE(sim.WaitForCommand(std::string("KY ") + c.typed[1] + ";"));
        const size_t stops = sim.CountOf("RX;");
        c.stop();
        EXPECT_TRUE(keyboard->text().isEmpty());
        EXPECT_TRUE(WaitUntil([&] { return sim.CountOf("RX;") > stops; })) << "the radio stops keying";
    }
}

TEST_F(K3PanelTest, KeyboardBarAndMessageKeysKeyCw)
{
    // Both strips are shown; the bar is then checked to run the full panel width, under the
    // message column.
    radio->ChangeHostPanelOptions([](THostPanelOptions& host) { host.showKeyboard = host.showMsgButtons = true; });
    ASSERT_TRUE(Pump([&] { return Find("pnKeyboard")->isVisible() && Find("pnMsg")->isVisible(); }));
    EXPECT_EQ(Panel()->width(), 797 + 101);
    EXPECT_EQ(Find("pnKeyboard")->width(), 797 + 101) << "the bar runs under the message column";

    auto* keyboard = Find<QLineEdit>("ebKeyboard");
    keyboard->setFocus();
    QTest::keyClicks(keyboard, "CQ");
    EXPECT_TRUE(sim.WaitForCommand("KY C;"));
    EXPECT_TRUE(sim.WaitForCommand("KY Q;"));
    QTest::mouseClick(Find("bnClear"), Qt::LeftButton);
    EXPECT_TRUE(keyboard->text().isEmpty());

    // Message 1 is stored in the radio before its key is pressed; while it is sent the key shows
    // red, and once the log key has raised logRequest it shows green again.
    radio->StoreMessage(1, "TEST DE N0CALL");
    QTest::mouseClick(Find("bbMsg1_Green"), Qt::LeftButton);
    EXPECT_TRUE(Find("bbMsg1_Red")->isVisible());
    EXPECT_FALSE(Find("bbMsg1_Green")->isVisible());
    EXPECT_TRUE(Pump([&] {
        for (const std::string& command : sim.Sent())
            if (command.find("TEST") != std::string::npos)
                return true;
        return false;
    }));
    QTest::mouseClick(Find("bbLog_Green"), Qt::LeftButton);
    EXPECT_TRUE(logRequest.Wait(1000));
    EXPECT_TRUE(Find("bbMsg1_Green")->isVisible());
}

// The characters of the KY commands sent from index `from` on, in order.
std::string KeyedFrom(const TSimulatedRadio& sim, size_t from)
{
    std::string keyed;
    for (const std::string& command : sim.CommandsFrom(from))
        if (command.rfind("KY ", 0) == 0 && command.size() > 4)
            keyed += command.substr(3, command.size() - 4);
    return keyed;
}

// Typing x over the selection of "ELL" in "HELLO" leaves "HxO", and only the new character is
// keyed, so the keyed text becomes "HELLOX".
TEST_F(K3PanelTest, EveryCharacterTypedOnTheKeyboardBarIsKeyedOnceAndAnEmptiedBoxEmptiesTheQueue)
{
    radio->ChangeHostPanelOptions([](THostPanelOptions& host) { host.showKeyboard = true; });
    ASSERT_TRUE(Pump([&] { return Find("pnKeyboard")->isVisible(); }));
    auto* keyboard = Find<QLineEdit>("ebKeyboard");
    Panel()->activateWindow();
    keyboard->setFocus();
    ASSERT_TRUE(Pump([&] { return keyboard->hasFocus(); }));
    // Slow keying fills the radio's buffer, so the later characters wait in the engine's queue.
    sim.Control("set keyspeed 8");

    size_t from = sim.Sent().size();
    QTest::keyClicks(keyboard, "HELLO");
    ASSERT_TRUE(Pump([&] { return KeyedFrom(sim, from) == "HELLO"; })) << KeyedFrom(sim, from);
    keyboard->setSelection(1, 3);
    QTest::keyClicks(keyboard, "x");
    EXPECT_EQ(keyboard->text(), "HxO");
    EXPECT_TRUE(Pump([&] { return KeyedFrom(sim, from) == "HELLOX"; }))
        << "typed over a selection: " << KeyedFrom(sim, from);

    const std::string waiting = "ABCDEFGHIJKLMNOP";
    QTest::keyClicks(keyboard, QString::fromStdString(waiting));
    QTest::keyClick(keyboard, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(keyboard->text().isEmpty());
    QTest::keyClicks(keyboard, "TU");
    EXPECT_TRUE(Pump([&] { return KeyedFrom(sim, from).ends_with("TU"); }))
        << "the first character after Ctrl+W is keyed: " << KeyedFrom(sim, from);
    Pump([] { return false; }, 2000ms);
    const std::string keyed = KeyedFrom(sim, from);
    ASSERT_TRUE(keyed.starts_with("HELLOX") && keyed.ends_with("TU")) << keyed;
    // What was keyed between HELLOX and TU comes from the 16 waiting letters; e.g. "HELLOXABCTU"
    // gives substr(6, 3) = "ABC", which must start `waiting` and be shorter than it.
    const std::string beforeClear = keyed.substr(6, keyed.size() - 8);
    EXPECT_EQ(waiting.rfind(beforeClear, 0), 0u) << keyed;
    EXPECT_LT(beforeClear.size(), waiting.size()) << "what waited when the box was emptied is never keyed: " << keyed;
}

// Choosing the CW menu type shows IAMBIC and sends MN001;, the up arrow then sends MN005;, and a
// second press of the menu key returns to the front panel.
TEST_F(K3PanelTest, MenuOverlayStepsThroughTheRadiosMenu)
{
    QTest::mouseClick(Find("pbMenu"), Qt::LeftButton);
    ASSERT_TRUE(Find("pnMenu")->isVisible());
    EXPECT_FALSE(Find("pnFPanel")->isVisible());
    auto* types = Find<QListWidget>("lbMenuType");
    QListWidgetItem* cw = types->findItems("CW", Qt::MatchExactly).front();
    size_t before = sim.Sent().size();
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(cw).center());
    EXPECT_EQ(Find<QLineEdit>("ebBotMenu")->text(), "IAMBIC");
    EXPECT_TRUE(WaitUntil([&] { return sim.ReceivedInOrder({"MN001;"}, before); }));
    QTest::mouseClick(Find("udBotMenuUp"), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return sim.ReceivedInOrder({"MN005;"}, before); }));
    QTest::mouseClick(Find("bnHelp"), Qt::LeftButton);
    EXPECT_TRUE(Find<QPlainTextEdit>("moMenuHelp")->toPlainText().startsWith("MSG RPT(Default="));
    QTest::mouseClick(Find("pbMenu"), Qt::LeftButton);
    EXPECT_TRUE(Find("pnFPanel")->isVisible());
    EXPECT_FALSE(Find("pnMenu")->isVisible());
}

// The closed panel's position is stored in the radio's settings: after a move to (120, 140) the
// stored top is 140. The last 1.5 s of replies with no window only has to pass without failing.
TEST_F(K3PanelTest, ClosingStoresTheRectangleAndStopsRefreshing)
{
    Panel()->move(120, 140);
    Find<QPushButton>("pnClose")->click();
    ASSERT_TRUE(Pump([&] { return !Panel(); }));
    EXPECT_FALSE(radio->Panels().LargeShown());
    EXPECT_FALSE(radio->LargePanelBound());
    EXPECT_EQ(radio->Settings().largePanelBounds.top, 140);
    // Replies keep coming with no window to refresh.
    ASSERT_EQ(sim.Control("turn a 100").substr(0, 2), "ok");
    Pump([] { return false; }, 1500ms);
}

TEST_F(K3PanelTest, OpenedAndClosedRepeatedlyWhileRepliesStreamThenDisconnected)
{
    // Five close and reopen cycles run while the simulated knob keeps producing replies.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(sim.Control("turn a 10").substr(0, 2), "ok");
        Panel()->close();
        Pump([] { return false; }, 100ms);
        OpenLargePanel(*radio, folder.Path);
        ASSERT_TRUE(Pump([&] { return Panel() && Panel()->isVisible(); }));
        Pump([] { return false; }, 200ms);
    }
    // The radio goes away with the window open.
    radio->CloseLink();
    panels->ReleaseRadio(*radio);
    radio->SetLargePanelShowing(false);
    EXPECT_TRUE(Pump([&] { return !Panel(); }));
    radio.reset();
    Pump([] { return false; }, 300ms);
}

}   // namespace
