// The program itself: one copy per operator; a second start raises the first and ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "WaitUntil.h"

extern char** environ;

namespace {

class CorvaltProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        install.CopyFrom(VELMORA_STAGE_DIR);
        std::filesystem::remove(install.Path + "Velmora_RESTART.txt");
        runtime = install.Path + "run";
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
        unsetenv("XDG_RUNTIME_DIR");
    }

    pid_t Start()
    {
        const std::string path = install.Path + "Corvalt";
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        pid_t pid = -1;
        return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
    }

    // The exit code, or -1 when the process has not ended by the deadline.
    static int WaitForExit(pid_t pid, int ms)
    {
        int status = 0;
        if (!WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms))
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }

    TTempFolder install;
    std::string runtime;
    pid_t first = -1;
};

TEST_F(CorvaltProgram, ASecondStartRaisesTheFirstAndEndsWithZero)
{
    first = Start();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(runtime + "/velmora-Velmora.raise"); }, 20000));
    const pid_t second = Start();
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitForExit(second, 20000), 0);
    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first copy keeps running";
}

} // namespace
