// The user guide's band limits: Radio, Set Band Limits; the General class's set loaded from the
// dialog's pop-up menu and applied is the most recently applied set and the radio's band list.
#include "StationFixture.h"

namespace {

constexpr int SetBandLimitsItem = 3;

using GuideBandLimits = Station;

const std::string BandLimits = "^Setting Radio Bandlimits$";
// The heading that carries the pop-up menu, and the Apply button, on the dialog.
constexpr int HeadingX = 308, HeadingY = 8, ApplyX = 248, ApplyY = 257;
const std::string General80m = "80M,3500,4000,3525,3600,3800,4000,3525,3600";

TEST_F(GuideBandLimits, TheGeneralClassSetLoadedFromThePopUpMenuIsApplied)
{
    PowerUpTheRadio();
    StartHollisk();
    StartCorvaltResumed();
    ASSERT_EQ(station.Read("Velmora_RADIORESTART.txt").find(General80m), std::string::npos) << "not yet";
    ChooseMenuItem(RadioMenuX, SetBandLimitsItem);
    const std::string dialog = desktop.WaitForWindow(BandLimits);
    ASSERT_FALSE(dialog.empty()) << "Set Band Limits did not open its dialog";
    ASSERT_TRUE(desktop.Focus(dialog));
    ASSERT_TRUE(desktop.Click(dialog, HeadingX, HeadingY, 3));
    // US Allocation Chart, Load FCC Extra, Load FCC Advanced, Load FCC General.
    ASSERT_TRUE(desktop.Keys(dialog, {"Down", "Down", "Down", "Down", "Return"}));
    ASSERT_TRUE(desktop.Click(dialog, ApplyX, ApplyY));
    ASSERT_TRUE(WaitUntil([&] { return !desktop.WindowShown(BandLimits); }, Deadline)) << "Apply closes it";

    const std::string applied = station.Read("Documents/BandLimitsMostRecent.txt");
    EXPECT_NE(applied.find(General80m), std::string::npos) << applied;
    const std::string radio = station.Read("Velmora_RADIORESTART.txt");
    EXPECT_NE(radio.find(General80m), std::string::npos) << "the radio's band list: " << radio;
}

}   // namespace
