// The program itself: one copy at a time, and a contact on the disk the moment it arrived,
// even when the program is killed right after.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NullModem.h"
#include "TestFolder.h"
#include "WaitUntil.h"

namespace {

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
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    void TearDown() override
    {
        if (first > 0) {
            kill(first, SIGKILL);
            waitpid(first, nullptr, 0);
        }
    }

    pid_t Start()
    {
        const std::string path = program + "Hollisk";
        const pid_t pid = fork();
        if (pid == 0) {
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    TTestFolder folder;
    std::string program = folder.path + "Velmora/";
    std::string runtime = folder.path + "run/";
    TNullModem cable{folder.path + "Ports/"};
    pid_t first = -1;
};

TEST_F(HolliskProgram, ARecordIsOnTheDiskWhenTheProgramIsKilled)
{
    first = Start();
    ASSERT_EQ(cable.ReadByte(30000), '\r') << "the program did not open its port";

    const pid_t second = Start();
    int status = -1;
    EXPECT_TRUE(WaitUntil([&] { return waitpid(second, &status, WNOHANG) == second; }, 20000));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second copy leaves quietly";
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first copy keeps running";

    const std::string logFile = program + "SioLogs/Hollisk_DEFAULTLOG.txt";
    ASSERT_TRUE(cable.Write(Rec1 + Rec2));
    EXPECT_TRUE(WaitUntil([&] { return ReadText(logFile) == Rec1 + "\n" + Rec2 + "\n"; }, 10000))
        << "filed without waiting for the window: " << ReadText(logFile);
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    first = -1;
    EXPECT_EQ(ReadText(logFile), Rec1 + "\n" + Rec2 + "\n");
}

} // namespace
