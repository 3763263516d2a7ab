// The real driver, loaded from a fresh copy of the program folder, talking to the simulator,
// with the four events the window would listen to.
#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <velmora/Events.h>
#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "SimFixture.h"
#include "TempFolder.h"

// Waits for the condition, giving the driver's poll a chance between looks.
inline bool WaitFor(const std::function<bool()>& condition, uintptr_t event = 0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        PlatformWaitEvent(event, 100);
    }
    return condition();
}

class DriverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install.CopyFrom(VELMORA_STAGE_DIR);
        ASSERT_TRUE(std::filesystem::exists(install.Path + "Devices/Tarnwick.dll"));
        ::setenv("VELMORA_PORTS", sim.PortsDir().c_str(), 1);
        for (uintptr_t* event : {&radioEvent, &logRequestEvent, &msgOverEvent, &msgStartEvent})
            *event = PlatformCreateEvent(0);
    }
    void TearDown() override
    {
        if (app.Radios.IsConnected(1))
            app.Radios.DisconnectRadio(1);
        for (uintptr_t event : {radioEvent, logRequestEvent, msgOverEvent, msgStartEvent})
            PlatformCloseEvent(event);
        ::unsetenv("VELMORA_PORTS");
    }

    TTempFolder install;
    velmora::test::TSimFixture sim;
    platform::TMessageRecorder recorder;
    TCorvaltApp app{install.Path};
    uintptr_t radioEvent = 0, logRequestEvent = 0, msgOverEvent = 0, msgStartEvent = 0;
};
