// The simulated radio is a port like any other: listed by name and opened with the toolkit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "CommPort.h"
#include "SimFixture.h"

TEST(SimPort, ListedAndOpenedUnderItsComName)
{
  velmora::test::TSimFixture sim({}, "COM7");
  setenv("VELMORA_PORTS", sim.PortsDir().c_str(), 1);

  std::vector<std::string> ports;
  EXPECT_EQ(ListSerialPorts(ports), 1);
  EXPECT_EQ(ports, std::vector<std::string>{"COM7"});

  TCommPort port;
  port.Configure("COM7", 38400, 8, 0, 0, true, true);
  port.Open();
  port.WriteText("FA;");
  ASSERT_TRUE(sim.WaitForCommand("FA;"));
  char reply[32] = {};
  uint32_t got = 0;
  for (int tries = 0; tries < 20 && got < 14; ++tries)
    got += port.ReadData(reply + got, 14 - got);
  EXPECT_EQ(std::string(reply, got).substr(0, 2), "FA");
  EXPECT_EQ(reply[got - 1], ';');
  port.Close();
  unsetenv("VELMORA_PORTS");
}
