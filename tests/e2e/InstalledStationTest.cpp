// The suite as installed for every user of the machine: the program folder is only read, each
// operator's station folder is made and mended from it, and each operator runs a copy of their own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Command.h"
#include "Desktop.h"
#include "ProgramProcess.h"
#include "StationScreen.h"
#include "TempFolder.h"
#include "WaitUntil.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr auto Deadline = 60s;

// Every file under a folder with its size and time: what a program changed there shows.
std::vector<std::string> Listing(const std::string& folder)
{
    // Directories are listed by path alone; files also carry size and write time, so a rewrite of
    // any file changes its line.
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string line = entry.path().string();
        if (entry.is_regular_file())
            line += " " + std::to_string(entry.file_size()) + " " +
                    std::to_string(entry.last_write_time().time_since_epoch().count());
        files.push_back(line);
    }
    // Sorted, so two listings compare equal whatever order the directory walk yields.
    std::sort(files.begin(), files.end());
    return files;
}

// Installs the build under a temporary prefix, makes the program folder read-only and takes its
// listing; each operator then gets a HOME and runtime folder of their own under the same temporary
// folder.
class InstalledStation : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop.Ready())
            GTEST_SKIP() << "no X server: " << desktop.Problem();
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // With these unset, the station folder follows HOME alone: the XDG default
        // $HOME/.local/share, which StationOf mirrors.
        for (const char* name : {"VELMORA_HOME", "VELMORA_PORTS", "XDG_DATA_HOME"})
            ::unsetenv(name);
        ASSERT_EQ(RunCommand({CMAKE_COMMAND, "--install", VELMORA_BUILD_DIR, "--prefix", prefix}, 120s).exitCode, 0);
        // Read-only for everyone, as the package lays it out (root may write all the same).
        ASSERT_EQ(RunCommand({"chmod", "-R", "a-w", program}).exitCode, 0);
        // Taken after the chmod, so the tests can show that running the programs changed nothing
        // in the installation.
        installed = Listing(program);
    }

    void TearDown() override
    {
        // Without owner write permission back, the entries of the folders made read-only in SetUp
        // cannot be removed by a non-root user.
        RunCommand({"chmod", "-R", "u+w", folder.Path});
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // An operator of the machine: a home and a runtime folder of their own.
    std::string StationOf(const std::string& op) const { return folder.Path + op + "/.local/share/velmora/"; }

    // HOME and XDG_RUNTIME_DIR are set in this process before the spawn, so the child inherits the
    // operator's folders; a second start for the same operator finds the folders already made, and
    // mkdir's failure then does no harm.
    std::unique_ptr<TProgramProcess> Start(const std::string& op)
    {
        const std::string runtime = folder.Path + op + "-run";
        ::mkdir((folder.Path + op).c_str(), 0700);
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("HOME", (folder.Path + op).c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // The installed binary, not the staged one, so the run reads only the installation.
        auto corvalt = std::make_unique<TProgramProcess>(program + "Corvalt");
        EXPECT_TRUE(corvalt->Start());
        return corvalt;
    }

    // The first start's question for the operator's call, answered by keys.
    void GiveOwnCall(const std::string& call) const
    {
        // An ASSERT failing in this helper returns from the helper only; the test goes on unless
        // it checks for the failure.
        const std::string dialog = desktop.WaitForWindow(OwnCallDialog);
        ASSERT_FALSE(dialog.empty()) << "the first start asks for the operator's call";
        ASSERT_TRUE(desktop.Type(dialog, call));
        ASSERT_TRUE(desktop.Keys(dialog, {"Return"}));
        ASSERT_TRUE(WaitUntil([&] { return !desktop.WindowShown(OwnCallDialog); }, Deadline));
    }

    std::string Template(const std::string& op) const
    {
        // A missing template yields an empty string, so the find checks that follow fail rather
        // than throw.
        std::ifstream in(StationOf(op) + "Velmora_MSGTEMPLATE.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    size_t MainWindowsShown() const
    {
        const std::vector<std::string> captions = desktop.ShownCaptions();
        return size_t(std::count_if(captions.begin(), captions.end(),
                                    [](const std::string& c) { return c.rfind("Velmora de Dravic: ", 0) == 0; }));
    }

    // Nothing but main windows on the screen: no message box waits for the operator.
    bool OnlyMainWindowsShown() const
    {
        // An empty screen also passes, since all_of holds for no captions.
        const std::vector<std::string> captions = desktop.ShownCaptions();
        return std::all_of(captions.begin(), captions.end(),
                           [](const std::string& c) { return c.rfind("Velmora de Dravic: ", 0) == 0; });
    }

    TDesktop desktop;
    TTempFolder folder;
    // folder is declared before these members, so its Path is set when they are built.
    std::string prefix = folder.Path + "usr";
    std::string program = prefix + "/lib/velmora/";
    std::vector<std::string> installed;
};

TEST_F(InstalledStation, TwoOperatorsEachGetTheirOwnStationFolderAndTheirOwnCopy)
{
    const std::unique_ptr<TProgramProcess> ann = Start("ann");
    ASSERT_TRUE(WaitUntil([&] { return MainWindowsShown() == 1; }, Deadline));
    // Typed in lower case; the template checked below carries K1ANN, so the call is stored
    // upper-cased.
    GiveOwnCall("k1ann");
    const std::unique_ptr<TProgramProcess> bob = Start("bob");
    ASSERT_TRUE(WaitUntil([&] { return MainWindowsShown() == 2; }, Deadline)) << "the second operator's copy runs";
    GiveOwnCall("W1BOB");
    EXPECT_TRUE(OnlyMainWindowsShown());
    EXPECT_NE(Template("ann").find("CQ CQ CQ DE K1ANN K1ANN K1ANN K"), std::string::npos) << Template("ann");
    EXPECT_NE(Template("bob").find("DE W1BOB"), std::string::npos) << Template("bob");
    EXPECT_EQ(Template("bob").find("N0CALL"), std::string::npos) << "every message signs with the call";

    // Each of the two operators must have all five files in their own station folder.
    for (const char* op : {"ann", "bob"})
        for (const char* file : {"Velmora_INI.txt", "Velmora_MSGTEMPLATE.txt", "Devices/Velmora_DEVICES.txt",
                                 "Devices/K3_MENUS.txt", "Documents/BandLimits_FCC_Extra.txt"})
            EXPECT_TRUE(fs::exists(StationOf(op) + file)) << op << ": " << file;

    // Ann starting again only raises her own window.
    const std::unique_ptr<TProgramProcess> annAgain = Start("ann");
    // The repeated start ends at once with 0, and both running copies are left alone.
    EXPECT_EQ(annAgain->WaitForExit(Deadline), 0);
    EXPECT_TRUE(ann->Running());
    EXPECT_TRUE(bob->Running());
    // Same paths, sizes and write times: nothing in the program folder was written.
    EXPECT_EQ(Listing(program), installed) << "the installation is only read";
}

TEST_F(InstalledStation, APartlyDeletedStationFolderIsFilledAgainWithoutTouchingTheOperatorsOwnFiles)
{
    std::unique_ptr<TProgramProcess> corvalt = Start("ann");
    ASSERT_TRUE(WaitUntil([&] { return MainWindowsShown() == 1; }, Deadline));
    GiveOwnCall("K1ANN");
    // Killed, not closed, so no clean exit can tidy the station folder before the damage below.
    corvalt->Kill();
    const std::string station = StationOf("ann");
    fs::remove_all(station + "Documents");
    fs::remove(station + "Devices/Velmora_DEVICES.txt");
    // Differs from the shipped template, so any refill of this file would show in the comparison
    // at the end.
    const std::string own = "MSG=CQ,CQ TEST DE K1ANN TEST\nAUTOCQ_DELAY=5\n";
    std::ofstream(station + "Velmora_MSGTEMPLATE.txt") << own;

    corvalt = Start("ann");
    ASSERT_TRUE(WaitUntil([&] { return MainWindowsShown() == 1; }, Deadline)) << "the program comes up again";
    EXPECT_TRUE(OnlyMainWindowsShown()) << "nothing to tell the operator: all is back";
    EXPECT_TRUE(fs::exists(station + "Devices/Velmora_DEVICES.txt"));
    // Files of the deleted folder come back, not only the single file removed.
    EXPECT_TRUE(fs::exists(station + "Documents/NamesHistory.txt"));
    EXPECT_TRUE(fs::exists(station + "Documents/BandLimits_FCC_General.txt"));
    std::ifstream in(station + "Velmora_MSGTEMPLATE.txt");
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, own) << "the operator's own template is never overwritten";
}

TEST_F(InstalledStation, ADamagedSettingsFileIsToldOnceAndReplacedFromTheInstallation)
{
    std::unique_ptr<TProgramProcess> corvalt = Start("ann");
    ASSERT_TRUE(WaitUntil([&] { return MainWindowsShown() == 1; }, Deadline));
    GiveOwnCall("K1ANN");
    corvalt->Kill();
    const std::string ini = StationOf("ann") + "Velmora_INI.txt";
    // The length of 16 is given so the embedded NUL bytes are kept; the file is written in binary
    // mode for the same bytes.
    const std::string garbage("\x7f"
                              "ELF\0\0\x01=\xff\0NAMES",
                              16);
    std::ofstream(ini, std::ios::binary) << garbage;

    corvalt = Start("ann");
    // The exact caption, without the call suffix of main windows, picks out the message box.
    const std::string box = desktop.WaitForWindow("^Velmora de Dravic$");
    ASSERT_FALSE(box.empty()) << "the operator is told";
    ASSERT_TRUE(desktop.Keys(box, {"Return"}));
    ASSERT_TRUE(WaitUntil([&] { return MainWindowsShown() == 1; }, Deadline)) << "the program comes up";
    EXPECT_TRUE(OnlyMainWindowsShown()) << "one message, no more";
    // The restored file is read as text; the damaged one is read back in binary to compare byte
    // for byte with what was written.
    std::ifstream restored(ini), kept(ini + ".damaged", std::ios::binary);
    const std::string installedText((std::istreambuf_iterator<char>(restored)), std::istreambuf_iterator<char>());
    EXPECT_NE(installedText.find("NAMES"), std::string::npos) << installedText;
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), garbage);
}

}   // namespace
