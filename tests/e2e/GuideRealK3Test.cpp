// The user guide's real K3, with the simulated one standing in for it: the radio's device
// linked in the station's Ports folder under a name of the operator's choosing is connected by
// that name, typed into the port dialog. (Typed frequencies on the panels are the driver's
// panel tests'.)
#include <filesystem>

#include "StationFixture.h"

namespace {

using GuideRealK3 = Station;

TEST_F(GuideRealK3, ARadioLinkedInThePortsFolderIsConnectedByItsName)
{
    PowerUpTheRadio();
    // The operator's own names for the devices, in the station's Ports folder.
    ::unsetenv("VELMORA_PORTS");
    std::filesystem::create_directories(station.Path + "Ports");
    for (const auto& [name, device] : {std::pair{"COM7", "COM1"}, {"COM2", "COM2"}, {"COM3", "COM3"}})
        std::filesystem::create_symlink(sim->PortsDir() + "/" + device, station.Path + "Ports/" + name);
    StartHollisk();
    StartCorvalt();
    const std::string dialog = desktop.WaitForWindow(ResumeDialog);
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(desktop.Keys(dialog, {"space", "Return"})) << "the radio port of the last run left out";
    ASSERT_TRUE(WaitUntil([&] { return !desktop.WindowShown(ResumeDialog); }, Deadline));
    const std::string window = MainWindowId();
    ASSERT_TRUE(desktop.Click(window, PictureX, PictureY));
    const std::string ports = desktop.WaitForWindow(PortDialog);
    ASSERT_FALSE(ports.empty());
    ASSERT_TRUE(desktop.Type(ports, "COM7"));
    ASSERT_TRUE(desktop.Keys(ports, {"Return"}));
    ASSERT_TRUE(sim->WaitForCount("rsp", 20, Deadline)) << "COM7 is the radio";
}

}   // namespace
