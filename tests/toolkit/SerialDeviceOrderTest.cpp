/*
 * Checks platform::OrderSerialDevices against a table of present device names, each case labelled
 * by SCOPED_TRACE. The expected order is USB adapters, then ACM adapters, then real UARTs, each
 * group sorted by number, with every other terminal name dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <velmora/SerialDevice.h>

namespace {

// This is the UART test handed to OrderSerialDevices; because only ttyS1 passes, ttyS0, ttyS2 and
// ttyS31 are expected to vanish.
bool OnlyTtyS1IsAUart(const std::string& ttyName)
{
    return ttyName == "ttyS1";
}

TEST(OrderSerialDevices, AdaptersFirstThenRealUartsInNumericOrder)
{
    struct TCase {
        const char* why;
        std::vector<std::string> present;
        std::vector<std::string> ordered;
    };
    const TCase cases[] = {
        {"nothing present", {}, {}},
        {"numeric, not alphabetical", {"ttyUSB10", "ttyUSB2", "ttyUSB0"}, {"ttyUSB0", "ttyUSB2", "ttyUSB10"}},
        {"USB before ACM before ttyS",
         {"ttyS1", "ttyACM0", "ttyUSB1", "ttyS0", "ttyUSB0"},
         {"ttyUSB0", "ttyUSB1", "ttyACM0", "ttyS1"}},
        {"the kernel's 32 legacy ports without a UART are left out", {"ttyS0", "ttyS2", "ttyS31"}, {}},
        {"other terminals are no serial ports", {"tty0", "console", "ptmx", "ttyUSB", "ttyUSBx", "ttyAMA0"}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(platform::OrderSerialDevices(c.present, OnlyTtyS1IsAUart), c.ordered);
    }
}

}   // namespace
