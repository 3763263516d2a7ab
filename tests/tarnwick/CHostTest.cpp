// A plain C host loads Tarnwick.dll, connects to the simulated radio and follows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "DriverTestSupport.h"
#include "TempFolder.h"

using namespace tarnwick::test;

namespace {

TEST(CHost, FollowsTheRadioThroughTheEntryPointsAndTheRadioEvent)
{
    // The driver keeps its settings beside itself: a copy of the program folder of its own.
    TTempFolder install;
    install.CopyFrom(VELMORA_STAGE_DIR);
    TSimulatedRadio sim;
    sim.Do("set ai 0");
    std::string command = std::string(TARNWICK_C_HOST) + " " + install.Path + "Devices/Tarnwick.dll " + sim.PortName() +
                          " 7025000 6 33 45 2>&1";
    FILE* host = popen(command.c_str(), "r");
    ASSERT_NE(host, nullptr);
    char line[256];
    ASSERT_NE(fgets(line, sizeof line, host), nullptr);
    EXPECT_STREQ(line, "connected\n");
    // The operator at the radio; a new band brings back its own mode, so the mode comes last.
    sim.Do("set vfoa 7025000");
    sim.Do("set keyspeed 33");
    sim.Do("set power 45");
    sim.Do("mode CW-REV");
    std::string last;
    while (fgets(line, sizeof line, host))
        last = line;
    int status = pclose(host);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << last;
    EXPECT_EQ(last, "frequency 7025000 mode 6 speed 33 power 45 rit 0 0\n");
}

}   // namespace
