// CW messages from the key row: the expanded text keyed, the sending panel, Esc, Auto CQ.
#include <QAccessible>

#include "MainWindowFixture.h"

namespace {

// What a screen reader is told about a control: its name on the accessibility bus.
QString AccessibleName(QWidget* control)
{
    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(control);
    return bus ? bus->text(QAccessible::Name) : QString();
}

TEST_F(MainWindow, F1KeysTheExpandedCqAndTheSendingPanelFollowsIt)
{
    sim.Do("set keyspeed 50");
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ CQ TEST @ $ ! K\nMSG=MSG1,TU\n");
    Start();
    ConnectAndWaitForTheRadio();
    Type(5, "k1abc");
    Type(6, "579");
    Type(10, "Ann");
    EXPECT_EQ(Panel("pnF1")->toolTip(), "CQ CQ TEST K1ABC 579 ANN K");
    PressKey(Qt::Key_F1);
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text() == "Sending CQ"; })) << sim.Keyed();
    EXPECT_EQ(AccessibleName(Panel("pnSending")), "Sending status: Sending CQ") << "a screen reader hears it";
    EXPECT_EQ(AccessibleName(Panel("pnConnecting")), "Connection status: Connected");
    EXPECT_EQ(Panel("pnSending")->toolTip(), "CQ CQ TEST K1ABC 579 ANN K");
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text().isEmpty(); }, 30000ms));
    // The word gaps between the driver's chunks are the driver's; the characters are the message's.
    std::string keyed = sim.Keyed();
    std::erase(keyed, ' ');
    EXPECT_EQ(keyed, "CQCQTESTK1ABC579ANNK");
}

TEST_F(MainWindow, EscStopsKeyingAtOnce)
{
    sim.Do("set keyspeed 10");
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ CQ CQ DE K0VELM K0VELM K\n");
    Start();
    ConnectAndWaitForTheRadio();
    PressKey(Qt::Key_F1);
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text() == "Sending CQ"; }));
    PressKey(Qt::Key_Escape);
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text().isEmpty(); }));
    EXPECT_TRUE(sim.WaitForLog([](const velmora::test::TSimLogLine& line) { return line.kind == "key-stop"; }));
}

TEST_F(MainWindow, AutoCqKeysCqAgainAfterItsDelayUntilSwitchedOff)
{
    sim.Do("set keyspeed 50");
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,E\nAUTOCQ_DELAY=1\n");
    Start();
    ConnectAndWaitForTheRadio();
    app->SendAutoCqDelay();
    fmMain->Item("AutoCQ1")->trigger();
    EXPECT_TRUE(app->Settings.WantsAutoCq);
    EXPECT_EQ(Panel("pnSending")->text(), "Auto CQ on: F1 starts it") << "armed, and it says how to start";
    PressKey(Qt::Key_F1);
    // Between two calls the panel says when the next one goes.
    EXPECT_TRUE(Serve([&] { return Panel("pnSending")->text().startsWith("Auto CQ: next CQ at "); }, 30000ms))
        << Panel("pnSending")->text().toStdString();
    EXPECT_TRUE(Panel("pnSending")->text().endsWith(" UTC"));
    ASSERT_TRUE(Serve([&] { return sim.Keyed().size() >= 3; }, 30000ms)) << sim.Keyed();
    fmMain->Item("AutoCQ1")->trigger();
    EXPECT_FALSE(app->Settings.WantsAutoCq);
    EXPECT_EQ(Panel("pnSending")->text(), "");
    Serve([] { return false; }, 500ms);
    const size_t keyed = sim.Keyed().size();
    Serve([] { return false; }, 3000ms);
    EXPECT_EQ(sim.Keyed().size(), keyed) << "no CQ after Auto CQ was switched off";
}

TEST_F(MainWindow, AResumedConnectHandsTheMessagesToTheDriverAndPutsTheCaretInTheStationCell)
{
    sim.Do("set keyspeed 50");
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ TEST\nMSG=MSG1,\n");
    AnswerResumeWith("bnResume");   // the shipped restart file's choices: no message buttons
    Start(std::string("RADIO_COM_PORT=") + RadioPort + "\nRADIO_BAUD=38400\nWANTS_MSG_BUTTONS=NO\n");
    platform::SetModalRunner(nullptr);
    ASSERT_EQ(Panel("pnConnecting")->text(), "Connected");
    EXPECT_EQ(Panel("pnF1")->toolTip(), "CQ TEST");
    EXPECT_EQ(Grid()->currentColumn(), 5);
    ASSERT_TRUE(Serve([&] { return Cell(1) == "14060"; }));
    // Each key to whatever has the keyboard: the first one opens the cell.
    for (char c : std::string("k1abc"))
        QTest::keyClick(QApplication::focusWidget(), c);
    EXPECT_EQ(Cell(5), "k1abc") << "the call lands in STN.WRKD";

    PressKey(Qt::Key_F1);
    ASSERT_TRUE(Serve(
        [&] {
            std::string keyed = sim.Keyed();
            std::erase(keyed, ' ');
            return keyed == "CQTEST";
        },
        30000ms))
        << sim.Keyed();
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text().isEmpty(); }, 30000ms));

    const size_t before = sim.Commands().size();
    PressKey(Qt::Key_F2);
    EXPECT_EQ(Panel("pnSending")->text(), "MSG1 is empty");
    Serve([] { return false; }, 2000ms);
    for (size_t i = before; i < sim.Commands().size(); ++i)
        EXPECT_NE(sim.Commands()[i].substr(0, 2), "KY") << "an empty message keys nothing";
}

// Saved in the editor with Enter, the messages are the radio's at once: an emptied one keys
// nothing, a changed one keys its new text, with no connect in between.
TEST_F(MainWindow, MessagesSavedInTheEditorAreKeyedAtOnce)
{
    sim.Do("set keyspeed 50");
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ TEST\nMSG=MSG1,TU\nMSG=MSG2,R R\n");
    Start();
    ConnectAndWaitForTheRadio();
    platform::SetModalRunner([](QDialog& dialog) {
        dialog.show();
        auto* msg1 = dialog.findChild<QLineEdit*>("ebsbMsg2");
        auto* msg2 = dialog.findChild<QLineEdit*>("ebsbMsg3");
        msg1->clear();
        msg2->setText("QSL");
        msg2->setFocus();
        QTest::keyClick(msg2, Qt::Key_Return);
        return dialog.result();
    });
    fmMain->Item("SetUpMessages1")->trigger();
    platform::SetModalRunner(nullptr);
    EXPECT_TRUE(recorder.Texts().empty()) << recorder.Texts().front();

    PressKey(Qt::Key_F2);
    EXPECT_EQ(Panel("pnSending")->text(), "MSG1 is empty");
    PressKey(Qt::Key_F3);
    ASSERT_TRUE(Serve([&] { return sim.Keyed().find("QSL") != std::string::npos; }, 30000ms)) << sim.Keyed();
    std::string keyed = sim.Keyed();
    std::erase(keyed, ' ');
    EXPECT_EQ(keyed, "QSL") << "neither the emptied message nor the old text";
}

// A message key pressed while the radio's line is down says so and is not keyed when the line
// comes back: by then the frequency may be in use.
TEST_F(MainWindow, AMessageKeyWhileTheRadioIsNotAnsweringSaysSoAndKeysNothingLater)
{
    sim.Do("set keyspeed 50");
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ TEST\nMSG=MSG1,TU\n");
    Start();
    ConnectAndWaitForTheRadio();
    sim.Do("drop");
    ASSERT_TRUE(Serve([&] { return !app->Radios.Radio(1)->IsAnswering(); }, 15000ms));
    PressKey(Qt::Key_F1);
    EXPECT_EQ(Panel("pnSending")->text(), "CQ not sent: radio not answering");

    sim.Do("restore");
    ASSERT_TRUE(Serve([&] { return app->Radios.Radio(1)->IsAnswering(); }, 15000ms));
    PressKey(Qt::Key_F2);
    ASSERT_TRUE(Serve([&] { return sim.Keyed().find("TU") != std::string::npos; }, 30000ms)) << sim.Keyed();
    std::string keyed = sim.Keyed();
    std::erase(keyed, ' ');
    EXPECT_EQ(keyed, "TU") << "the CQ pressed while the line was down never went out";
}

TEST_F(MainWindow, FunctionKeysDoNothingWhileTheRadioIsNotConnected)
{
    Start();
    PressKey(Qt::Key_F1);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Panel("pnSending")->text(), "");
    EXPECT_TRUE(recorder.Texts().empty());
}

}   // namespace

namespace {

TEST_F(MainWindow, ACallTypedWhileTheRadioIsNotConnectedAsksWithAWarningIcon)
{
    Start();
    Type(5, "k1abc");
    const auto shown = recorder.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Radio not connected - connect now?");
    EXPECT_EQ(shown.back().caption, "Warning no radio");
    EXPECT_EQ(shown.back().kind, platform::TMessageKind::WarningYesNo);
}

}   // namespace
