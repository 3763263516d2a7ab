// The user guide's sharing of the radio, from the menu of the running program: the tick opens
// the Hamlib port at once and is remembered; the guide's rigctl lines read and move the radio.
// (The protocols themselves, with rigctl, rigctld, fldigi and tlf, are the real-client tests';
// a port another program holds, the window tests' ShareRadioTest.)
#include "NetClients.h"
#include "StationFixture.h"

namespace {

constexpr int ShareRadioItem = 2;

class GuideSharing : public Station {
protected:
    void SetUp() override
    {
        Station::SetUp();
        if (IsSkipped())
            return;
        if (!tarnwick::test::RigctlInstalled())
            GTEST_SKIP() << "Hamlib's rigctl is not installed (scripts/install-packages installs libhamlib-utils)";
        port = tarnwick::test::FreePort();
        station.Write("Velmora_INI.txt",
                      station.Read("Velmora_INI.txt") + "SHARE_RADIO_PORT=" + std::to_string(port) + "\n");
    }

    bool Remembered() const { return Restart().find("WANTS_RADIO_SHARING=YES") != std::string::npos; }

    int port = 0;
};

TEST_F(GuideSharing, TheTickOpensThePortForTheGuidesRigctlLines)
{
    PowerUpTheRadio();
    StartHollisk();
    StartCorvaltResumed();

    ChooseMenuItem(ConnectionsMenuX, ShareRadioItem);
    ASSERT_TRUE(WaitUntil([&] { return Remembered(); }, Deadline)) << Restart();
    EXPECT_EQ(tarnwick::test::Rigctl(port, "f"), "14060000\n");
    EXPECT_EQ(tarnwick::test::Rigctl(port, "F 7030000"), "");
    EXPECT_TRUE(WaitUntil([&] { return PollsAnsweredWith("00007030000") >= 1; }, Deadline)) << "the radio moved";
}

}   // namespace
