// CW messages from the key row: the expanded text keyed, the sending panel, Esc, Auto CQ.
#include "MainWindowFixture.h"

namespace {

// The characters the simulated radio's keyer has started to send, in order.
std::string Keyed(const velmora::test::TSimFixture& sim)
{
    std::string text;
    for (const velmora::test::TSimLogLine& line : sim.LogLines())
        if (line.kind == "key")
            text += line.text;
    return text;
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
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text() == "Sending CQ"; })) << Keyed(sim);
    EXPECT_EQ(Panel("pnSending")->toolTip(), "CQ CQ TEST K1ABC 579 ANN K");
    ASSERT_TRUE(Serve([&] { return Panel("pnSending")->text().isEmpty(); }, 30000ms));
    // The word gaps between the driver's chunks are the driver's; the characters are the message's.
    std::string keyed = Keyed(sim);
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
    ASSERT_TRUE(Serve([&] { return Keyed(sim).size() >= 3; }, 30000ms)) << Keyed(sim);
    fmMain->Item("AutoCQ1")->trigger();
    EXPECT_FALSE(app->Settings.WantsAutoCq);
    Serve([] { return false; }, 500ms);
    const size_t keyed = Keyed(sim).size();
    Serve([] { return false; }, 3000ms);
    EXPECT_EQ(Keyed(sim).size(), keyed) << "no CQ after Auto CQ was switched off";
}

TEST_F(MainWindow, FunctionKeysDoNothingWhileTheRadioIsNotConnected)
{
    Start();
    PressKey(Qt::Key_F1);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Panel("pnSending")->text(), "");
    EXPECT_TRUE(recorder.Texts().empty());
}

} // namespace
