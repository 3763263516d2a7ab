// A contact the operator saw logged survives the program being killed the moment after:
// the line clears only once the record is on the disk.
#include <signal.h>
#include <unistd.h>

#include <fstream>

#include "MainWindowFixture.h"

namespace {

// The dying copy runs in a process of its own; it leaves the path of its program folder here.
std::string NoteFile()
{
    if (const char* note = std::getenv("CORVALT_KILLED_NOTE"))
        return note;
    const std::string note =
        (std::filesystem::temp_directory_path() / ("corvalt-killed-" + std::to_string(::getpid()))).string();
    ::setenv("CORVALT_KILLED_NOTE", note.c_str(), 1);
    return note;
}

TEST_F(MainWindow, AContactLoggedJustBeforeTheProgramIsKilledIsInTheDefaultLog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string note = NoteFile();
    EXPECT_EXIT(
        {
            Start();
            ConnectAndWaitForTheRadio();
            Type(5, "n0call");
            PressKey(Qt::Key_F7);
            if (!Serve([&] { return Cell(5).empty(); }))
                std::_Exit(3);
            std::ofstream(note) << install.Path;
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    std::string folder;
    std::getline(std::ifstream(note), folder);
    std::filesystem::remove(note);
    ASSERT_FALSE(folder.empty()) << "the killed copy never logged";
    std::ifstream log(folder + "Logs/Velmora_DEFAULTLOG.txt");
    std::string line;
    std::getline(log, line);
    std::filesystem::remove_all(folder);
    EXPECT_NE(line.find(":N0CALL:"), std::string::npos) << line;
}

} // namespace
