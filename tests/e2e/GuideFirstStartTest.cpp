// The user guide's first start with the simulated radio, as a new operator goes through it:
// Hollisk listens at once; Corvalt asks the operator's call once, then offers to resume; the
// operator at the radio turns the knob and changes the mode through the simulator's control
// socket; F1 and F7; and at the next starts Hollisk asks to go on and Corvalt asks no call.
#include "StationFixture.h"

namespace {

using GuideFirstStart = Station;

TEST_F(GuideFirstStart, TheFirstStartAsksTheCallOnceAndEverythingAfterFollowsTheGuide)
{
    ShippedTemplate();
    PowerUpTheRadio();
    sim->Do("set keyspeed 50");
    StartHollisk();
    EXPECT_FALSE(desktop.WindowShown(HolliskContinue)) << "the first time Hollisk asks nothing";

    StartCorvalt();
    const std::string question = desktop.WaitForWindow(OwnCallDialog);
    ASSERT_FALSE(question.empty()) << "the shipped template signs as N0CALL: the call is asked";
    ASSERT_TRUE(desktop.Type(question, "k1vel"));
    ASSERT_TRUE(desktop.Keys(question, {"Return"}));
    std::string dialog = desktop.WaitForWindow(ResumeDialog);
    ASSERT_FALSE(dialog.empty()) << "then the resume dialog";
    ASSERT_TRUE(desktop.Keys(dialog, {"Return"}));
    ASSERT_TRUE(sim->WaitForCount("rsp", 20, Deadline)) << "Resume connects the radio on COM1";
    EXPECT_NE(station.Read("Velmora_MSGTEMPLATE.txt").find("DE K1VEL K1VEL K1VEL K"), std::string::npos);

    std::string window = MainWindowId();
    ASSERT_TRUE(desktop.Keys(window, {"F1"}));
    EXPECT_TRUE(
        WaitUntil([&] { return Keyed().find("CQ CQ CQ DE K1VEL K1VEL K1VEL K") != std::string::npos; }, Deadline))
        << "F1 keyed: " << Keyed();

    // The operator at the radio, with the guide's own commands.
    const TCommandResult atTheRadio = RunCommand(
        {"sh", "-c", "printf 'turn a 1000\\nmode usb\\n' | socat - UNIX-CONNECT:" + sim->PortsDir() + "/control"});
    EXPECT_EQ(atTheRadio.exitCode, 0);
    EXPECT_EQ(atTheRadio.output.find("error"), std::string::npos) << atTheRadio.output;
    ASSERT_TRUE(WaitUntil([&] { return PollsAnsweredWith("00014061000") >= 2; }, Deadline))
        << "the knob turned 1 kHz up from 14.060 MHz";
    LogContact("w1aw");
    ASSERT_TRUE(WaitUntil([&] { return !DefaultLog().empty() && !HolliskLog().empty(); }, Deadline))
        << "the contact reached " << (DefaultLog().empty() ? "neither log" : "the default log only");
    const std::vector<std::string> fields = Fields(Lines(DefaultLog()).at(0));
    ASSERT_EQ(fields.size(), 12u) << DefaultLog();
    EXPECT_EQ(fields[1], "14061");
    EXPECT_NE(fields[2], "CW") << "the mode changed at the radio";
    EXPECT_EQ(Fields(Lines(HolliskLog()).at(0)), fields) << "Hollisk got it over COM2 to COM3";

    ASSERT_TRUE(desktop.Click(window, 19, MenuBarY));
    ASSERT_TRUE(desktop.Keys(window, {"Up", "Return"}));
    ASSERT_EQ(corvalt->WaitForExit(Deadline), 0);
    hollisk->Kill();

    // The next start: Hollisk asks to go on with COM3 (Enter is Yes), Corvalt asks no call.
    StartHollisk(true);
    StartCorvaltResumed();
    EXPECT_FALSE(desktop.WindowShown(OwnCallDialog)) << "the call is asked once";
    LogContact("k1abc");
    ASSERT_TRUE(WaitUntil([&] { return Lines(HolliskLog()).size() == 2; }, Deadline))
        << "Hollisk goes on listening on COM3: " << HolliskLog();
    EXPECT_EQ(Fields(Lines(HolliskLog())[1])[5], "K1ABC");
}

}   // namespace
