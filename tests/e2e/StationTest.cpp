// The whole station as an operator runs it: the simulated K3, Corvalt and Hollisk as programs
// of their own on a screen of their own, worked with keys and clicks. A contact logged with F7
// reaches the default log and Hollisk's log; a contact logged just before everything is killed
// is still there afterwards, and the settings of the last clean exit come back.
#include "StationFixture.h"

namespace {

TEST_F(Station, AContactTravelsFromTheRadioToBothLogsAndSurvivesAPulledPlug)
{
    PowerUpTheRadio();
    StartHollisk();
    StartCorvalt();

    // First start: the serial I/O log is resumed; the radio is connected through the port dialog.
    std::string dialog = desktop.WaitForWindow(ResumeDialog);
    ASSERT_FALSE(dialog.empty()) << "the resume dialog did not come up";
    ASSERT_TRUE(desktop.Keys(dialog, {"space", "Return"})) << "radio port left out, the rest resumed";
    ASSERT_TRUE(WaitUntil([&] { return !desktop.WindowShown(ResumeDialog); }, Deadline));
    std::string window = MainWindowId();
    ASSERT_TRUE(desktop.Click(window, PictureX, PictureY));
    dialog = desktop.WaitForWindow(PortDialog);
    ASSERT_FALSE(dialog.empty()) << "a click on the picture opens the port dialog";
    ASSERT_TRUE(desktop.Type(dialog, "COM1"));
    ASSERT_TRUE(desktop.Keys(dialog, {"Return"}));
    ASSERT_TRUE(sim->WaitForCount("rsp", 20, Deadline)) << "the program did not talk to the radio";

    // The operator at the radio goes to 40 m; the program hears it within a few polls.
    sim->Do("set vfoa 7030000");
    ASSERT_TRUE(WaitUntil([&] { return PollsAnsweredWith("00007030000") >= 2; }, Deadline));

    window = MainWindowId();
    ASSERT_TRUE(desktop.Keys(window, {"F1"}));
    EXPECT_TRUE(WaitUntil([&] { return Keyed().find("CQ CQ CQ DE " + OwnCall) != std::string::npos; }, Deadline))
        << "keyed: " << Keyed();

    LogContact("w1aw");
    ASSERT_TRUE(WaitUntil([&] { return !DefaultLog().empty(); }, Deadline)) << "F7 logged nothing";
    ASSERT_TRUE(WaitUntil([&] { return !HolliskLog().empty(); }, Deadline)) << "nothing reached Hollisk";
    const std::vector<std::string> logged = Lines(DefaultLog());
    const std::vector<std::string> received = Lines(HolliskLog());
    ASSERT_EQ(logged.size(), 1u);
    ASSERT_EQ(received.size(), 1u);
    const std::vector<std::string> fields = Fields(logged[0]);
    ASSERT_EQ(fields.size(), 12u) << logged[0];
    EXPECT_EQ(Fields(received[0]), fields) << "Hollisk filed " << received[0];
    EXPECT_EQ(fields[1], "7030") << "the frequency set at the radio";
    EXPECT_EQ(fields[5], "W1AW");

    // A clean exit from the menu: File, then its last item, Exit.
    ASSERT_TRUE(desktop.Click(window, 19, 8));
    ASSERT_TRUE(desktop.Keys(window, {"Up", "Return"}));
    ASSERT_EQ(corvalt->WaitForExit(Deadline), 0) << "the program ends with its main window";
    const std::string cleanExit = Restart();
    EXPECT_NE(cleanExit.find("RADIO_COM_PORT=COM1\n"), std::string::npos) << cleanExit;
    EXPECT_NE(cleanExit.find("SIOLOG_COM_PORT=COM2\n"), std::string::npos) << cleanExit;

    // Second start: everything resumed; a contact, and the plug is pulled the moment it is on the disk.
    StartCorvalt();
    dialog = desktop.WaitForWindow(ResumeDialog);
    ASSERT_FALSE(dialog.empty());
    const size_t answered = sim->LogLines().size();
    ASSERT_TRUE(desktop.Keys(dialog, {"Return"}));
    ASSERT_TRUE(WaitUntil([&] { return sim->LogLines().size() > answered + 20; }, Deadline))
        << "the resumed radio port did not connect";
    LogContact("k1abc");
    ASSERT_TRUE(WaitUntil([&] { return Lines(DefaultLog()).size() == 2; }, Deadline));
    KillEverything();

    // Third start, after the crash: nothing lost, the clean exit's settings offered again.
    EXPECT_EQ(Restart(), cleanExit) << "the settings of the last clean exit";
    const std::vector<std::string> afterCrash = Lines(DefaultLog());
    ASSERT_EQ(afterCrash.size(), 2u);
    EXPECT_EQ(Fields(afterCrash[0]), fields);
    EXPECT_EQ(Fields(afterCrash[1])[5], "K1ABC");
    ASSERT_FALSE(Lines(HolliskLog()).empty());
    EXPECT_EQ(Fields(Lines(HolliskLog())[0]), fields) << "Hollisk's log survives the crash too";
    PowerUpTheRadio();
    StartHollisk(true);
    StartCorvalt();
    dialog = desktop.WaitForWindow(ResumeDialog);
    ASSERT_FALSE(dialog.empty()) << "the restart file of the clean exit offers to resume";
    ASSERT_TRUE(desktop.Keys(dialog, {"Return"}));
    EXPECT_TRUE(sim->WaitForCount("rsp", 20, Deadline)) << "the radio port of the clean exit is resumed";
    EXPECT_TRUE(corvalt->Running());
    EXPECT_TRUE(hollisk->Running());
}

// The operator's first minutes as the user guide tells them, on a desktop whose window manager
// places and frames the windows, by keys: Resume, F1, a call typed and corrected, F7; then the
// CW keyboard with a slip cleared by Ctrl+W.
TEST_F(Station, TheFirstMinutesByKeysOnADesktopWithAWindowManager)
{
    ASSERT_TRUE(desktop.StartWindowManager()) << "a window manager is needed (Debian package openbox)";
    PowerUpTheRadio();
    sim->Do("set keyspeed 50");   // short messages keep the test short
    StartHollisk();
    StartCorvalt();

    const std::string dialog = desktop.WaitForWindow(ResumeDialog);
    ASSERT_FALSE(dialog.empty()) << "the resume dialog did not come up";
    ASSERT_TRUE(desktop.Keys(dialog, {"Return"}));
    const std::string panel = desktop.WaitForWindow(FrontPanel);
    ASSERT_FALSE(panel.empty()) << "the resumed radio did not open its front panel";
    const std::string window = MainWindowId();
    const TWindowRect main = desktop.Geometry(window);
    const TWindowRect placed = desktop.Geometry(panel);
    EXPECT_FALSE(placed.Intersects(main))
        << "the front panel at " << placed.x << "," << placed.y << " covers the main window at " << main.x << ","
        << main.y << " " << main.width << "x" << main.height;
    const TWindowRect screen = desktop.Screen();
    EXPECT_TRUE(placed.x >= 0 && placed.y >= 0 && placed.x + placed.width <= screen.width &&
                placed.y + placed.height <= screen.height)
        << "the front panel at " << placed.x << "," << placed.y << " leaves the screen";
    // A first start: the receiver is in sight too, under neither window.
    const TWindowRect receiver = desktop.Geometry(desktop.WaitForWindow(ReceiverWindow));
    for (const TWindowRect& other : {main, placed})
        EXPECT_FALSE(receiver.Intersects(other))
            << "Hollisk at " << receiver.x << "," << receiver.y << " " << receiver.width << "x" << receiver.height
            << " under a window at " << other.x << "," << other.y << " " << other.width << "x" << other.height;

    ASSERT_TRUE(desktop.Keys(window, {"F1"}));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Keyed().find("CQ CQ CQ DE " + OwnCall + " " + OwnCall + " " + OwnCall + " K") != std::string::npos;
        },
        Deadline))
        << "F1 keyed: " << Keyed();

    // The caret waits in STN.WRKD; the call is typed short two characters, and mended by keys.
    ASSERT_TRUE(desktop.Type(window, "wabc"));
    ASSERT_TRUE(desktop.Keys(window, {"Tab", "shift+Tab", "Home", "Right", "Right"}));
    ASSERT_TRUE(desktop.Type(window, "0a"));
    ASSERT_TRUE(desktop.Keys(window, {"Tab", "F7"}));
    ASSERT_TRUE(WaitUntil([&] { return !DefaultLog().empty() && !HolliskLog().empty(); }, Deadline))
        << "the contact reached " << (DefaultLog().empty() ? "neither log" : "the default log only");
    const std::vector<std::string> fields = Fields(Lines(DefaultLog()).at(0));
    ASSERT_EQ(fields.size(), 12u) << DefaultLog();
    EXPECT_EQ(fields[5], "WA0ABC") << "the call as mended";
    EXPECT_EQ(fields[10], "SUE") << "the name looked up for it";
    EXPECT_EQ(Fields(Lines(HolliskLog()).at(0)), fields) << "Hollisk filed " << HolliskLog();

    // The CW keyboard: a slip typed, cleared with Ctrl+W, and the text meant.
    ASSERT_TRUE(desktop.Keys(window, {"ctrl+k"}));
    ASSERT_TRUE(WaitUntil([&] { return desktop.Geometry(panel).height > placed.height; }, Deadline))
        << "the keyboard bar did not open";
    ASSERT_TRUE(desktop.Focus(panel));
    ASSERT_TRUE(desktop.Click(panel, KeyboardBoxX, KeyboardBoxY));
    ASSERT_TRUE(desktop.Type(panel, "abc"));
    ASSERT_TRUE(WaitUntil([&] { return Keyed().ends_with("ABC"); }, Deadline)) << "keyed: " << Keyed();
    const size_t beforeClear = Keyed().size();
    ASSERT_TRUE(desktop.Keys(panel, {"ctrl+w"}));
    ASSERT_TRUE(desktop.Type(panel, "tu"));
    EXPECT_TRUE(WaitUntil([&] { return Keyed().substr(beforeClear) == "TU"; }, Deadline))
        << "keyed after Ctrl+W: " << Keyed().substr(beforeClear);
}

}   // namespace
