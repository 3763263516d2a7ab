// The driver connected to the simulated K3 through the entry points, with its flrig and
// cwdaemon ports open on this computer for the whole of a test suite.
#pragma once
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "DriverLibrary.h"
#include "SimulatorReadings.h"
#include "Tarnwick.h"

namespace tarnwick::test {

class TFlrigAndCwDaemonSuite : public ::testing::Test {
protected:
    // `radioSetup`: simulator commands given before the driver connects.
    static void OpenPorts(std::initializer_list<const char*> radioSetup = {})
    {
        messages = new platform::TMessageRecorder;
        sim = new TSimulatedRadio;
        for (const char* command : radioSetup)
            sim->Do(command);
        radioEvent = new TTestEvent;
        CONNECTRADIO(sim->PortName().c_str(), radioEvent->handle, K3Line, 1);
        SETFLRIGSHARING(1, "127.0.0.1", 0, 0, &flrigPort, 1);
        SETCWDAEMONSHARING(1, "127.0.0.1", 0, &cwPort, 1);
    }
    static void TearDownTestSuite()
    {
        int32_t closed = -1;
        SETFLRIGSHARING(0, "", 0, 0, &closed, 1);
        SETCWDAEMONSHARING(0, "", 0, &closed, 1);
        DisconnectLeavingNoSettings(1);
        delete radioEvent;
        delete sim;
        delete messages;
    }
    void SetUp() override
    {
        ASSERT_GT(flrigPort, 0);
        ASSERT_GT(cwPort, 0);
    }
    static std::string Sim(const std::string& field) { return SimField(*sim, field); }

    static inline platform::TMessageRecorder* messages = nullptr;
    static inline TSimulatedRadio* sim = nullptr;
    static inline TTestEvent* radioEvent = nullptr;
    static inline int32_t flrigPort = 0, cwPort = 0;
};

}   // namespace tarnwick::test
