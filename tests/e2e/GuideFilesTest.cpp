// The user guide's files: with VELMORA_HOME set, the station folder is made there and filled
// from the program folder at the first start; a choice is in the restart file the moment it is
// made, so a killed program offers it again; the call question the operator cancelled leaves
// the template as shipped and comes again at the next start.
#include <filesystem>
#include <fstream>

#include "StationFixture.h"

namespace {

constexpr int DisableAltF4Item = 3;

class GuideFiles : public Station {
protected:
    void SetUp() override
    {
        Station::SetUp();
        if (IsSkipped())
            return;
        // The program folder as shipped, and no radio: an empty ports folder.
        ShippedTemplate();
        std::filesystem::create_directories(ports);
        ::setenv("VELMORA_PORTS", ports.c_str(), 1);
        ::setenv("VELMORA_HOME", home.c_str(), 1);
    }

    void TearDown() override
    {
        ::unsetenv("VELMORA_HOME");
        Station::TearDown();
    }

    // Starts Corvalt on the fresh station and answers the call question with Escape.
    void StartAndCancelTheCallQuestion()
    {
        StartCorvalt();
        const std::string question = desktop.WaitForWindow(OwnCallDialog);
        ASSERT_FALSE(question.empty()) << "the template signs as N0CALL: the call is asked";
        ASSERT_TRUE(desktop.Keys(question, {"Escape"}));
        ASSERT_TRUE(WaitUntil([&] { return !desktop.WindowShown(OwnCallDialog); }, Deadline));
    }

    std::string Home(const std::string& name) const { return home + name; }

    std::string ports = station.Path + "NoPorts";
    std::string home = station.Path + "Home/";
};

TEST_F(GuideFiles, TheStationFolderIsWhereVelmoraHomeSaysAndEveryChoiceIsOnTheDiskAtOnce)
{
    StartAndCancelTheCallQuestion();
    for (const char* file : {"Velmora_INI.txt", "Velmora_MSGTEMPLATE.txt", "Documents/NamesHistory.txt",
                             "Documents/BandLimits_FCC_General.txt", "Devices/Velmora_DEVICES.txt"})
        EXPECT_TRUE(std::filesystem::exists(Home(file))) << file;
    std::ifstream shipped(Home("Velmora_MSGTEMPLATE.txt"));
    const std::string template_((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    EXPECT_NE(template_.find("DE N0CALL"), std::string::npos) << "Cancel leaves the template as it was";

    ChooseMenuItem(DisplayMenuX, DisableAltF4Item);
    const auto restart = [&] {
        std::ifstream in(Home("Velmora_RESTART.txt"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_TRUE(WaitUntil([&] { return restart().find("DISABLE_ALTF4=YES") != std::string::npos; }, Deadline))
        << "the tick is written at once: " << restart();
    corvalt->Kill();

    // The next start asks the call again, and offers the last run's choices.
    StartAndCancelTheCallQuestion();
    const std::string dialog = desktop.WaitForWindow(ResumeDialog);
    EXPECT_FALSE(dialog.empty()) << "the killed run's choices are offered";
    EXPECT_NE(restart().find("DISABLE_ALTF4=YES"), std::string::npos) << restart();
}

}   // namespace
