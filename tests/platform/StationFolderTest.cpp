// Which folder is the operator's station, and how it is made ready from the installed data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <velmora/StationFolder.h>

#include "TempFolder.h"

using namespace platform;

namespace {

// Creates missing parent folders first, then writes in binary mode so zero bytes and line endings
// are written unchanged.
void Write(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the whole file byte for byte; a missing file yields an empty string.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets or clears an environment variable for one test and puts it back afterwards.
class TEnvironment {
public:
    // Records whether the variable existed and its old value, then sets it or, for a null value,
    // removes it.
    TEnvironment(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
            previous = old, had = true;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the old value, or removes a variable that did not exist before.
    ~TEnvironment() { had ? ::setenv(name, previous.c_str(), 1) : ::unsetenv(name); }

private:
    // Only the pointer is stored, so the string it points to must outlive this object.
    const char* name;
    std::string previous;
    bool had = false;
};

TEST(StationFolder, ChosenByTheRule)
{
    TTempFolder portable, installed, data, home;
    // The marker file marks installed.Path as an installed program folder; the portable folder has
    // none.
    Write(installed.Path + InstalledMarkerName, "");
    // Expected rule: VELMORA_HOME wins whatever the folder is and gains a trailing slash. Without
    // it, an unmarked folder is its own station. A marked one uses XDG_DATA_HOME plus velmora/, or
    // else HOME/.local/share/velmora/.
    const struct {
        const char* velmoraHome;
        const char* xdgDataHome;
        std::string programFolder;
        std::string station;
    } cases[] = {
        {"/srv/station", nullptr, installed.Path, "/srv/station/"},
        {"/srv/station/", nullptr, portable.Path, "/srv/station/"},
        {nullptr, nullptr, portable.Path, portable.Path},
        {nullptr, data.Path.c_str(), installed.Path, data.Path + "velmora/"},
        {nullptr, nullptr, installed.Path, home.Path + ".local/share/velmora/"},
    };
    // HOME is fixed for every case so the last case has a known fallback.
    TEnvironment homeVariable("HOME", home.Path.c_str());
    for (const auto& c : cases) {
        TEnvironment velmoraHome("VELMORA_HOME", c.velmoraHome);
        TEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(ChooseStationFolder(c.programFolder), c.station) << c.programFolder;
    }
}

TEST(StationFolder, FilledFromTheInstalledDataWithoutOverwritingTheOperatorsFiles)
{
    TTempFolder base;
    const std::string program = base.Path + "program/", folder = base.Path + "station/velmora/";
    // Entries are relative to the program folder; the ../ entry points outside it and must not be
    // copied.
    Write(program + StationDataListName, "Velmora_INI.txt\nDevices/K3_MENUS.txt\n../outside.txt\n");
    Write(program + "Velmora_INI.txt", "VERSION=1.0\n");
    Write(program + "Devices/K3_MENUS.txt", "MENU=1\n");
    Write(base.Path + "outside.txt", "never copied");

    EXPECT_EQ(PrepareStationFolder(program, folder), "");
    EXPECT_EQ(Read(folder + "Velmora_INI.txt"), "VERSION=1.0\n");
    EXPECT_EQ(Read(folder + "Devices/K3_MENUS.txt"), "MENU=1\n");
    // All three subfolders must exist afterwards, though only Devices appears in the list.
    for (const char* sub : {"Logs", "Documents", "Devices"})
        EXPECT_TRUE(std::filesystem::is_directory(folder + sub)) << sub;
    // Copying the ../ entry would have put the file here, one level above the station folder.
    EXPECT_FALSE(std::filesystem::exists(base.Path + "station/outside.txt"));

    // The operator's own settings stay; a file they deleted comes back at the next start.
    Write(folder + "Velmora_INI.txt", "VERSION=1.0\nUSER_HELP_FILE=Mine.html\n");
    std::filesystem::remove(folder + "Devices/K3_MENUS.txt");
    // Files already present keep the operator's content, while a listed file that is missing is
    // copied again.
    EXPECT_EQ(PrepareStationFolder(program, folder), "");
    EXPECT_EQ(Read(folder + "Velmora_INI.txt"), "VERSION=1.0\nUSER_HELP_FILE=Mine.html\n");
    EXPECT_EQ(Read(folder + "Devices/K3_MENUS.txt"), "MENU=1\n");
}

TEST(StationFolder, ADamagedFileIsSetAsideAndReplacedFromTheInstallation)
{
    TTempFolder program, station;
    Write(program.Path + StationDataListName, "Velmora_INI.txt\nDevices/K3_Large.bmp\nDocuments/Names.txt\n");
    Write(program.Path + "Velmora_INI.txt", "VERSION=1.0\n");
    // The explicit length keeps the zero bytes inside the string.
    const std::string picture("BM\0\0picture", 11);
    Write(program.Path + "Devices/K3_Large.bmp", picture);
    Write(program.Path + "Documents/Names.txt", "N0CALL,JOHN\n");
    // Only the settings file, full of zero and non-text bytes, is expected to be replaced. The
    // picture also holds zero bytes and Names.txt merely differs from the installed copy, and both
    // are kept.
    const std::string garbage("\x89\0\xff=\0VERSION", 10);
    Write(station.Path + "Velmora_INI.txt", garbage);
    Write(station.Path + "Devices/K3_Large.bmp", std::string("BM\0mine", 7));
    Write(station.Path + "Documents/Names.txt", "N0CALL,JOHN\nK1ABC,ANN\n");

    // The message names each replaced file by its path relative to the station folder and ends
    // with a period.
    EXPECT_EQ(PrepareStationFolder(program.Path, station.Path),
              "Damaged files of the station folder " + station.Path +
                  " were replaced from the installation (each damaged copy is kept beside it, ending in "
                  ".damaged): Velmora_INI.txt.");
    EXPECT_EQ(Read(station.Path + "Velmora_INI.txt"), "VERSION=1.0\n");
    EXPECT_EQ(Read(station.Path + "Velmora_INI.txt.damaged"), garbage);
    EXPECT_EQ(Read(station.Path + "Devices/K3_Large.bmp"), std::string("BM\0mine", 7)) << "pictures hold zero bytes";
    EXPECT_EQ(Read(station.Path + "Documents/Names.txt"), "N0CALL,JOHN\nK1ABC,ANN\n");
    // The replaced file now passes and the .damaged copy is not a listed file, so a second call
    // reports nothing.
    EXPECT_EQ(PrepareStationFolder(program.Path, station.Path), "") << "mended once, quiet after";
}

TEST(StationFolder, SaysWhatCouldNotBeMade)
{
    TTempFolder program, station;
    Write(program.Path + StationDataListName, "Velmora_INI.txt\n");
    // A listed file absent from the installation yields a message with its full installed path,
    // not an empty result.
    EXPECT_EQ(PrepareStationFolder(program.Path, station.Path),
              "The installed file " + program.Path + "Velmora_INI.txt could not be copied to the station folder.");
    Write(station.Path + "blocked", "a file where a folder should be");
    // A regular file where the station folder should be makes creation fail; the message repeats
    // the folder path as given, trailing slash included.
    EXPECT_EQ(PrepareStationFolder(program.Path, station.Path + "blocked/"),
              "The station folder " + station.Path + "blocked/ could not be created.");
}

}   // namespace
