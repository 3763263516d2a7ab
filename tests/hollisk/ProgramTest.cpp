// The program itself: one copy at a time, and a contact on the disk the moment it arrived,
// even when the program is killed right after.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NullModem.h"
#include "ProgramProcess.h"
#include "TempFolder.h"
#include "WaitUntil.h"

using namespace std::chrono_literals;

namespace {

// The same two records as the other tests' Rec1 and Rec2, with BOSTON already in upper case.
const std::string Rec1 = "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC:;";
const std::string Rec2 = "2024-01-01:7030:CW:5:1200:K1ABC:599:599:1201:BOSTON:ANN:FISTS:;";

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A program folder of its own: the program and our library, nothing shared with other tests.
class HolliskProgram : public ::testing::Test {
protected:
    // Copies the program and every libvelmoraplatform library from the stage folder into a private
    // program folder. copy_symlinks keeps library symlinks as links. The restart text names COM1
    // with WANTS_SIO_LOG=NO, so the program starts listening on COM1 without asking.
    void SetUp() override
    {
        namespace fs = std::filesystem;
        ASSERT_TRUE(cable.Ready());
        fs::create_directory(program);
        for (const fs::directory_entry& entry : fs::directory_iterator(VELMORA_STAGE_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name == "Hollisk" || name.rfind("libvelmoraplatform", 0) == 0)
                fs::copy(entry.path(), program + name, fs::copy_options::copy_symlinks);
        }
        std::ofstream(program + "Hollisk_RESTART.txt") << "SIO_LOG_COMPORT=COM1\nWANTS_SIO_LOG=NO\n";
        // Each test gets its own 0700 runtime folder through XDG_RUNTIME_DIR, and the offscreen
        // platform needs no display.
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    // Members are set up in declaration order: folder must come first because program, runtime and
    // cable all build on its Path.
    TTempFolder folder;
    std::string program = folder.Path + "Velmora/";
    std::string runtime = folder.Path + "run/";
    TNullModem cable{folder.Path + "Ports/"};
    TProgramProcess first{program + "Hollisk"};
    TProgramProcess second{program + "Hollisk"};
};

TEST_F(HolliskProgram, ARecordIsOnTheDiskWhenTheProgramIsKilled)
{
    ASSERT_TRUE(first.Start());
    // The program greets the line with a carriage return once its port opens, so this byte shows
    // that it is listening.
    ASSERT_EQ(cable.ReadByte(30000), '\r') << "the program did not open its port";

    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.WaitForExit(20000ms), 0) << "a second copy leaves quietly";
    EXPECT_TRUE(first.Running()) << "the first copy keeps running";

    const std::string logFile = program + "SioLogs/Hollisk_DEFAULTLOG.txt";
    ASSERT_TRUE(cable.Write(Rec1 + Rec2));
    EXPECT_TRUE(WaitUntil([&] { return ReadText(logFile) == Rec1 + "\n" + Rec2 + "\n"; }, 10000ms))
        << "filed without waiting for the window: " << ReadText(logFile);
    // The kill comes right after the file matches, and the file must still hold both records
    // afterwards.
    first.Kill();
    EXPECT_EQ(ReadText(logFile), Rec1 + "\n" + Rec2 + "\n");
}

}   // namespace
