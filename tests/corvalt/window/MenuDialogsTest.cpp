// Dialogs the operator opens from the menus: what they offer is what the station has now.
#include <QLabel>

#include "MainWindowFixture.h"
#include "TfmAbout.h"

namespace {

TEST_F(MainWindow, TheSerialIoLogDialogOffersThePortsPresentWhenItOpensCom3Included)
{
    Start();
    // Plugged in after the program started; COM3 is a port like any other here.
    for (const char* name : {"COM3", "COM10"})
        std::filesystem::create_symlink("/dev/null", sim.PortsDir() + "/" + name);
    QStringList offered;
    platform::SetModalRunner([&](QDialog& dialog) {
        auto* cbPort = dialog.findChild<QComboBox*>("cbPort");
        for (int i = 0; i < cbPort->count(); ++i)
            offered << cbPort->itemText(i);
        dialog.reject();
        return dialog.result();
    });
    fmMain->Item("PerformSerialIOLogging1")->trigger();
    platform::SetModalRunner(nullptr);
    EXPECT_EQ(offered.join(",").toStdString(), "COM1,COM10,COM2,COM3,COM4") << "as the radio port dialog sorts them";
}

TEST_F(MainWindow, TheAboutBoxDatesTheDriverLibraryTheProgramLoadsNotOneInTheStationFolder)
{
    // An installed suite: the library stays in the installation, the station folder has none.
    std::filesystem::create_directories(install.Path + "lib");
    std::filesystem::rename(install.Path + "Devices/Tarnwick.dll", install.Path + "lib/Tarnwick.dll");
    Start();
    app->DriverFolder = install.Path + "lib/";
    const auto driverText = [&] {
        std::string text;
        platform::SetModalRunner([&](QDialog& dialog) {
            text = dynamic_cast<TfmAbout&>(dialog).Label1->text().toStdString();
            dialog.reject();
            return dialog.result();
        });
        fmMain->Item("About1")->trigger();
        platform::SetModalRunner(nullptr);
        return text;
    };
    const std::string before = driverText();
    EXPECT_TRUE(before.starts_with("Uses Tarnwick.DLL by Dravic Built ")) << before;
    EXPECT_EQ(before.find("1899"), std::string::npos) << before;
    ConnectAndWaitForTheRadio();
    EXPECT_EQ(driverText(), before) << "the library the radio runs on";
}

}   // namespace
