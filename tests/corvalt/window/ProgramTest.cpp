// The program itself: one copy per operator; a second start raises the first and ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "ProgramProcess.h"
#include "TempFolder.h"
#include "WaitUntil.h"

using namespace std::chrono_literals;

namespace {

class CorvaltProgram : public ::testing::Test {
protected:
    // The staged install is copied and its restart file removed, so each start begins without one.
    void SetUp() override
    {
        install.CopyFrom(VELMORA_STAGE_DIR);
        std::filesystem::remove(install.Path + "Velmora_RESTART.txt");
        mkdir(runtime.c_str(), 0700);
        // XDG_RUNTIME_DIR points into the test's folder, so the raise file appears there. The
        // offscreen platform needs no display.
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    TTempFolder install;
    // install is declared before runtime, and members are initialised in declaration order, so
    // install.Path is ready here.
    std::string runtime = install.Path + "run";
    TProgramProcess first{install.Path + "Corvalt"};
    TProgramProcess second{install.Path + "Corvalt"};
};

TEST_F(CorvaltProgram, ASecondStartRaisesTheFirstAndEndsWithZero)
{
    ASSERT_TRUE(first.Start());
    // The raise file is the sign that the first copy is ready. The second copy starts only after
    // it appears.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(runtime + "/velmora-Velmora.raise"); }, 20000ms));
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.WaitForExit(20000ms), 0);
    EXPECT_TRUE(first.Running()) << "the first copy keeps running";
}

}   // namespace
