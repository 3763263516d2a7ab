// The host's threads against the reply stream: getters and message control while replies
// come in, a radio that goes silent or talks nonsense, and closing the link mid-stream.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "DriverTestSupport.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// Builds on RadioOnSimulator, using its sim, radio and Connect.
class Concurrency : public RadioOnSimulator {
protected:
    // The operator at the radio keeps sending frequencies.
    void StreamFrequencies(std::atomic<bool>& stop, std::atomic<int32_t>& last)
    {
        // Steps of 1 kHz every 20 ms, about 50 replies a second, until stop is set.
        for (int32_t hz = 14000000; !stop; hz += 1000) {
            // Zero-pads the frequency to 11 digits: 14000000 has 8, so it becomes
            // "FA00014000000;".
            sim.Do("inject raw FA" + std::string(11 - std::to_string(hz).size(), '0') + std::to_string(hz) + ";");
            // Stored after the injection, so last is always a value the radio has already sent.
            last = hz;
            std::this_thread::sleep_for(20ms);
        }
    }
};

TEST_F(Concurrency, GettersAndMessagesFromHostThreadsWhileRepliesStream)
{
    sim.Do("set keyspeed 50");
    Connect();
    radio->StoreMessage(0, "CQ TEST");
    std::atomic<bool> stop{false};
    std::atomic<int32_t> last{0};
    std::thread radioSide([&] { StreamFrequencies(stop, last); });
    std::set<int32_t> seen;
    // Only the listener writes seen, and it is read only after join.
    std::thread listener([&] {
        while (!stop) {
            seen.insert(radio->State().vfoAFrequency);
            (void)radio->State().modeIndex;
            (void)radio->State().ritOffset;
            (void)radio->State().keyerSpeed;
            (void)radio->State().powerWatts;
            (void)radio->MessageIndex();
            (void)radio->SecondsSinceLastReply();
            std::this_thread::sleep_for(5ms);
        }
    });
    std::thread keys([&] {
        for (int round = 0; !stop; ++round) {
            // Rewrites slots 0 to 5 in turn while slots 0 and 2 are started alternately, so stored
            // messages change as they play.
            radio->StoreMessage(round % 6, "CQ CQ DE N0CALL N0CALL K");
            radio->StartStoredMessage(round % 2 == 0 ? 0 : 2);
            std::this_thread::sleep_for(150ms);
            radio->StopAutoRepeatMessage();
        }
    });
    // Four seconds of all three threads at once.
    std::this_thread::sleep_for(4s);
    stop = true;
    radioSide.join();
    listener.join();
    keys.join();
    EXPECT_GT(seen.size(), 3u) << "the frequency followed the radio";
    // Once the stream stops, the driver must catch up with the final frequency sent.
    EXPECT_TRUE(WaitUntil([&] { return radio->State().vfoAFrequency == last; }));
    // Each round of keys ends with a stop, so no message is running.
    EXPECT_EQ(radio->MessageIndex(), -1);
}

TEST_F(Concurrency, SilenceAndNonsenseNeitherHangNorDerailTheDriver)
{
    Connect();
    ASSERT_TRUE(WaitUntil([&] { return radio->State().vfoAFrequency > 0; }));
    // While the radio is silent, the time since the last reply grows and at least five more
    // commands must go out.
    sim.Do("silent on");
    EXPECT_TRUE(WaitUntil([&] { return radio->SecondsSinceLastReply() >= 2; }, 5s));
    size_t sent = sim.Sent().size();
    EXPECT_TRUE(sim.WaitForCount("cmd", sent + 5)) << "polling goes on";
    sim.Do("silent off");
    // Malformed input of several kinds; a real change afterwards must still be followed, with
    // replies counted again.
    for (const char* injection : {"inject garbage 600", "inject half", "inject long FA;", "inject half FA;",
                                  "inject raw FA0001;IF;;;\\r\\nXX;", "inject long IF;"})
        sim.Do(injection);
    sim.Do("set vfoa 7030000");
    EXPECT_TRUE(WaitUntil([&] { return radio->State().vfoAFrequency == 7030000; }));
    EXPECT_LT(radio->SecondsSinceLastReply(), 2);
}

TEST_F(Concurrency, ClosingTheLinkWhileRepliesStream)
{
    std::atomic<bool> stop{false};
    std::atomic<int32_t> last{0};
    std::thread radioSide([&] { StreamFrequencies(stop, last); });
    // Three rounds of connecting and closing while the stream runs; reset destroys the radio each
    // time.
    for (int round = 0; round < 3; ++round) {
        Connect();
        EXPECT_TRUE(WaitUntil([&] { return radio->State().vfoAFrequency >= 14000000; }));
        radio->CloseLink();
        radio.reset();
    }
    stop = true;
    radioSide.join();
}

TEST_F(Concurrency, ACablePulledLeavesTheDriverClosable)
{
    Connect();
    ASSERT_TRUE(WaitUntil([&] { return radio->State().vfoAFrequency > 0; }));
    // A pulled cable: sending, the reply clock and CloseLink must all return rather than hang.
    sim.Do("drop");
    radio->SendCommand("FA;");
    EXPECT_TRUE(WaitUntil([&] { return radio->SecondsSinceLastReply() >= 1; }, 5s));
    sim.Do("restore");
    radio->CloseLink();
}

}   // namespace
