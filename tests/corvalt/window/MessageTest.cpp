// CW messages from the key row: the expanded text keyed, the sending panel, Esc, Auto CQ.
#include "MainWindowFixture.h"

namespace {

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
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ CQ CQ DE N0CALL N0CALL K\n");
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
    PressKey(Qt::Key_F1);
    ASSERT_TRUE(Serve([&] { return sim.Keyed().size() >= 3; }, 30000ms)) << sim.Keyed();
    fmMain->Item("AutoCQ1")->trigger();
    EXPECT_FALSE(app->Settings.WantsAutoCq);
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
