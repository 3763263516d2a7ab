/*
 * Checks how PreparePortsFolder fills a folder with COMn symbolic links to serial devices. On a
 * fresh folder, each listed device gets the next number in list order. On later starts, a linked
 * device keeps its name even when absent, a new device takes the lowest free name, and no link is
 * re-pointed or put back after the operator renames or removes it. A folder the call did not
 * create itself is left alone, names are compared without regard to case and stop at COM254, and a
 * path that cannot become a folder gives false.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <velmora/SerialDevice.h>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string AdapterA = "/dev/serial/by-id/usb-FTDI_FT232R_A600abcd-if00-port0";
const std::string AdapterB = "/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0";
const std::string AdapterC = "/dev/serial/by-id/usb-Prolific_PL2303-if00-port0";
const std::string BuiltIn = "/dev/ttyS0";

// Name to link target; the fake devices need not exist.
std::map<std::string, std::string> Links(const std::string& folder)
{
    // Only symbolic links are collected, keyed by file name, so whole folder contents compare in
    // one EXPECT_EQ; read_symlink returns the stored target text without resolving it.
    std::map<std::string, std::string> links;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_symlink())
            links[entry.path().filename().string()] = fs::read_symlink(entry.path()).string();
    return links;
}

struct TPortsFolderTest : testing::Test {
    TTempFolder station;
    // The folder is not created here, so the first PreparePortsFolder call in a test has to make
    // it.
    std::string folder = station.Path + "Ports/";
};

TEST_F(TPortsFolderTest, FirstStartLinksEachDevicePresentInOrder)
{
    ASSERT_TRUE(platform::PreparePortsFolder(folder, {AdapterA, AdapterB, BuiltIn}));
    EXPECT_EQ(Links(folder),
              (std::map<std::string, std::string>{{"COM1", AdapterA}, {"COM2", AdapterB}, {"COM3", BuiltIn}}));
}

TEST_F(TPortsFolderTest, ANewDeviceGetsTheNextFreeNameAndNoNameIsRePointed)
{
    ASSERT_TRUE(platform::PreparePortsFolder(folder, {AdapterA, AdapterB, BuiltIn}));
    // The operator renames the radio's adapter and drops the built-in port.
    fs::rename(folder + "COM1", folder + "COM7");
    fs::remove(folder + "COM3");

    // Next start: adapter B is unplugged, a new adapter C came, adapter A moved to another socket.
    ASSERT_TRUE(platform::PreparePortsFolder(folder, {AdapterC, AdapterA, BuiltIn}));
    // C takes COM1, the lowest free name. B keeps COM2 though unplugged. A is found under COM7 and
    // gets no second link. The built-in port is not linked again after its COM3 was removed.
    EXPECT_EQ(Links(folder),
              (std::map<std::string, std::string>{{"COM1", AdapterC}, {"COM2", AdapterB}, {"COM7", AdapterA}}));

    // And once more with the same devices: nothing changes.
    ASSERT_TRUE(platform::PreparePortsFolder(folder, {AdapterC, AdapterA, AdapterB, BuiltIn}));
    // Every device is either linked already or was dropped, so only COM1, COM2 and COM7 remain.
    EXPECT_EQ(Links(folder).size(), 3u);
}

TEST_F(TPortsFolderTest, AFolderTheSuiteDidNotMakeIsLeftAsItIs)
{
    fs::create_directory(folder);
    fs::create_symlink("/dev/pts/7", folder + "COM1");
    ASSERT_TRUE(platform::PreparePortsFolder(folder, {AdapterA, AdapterB}));
    EXPECT_EQ(Links(folder), (std::map<std::string, std::string>{{"COM1", "/dev/pts/7"}}));
}

TEST_F(TPortsFolderTest, NamesCountWithoutRegardToCaseAndStopAtCom254)
{
    // An empty device list only makes the folder, so later calls still add links to it.
    ASSERT_TRUE(platform::PreparePortsFolder(folder, {}));
    fs::create_symlink(AdapterA, folder + "com1");
    for (int n = 3; n <= 254; ++n)
        fs::create_symlink("/dev/null", folder + "COM" + std::to_string(n));
    // com1 in lower case occupies COM1 and COM3 to COM254 are taken, so B gets COM2 and C finds no
    // free name. That gives 1 + 1 + 252 = 254 links, and the call still returns true.
    ASSERT_TRUE(platform::PreparePortsFolder(folder, {AdapterB, AdapterC}));
    const auto links = Links(folder);
    EXPECT_EQ(links.at("COM2"), AdapterB);
    EXPECT_EQ(links.at("com1"), AdapterA);
    EXPECT_EQ(links.size(), 254u);
}

TEST_F(TPortsFolderTest, AFolderThatCannotBeMadeIsReported)
{
    std::ofstream(station.Path + "file") << "x";
    // A path under a regular file cannot become a folder, with or without a trailing slash, and
    // the call returns false instead of throwing.
    EXPECT_FALSE(platform::PreparePortsFolder(station.Path + "file/", {AdapterA}));
    EXPECT_FALSE(platform::PreparePortsFolder(station.Path + "file", {AdapterA}));
}

}   // namespace
