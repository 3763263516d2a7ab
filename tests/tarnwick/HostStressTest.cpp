// A host program loads Tarnwick.dll, shares the simulated radio on all three ports with
// clients hammering them, switches the ports and the radio off and on under them, and ends:
// by simply exiting with everything running, or by unloading the driver. Whichever way, the
// host ends with its own exit code: the driver's threads and static objects never take it
// down (a sanitizer build turns any fault it sees into a failed exit).
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <sys/wait.h>

#include "DriverTestSupport.h"
#include "TempFolder.h"

using namespace tarnwick::test;

namespace {

struct TEndingCase {
    const char* ending;
    const char* why;
};

const TEndingCase Endings[] = {
    {"exit", "a host may simply exit with the radio connected and every port open"},
    {"unload", "a host lets the radio go and unloads the driver, clients still calling"},
};

void PrintTo(const TEndingCase& c, std::ostream* out)
{
    *out << c.ending;
}

class HostStress : public ::testing::TestWithParam<TEndingCase> { };

TEST_P(HostStress, TheHostEndsWithItsOwnExitCode)
{
    const TEndingCase& c = GetParam();
    // The driver keeps its settings beside itself: a copy of the program folder of its own.
    TTempFolder install;
    install.CopyFrom(VELMORA_STAGE_DIR);
    TSimulatedRadio sim;
    const std::string command = std::string(TARNWICK_STRESS_HOST) + " " + install.Path + "Devices/Tarnwick.dll " +
                                sim.PortName() + " " + sim.PortsDir() + "/control " + TARNWICK_STRESS_CLIENTS + " " +
                                c.ending + " 2>&1";
    FILE* host = popen(command.c_str(), "r");
    ASSERT_NE(host, nullptr);
    std::string output, last;
    char line[1024];
    while (fgets(line, sizeof line, host)) {
        output += line;
        last = line;
    }
    const int status = pclose(host);
    ASSERT_TRUE(WIFEXITED(status)) << c.why << "\nsignal " << WTERMSIG(status) << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.why << "\n" << output;
    EXPECT_EQ(last, "done\n") << c.why << "\n" << output;
}

INSTANTIATE_TEST_SUITE_P(Endings, HostStress, ::testing::ValuesIn(Endings),
                         [](const ::testing::TestParamInfo<TEndingCase>& info) { return info.param.ending; });

}   // namespace
