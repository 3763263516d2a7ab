// A host's listener threads on the entry points while the radio talks: the getters after
// every radio-state event, and message keys and Esc from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include <velmora/Files.h>

#include "DriverLibrary.h"
#include "DriverTestSupport.h"
#include "Tarnwick.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// Runs getters and message keys on two host threads against the radio's own event while the
// simulated VFO moves, as a host's listener threads would.
TEST(HostThreads, GettersAndMessageKeysWhileRepliesStream)
{
    platform::TMessageRecorder messages;
    TSimulatedRadio sim;
    sim.Do("set keyspeed 50");
    TTestEvent radioEvent, msgOver, msgStart;
    // The radio event handed over here is what the listener waits on below; slot 1 is used by
    // every call in this test.
    CONNECTRADIO(sim.PortName().c_str(), radioEvent.handle, K3Line, 1);
    SETMSGEVENTHANDLES(msgOver.handle, msgStart.handle, 1);
    SETMSGATINDEX("CQ CQ DE N0CALL K", 0, 1);
    // With auto-repeat on, message 0 keeps going out after each send until STOPAUTOREPEATMESSAGE
    // ends it.
    SETAUTOREPEATSTATUS(1, 1);
    SETAUTOREPEATDELAYTIME("2", 1);

    std::atomic<bool> stop{false};
    std::set<int32_t> frequencies;
    // Waiting only 200 ms at a time lets the listener see stop soon after it is set. The set is
    // written only here and read after join, so it needs no lock.
    std::thread listener([&] {
        while (!stop) {
            if (!radioEvent.Wait(200))
                continue;
            int32_t value = 0;
            uint8_t flag = 0;
            GETFREQUENCY(&value, 1);
            frequencies.insert(value);
            GETMODE(&value, 1);
            GETRITFREQ(&value, 1);
            GETXITFREQ(&value, 1);
            GETRITISON(&flag, 1);
            GETXITISON(&flag, 1);
            GETKEYERSPEED(&value, 1);
            GETOUTPUTPOWER(&value, 1);
            GETMSGID(&value, 1);
        }
    });
    // Starts message 0 and cuts its auto-repeat 700 ms later, over and over, so sends and stops
    // race the listener's getters.
    std::thread keys([&] {
        while (!stop) {
            SENDMSGATINDEX(0, 1);
            std::this_thread::sleep_for(700ms);
            STOPAUTOREPEATMESSAGE(1);
        }
    });
    // The loop only counts 40 turns of 500 Hz, 100 ms apart; hz is never passed to the simulator.
    for (int32_t hz = 14000000; hz < 14000000 + 40 * 500; hz += 500) {
        sim.Do("turn a 500");
        std::this_thread::sleep_for(100ms);
    }
    stop = true;
    listener.join();
    keys.join();
    int32_t frequency = 0;
    // The simulator's control reply is compared past its first three characters with the driver's
    // last reported frequency.
    EXPECT_TRUE(WaitUntil([&] {
        GETFREQUENCY(&frequency, 1);
        return std::to_string(frequency) == sim.Control("get vfoa").substr(3);
    })) << frequency;
    // More than two distinct values shows the getters saw the frequency change while it was being
    // turned.
    EXPECT_GT(frequencies.size(), 2u);
    int32_t messageIndex = 0;
    GETMSGID(&messageIndex, 1);
    // Once the keys thread has stopped the auto-repeat, the message id is expected to read -1.
    EXPECT_EQ(messageIndex, -1);
    // The folder is taken before disconnecting; the restart file found there is then removed so
    // later tests do not start with it.
    std::string folder = TDriverLibrary::Instance().LibraryFolder();
    DISCONNECTRADIO(1);
    platform::RemoveFile(folder + "/K3_Restart.rst");
}

}   // namespace
