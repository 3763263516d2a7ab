// Shared pieces of the driver tests: a simulated radio on a pseudo-terminal with the
// ports folder set for this process, a fresh radio folder, and waiting with a deadline.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <velmora/Events.h>
#include <velmora/Messages.h>
#include <velmora/UiThread.h>

#include "ElecraftRadio.h"
#include "SimFixture.h"
#include "TempFolder.h"
#include "WaitUntil.h"

namespace tarnwick::test {

// An event of the platform's table, closed afterwards.
class TTestEvent {
public:
    TTestEvent() : handle(PlatformCreateEvent(0)) { }
    ~TTestEvent() { PlatformCloseEvent(handle); }
    bool Signalled() const { return PlatformWaitEvent(handle, 0) == 1; }
    bool Wait(int timeoutMs) const { return PlatformWaitEvent(handle, timeoutMs) == 1; }
    uintptr_t handle;
};

// The simulator, with this process's ports folder pointing at it.
class TSimulatedRadio : public velmora::test::TSimFixture {
public:
    explicit TSimulatedRadio(std::initializer_list<std::string> arguments = {}) : TSimFixture(arguments)
    {
        setenv("VELMORA_PORTS", PortsDir().c_str(), 1);
    }

    // The commands received, in order; the carriage return the serial reader writes when
    // it opens the port reaches the radio in front of the first command and is left out.
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> commands = Commands();
        for (std::string& command : commands)
            if (command.rfind("\\x0D", 0) == 0)
                command.erase(0, 4);
        return commands;
    }

    // The commands received from index `from` on, in order.
    std::vector<std::string> CommandsFrom(size_t from) const
    {
        std::vector<std::string> all = Sent();
        return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                                 : std::vector<std::string>();
    }

    // Whether the expected commands arrived in this order (other commands may come between).
    bool ReceivedInOrder(const std::vector<std::string>& expected, size_t from = 0) const
    {
        size_t next = 0;
        for (const std::string& command : CommandsFrom(from))
            if (next < expected.size() && command == expected[next])
                ++next;
        return next == expected.size();
    }

    size_t CountOf(const std::string& command) const
    {
        size_t count = 0;
        for (const std::string& c : Sent())
            count += c == command;
        return count;
    }
};

// Runs on the thread where replies are processed, for reading the radio's texts.
template <typename F> auto OnUiThread(F function)
{
    decltype(function()) result{};
    platform::RunOnUiThreadAndWait([&] { result = function(); });
    return result;
}

inline constexpr const char* K3Line = "K3,x,38400,8,1,NONE,x,NRND";

// A radio object of the engine connected to the simulator, with its own radio folder.
class RadioOnSimulator : public ::testing::Test {
protected:
    explicit RadioOnSimulator(std::initializer_list<std::string> simArguments = {}) : sim(simArguments) { }

    // Slot 2 waits one second after opening the port, slot 1 two.
    void Connect(bool polled = true, const char* portSettings = K3Line)
    {
        radio = std::make_unique<TElecraftRadio>(portSettings, sim.PortName());
        radio->ChangeEvents([&](THostEvents& events) {
            events.msgStart = msgStart.handle;
            events.msgOver = msgOver.handle;
        });
        radio->Connect(polled ? radioEvent.handle : 0, 2, folder.Path);
    }
    void WriteSettings(const std::vector<std::string>& lines, const char* file = "K3_Restart.rst")
    {
        std::ofstream out(folder.Path + file);
        for (const std::string& line : lines)
            out << line << "\n";
    }
    void TearDown() override
    {
        if (radio)
            radio->CloseLink();
    }
    // Index of the first command equal to text at or after from; npos when none.
    size_t IndexOf(const std::string& text, size_t from = 0) const
    {
        std::vector<std::string> commands = sim.Sent();
        for (size_t i = from; i < commands.size(); ++i)
            if (commands[i] == text)
                return i;
        return std::string::npos;
    }

    platform::TMessageRecorder messages;
    TSimulatedRadio sim;
    TTempFolder folder;
    TTestEvent radioEvent, msgStart, msgOver;
    std::unique_ptr<TElecraftRadio> radio;
};

}   // namespace tarnwick::test
