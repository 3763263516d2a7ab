// The user guide's logging, by keys and clicks: a station that is no call sign is not logged
// and stays in the row to be mended, and the mended call reaches both logs. (The crash and the
// serial I/O log to Hollisk are the station tests'; the names editor the window tests'
// LogTest, the ADIF export the dialog tests' AdifExportTest.)
#include "StationFixture.h"

namespace {

using GuideLogging = Station;

TEST_F(GuideLogging, AStationThatIsNoCallSignStaysInTheRowToBeMended)
{
    PowerUpTheRadio();
    StartHollisk();
    StartCorvaltResumed();
    const std::string window = MainWindowId();

    // K1T67 ends in a figure: nothing logged, the row keeps it to be mended.
    LogContact("k1t67");
    ASSERT_TRUE(desktop.Click(window, CallCellX, CallCellY));
    ASSERT_TRUE(desktop.Keys(window, {"End", "BackSpace", "BackSpace"}));
    ASSERT_TRUE(desktop.Type(window, "x"));
    ASSERT_TRUE(desktop.Keys(window, {"F7"}));
    ASSERT_TRUE(WaitUntil([&] { return !DefaultLog().empty() && !HolliskLog().empty(); }, Deadline)) << DefaultLog();
    ASSERT_EQ(Lines(DefaultLog()).size(), 1u) << "K1T67 was logged: " << DefaultLog();
    EXPECT_EQ(Fields(Lines(DefaultLog())[0])[5], "K1TX") << "the mended call";
    EXPECT_EQ(Fields(Lines(HolliskLog())[0])[5], "K1TX");
}

}   // namespace
