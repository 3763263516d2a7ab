/*
 * Runs TSIOThread, which owns a TCommPort and a worker that hands received bytes to a data
 * handler, against a pseudo-terminal linked as COM3. TReceived collects what the handler is given
 * and records each call's byte count, so tests can judge how bursts are split. A TMessageRecorder
 * captures the messages shown when an open fails. Tests cover the carriage return sent at each
 * open, delivery without waiting for the sleep period, failing opens, reconfiguration, a device
 * that goes away, and a stress run of opening and closing while data streams.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <velmora/Messages.h>
#include <velmora/UiThread.h>

#include "PseudoTerminal.h"
#include "WaitUntil.h"
#include "SIOThread.h"

namespace {

// The two texts an in-use open can show; the reader is built with one of them as its last
// argument.
constexpr const char* CorvaltInUse = "Error opening comm port. Port already in use - me?";
constexpr const char* DriverInUse = "Error opening comm port. Port already in use?";

// Everything the data handler was given, hand-over by hand-over.
struct TReceived {
    // The handler may run on another thread than the test's, so every read of bytes or handOvers
    // takes this lock.
    std::mutex lock;
    std::string bytes;
    std::vector<int> handOvers;

    TSIOThread::TDataHandler Handler()
    {
        return [this](const uint8_t* data, int count) {
            std::lock_guard<std::mutex> guard(lock);
            bytes.append(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
            handOvers.push_back(count);
        };
    }
    size_t Size()
    {
        std::lock_guard<std::mutex> guard(lock);
        return bytes.size();
    }
    std::string Bytes()
    {
        std::lock_guard<std::mutex> guard(lock);
        return bytes;
    }
};

struct TSIOThreadTest : testing::Test {
    platform::TMessageRecorder messages;
    TPortsFolder ports;
    std::unique_ptr<TPseudoTerminal> radio = std::make_unique<TPseudoTerminal>();
    TReceived received;

    void SetUp() override { ports.Link("COM3", radio->DevicePath()); }

    // sleepMs is the longest wait of the worker; inUse is the text shown when the port is held or
    // missing.
    std::unique_ptr<TSIOThread> Reader(int sleepMs = 100, const char* inUse = CorvaltInUse)
    {
        return std::make_unique<TSIOThread>("COM3", received.Handler(), sleepMs, inUse);
    }

    speed_t LineSpeed() const
    {
        termios line{};
        EXPECT_EQ(tcgetattr(radio->RadioEnd(), &line), 0);
        return cfgetospeed(&line);
    }
};

TEST_F(TSIOThreadTest, OpeningSendsACarriageReturnAndDeliversWhatArrives)
{
    auto reader = Reader();
    EXPECT_FALSE(reader->IsPortOpen());
    // Before any ConfigurePort the reader's port holds 57600 baud with RTS off, which the open
    // then applies to the device.
    EXPECT_EQ(reader->Port().Baud(), 57600u);
    EXPECT_EQ(reader->Port().RtsControl(), 0);
    ASSERT_TRUE(reader->OpenPort());
    EXPECT_TRUE(reader->IsPortOpen());
    // Each successful open writes one carriage return, read off here before checking anything else
    // the radio receives.
    EXPECT_EQ(radio->Receive(1), "\r");
    EXPECT_EQ(LineSpeed(), static_cast<speed_t>(B57600));

    radio->Send("FA00007005100;");
    ASSERT_TRUE(WaitUntil([&] { return received.Size() == 14; }));
    EXPECT_EQ(received.Bytes(), "FA00007005100;");

    EXPECT_TRUE(reader->WriteBytes("ID;", 3));
    EXPECT_EQ(radio->Receive(3), "ID;");
    EXPECT_TRUE(messages.Texts().empty());
}

// The period is only the longest wait: a reply that arrives mid-period is handed over at
// once, and suspending or closing does not wait for the period either.
TEST_F(TSIOThreadTest, BytesArrivingMidPeriodAreHandedOverWithoutWaitingForThePeriod)
{
    // A period of one hour: if a hand-over waited for it, the twenty-second waits below would
    // fail.
    constexpr int HourMs = 3600 * 1000;
    auto reader = Reader(HourMs);
    ASSERT_TRUE(reader->OpenPort());
    EXPECT_EQ(radio->Receive(1), "\r");
    for (std::string reply : {"FA00014045000;", "IF00014045000     +0000000000030001001 ;", "TB000;"}) {
        size_t before = received.Size();
        radio->Send(reply);
        ASSERT_TRUE(WaitUntil([&] { return received.Size() == before + reply.size(); }, std::chrono::seconds(20)))
            << reply;
    }
    const std::string replies = received.Bytes();
    EXPECT_EQ(replies, "FA00014045000;IF00014045000     +0000000000030001001 ;TB000;");

    reader->SetPortBaud(38400);   // closes and reopens with the worker parked in between
    EXPECT_EQ(radio->Receive(1), "\r");
    radio->Send("KS030;");
    ASSERT_TRUE(WaitUntil([&] { return received.Size() == replies.size() + 6; }, std::chrono::seconds(20)));
    reader->ClosePort();
    EXPECT_FALSE(reader->IsPortOpen());
}

// A radio's replies come down the line a character or two at a time: the reader hands a
// burst over in a few pieces, not one per character, so the receiver is not woken for each.
TEST_F(TSIOThreadTest, RepliesTricklingInGoOverInAFewHandOvers)
{
    auto reader = Reader(500);
    ASSERT_TRUE(reader->OpenPort());
    EXPECT_EQ(radio->Receive(1), "\r");
    const std::string replies = "FA00014045000;IF00014045000     +0000000000030001001 ;TB000;";
    // One byte per millisecond; there must be fewer hand-overs than a quarter of the characters.
    for (char c : replies) {
        radio->Send(std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));   // the line's pace
    }
    ASSERT_TRUE(WaitUntil([&] { return received.Size() == replies.size(); }));
    EXPECT_EQ(received.Bytes(), replies);
    std::lock_guard<std::mutex> guard(received.lock);
    EXPECT_LT(received.handOvers.size(), replies.size() / 4) << "one hand-over per character or two";
}

TEST_F(TSIOThreadTest, ABurstLargerThanTheReceiveBufferArrivesWholeAndInOrder)
{
    auto reader = Reader(1000);
    ASSERT_TRUE(reader->OpenPort());
    radio->Send("A");
    ASSERT_TRUE(WaitUntil([&] { return received.Size() == 1; }));

    std::string burst;
    // 1500 bytes of a repeating pattern, so any lost or reordered piece shows in the comparison.
    for (int i = 0; i < 1500; ++i)
        burst += static_cast<char>('0' + i % 75);
    radio->Send(burst);
    ASSERT_TRUE(WaitUntil([&] { return received.Size() == 1501; }));
    EXPECT_EQ(received.Bytes(), "A" + burst);
    std::lock_guard<std::mutex> guard(received.lock);
    // No hand-over may exceed ReceiveBufferSize, and at least one must equal it, showing the burst
    // filled the buffer and went over in several calls.
    for (int count : received.handOvers)
        EXPECT_LE(count, TSIOThread::ReceiveBufferSize);
    EXPECT_NE(std::find(received.handOvers.begin(), received.handOvers.end(), TSIOThread::ReceiveBufferSize),
              received.handOvers.end());
}

TEST_F(TSIOThreadTest, APortThatCannotBeOpenedShowsTheProgramsMessage)
{
    TCommPort holder;
    holder.Configure("COM3", 9600, 8, 0, 0, false, false);
    // holder keeps COM3 busy for the first two cases.
    holder.Open();
    TPseudoTerminal spare;
    ports.Link("COM5", spare.DevicePath());
    struct TCase {
        const char* port;
        uint32_t baud;
        const char* inUse;
        const char* shown;
    };
    // Held COM3 shows whichever in-use text the reader was given, and unlinked COM9 does the same.
    // Free COM5 with baud 0 fails in another way and shows only the plain first sentence.
    const TCase cases[] = {
        {"COM3", 57600, CorvaltInUse, CorvaltInUse},
        {"COM3", 57600, DriverInUse, DriverInUse},
        {"COM9", 57600, DriverInUse, DriverInUse},   // absent counts as held: both are code 8
        {"COM5", 0, CorvaltInUse, "Error opening comm port."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.shown);
        messages.Clear();
        TSIOThread reader(c.port, received.Handler(), 100, c.inUse);
        reader.ConfigurePort(c.port, c.baud, 8, 0, 0, false, false);
        EXPECT_FALSE(reader.OpenPort());
        EXPECT_FALSE(reader.IsPortOpen());
        // Exactly one message per failed open.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.shown});
        // A reader whose open failed refuses to write and returns false.
        EXPECT_FALSE(reader.WriteBytes("FA;", 3));
    }
    // The object stays usable: another port name opens.
    TPseudoTerminal other;
    ports.Link("COM4", other.DevicePath());
    TSIOThread reader("COM3", received.Handler(), 100, CorvaltInUse);
    // COM3 is still held, so this open fails; ConfigurePort on the closed port only stores COM4,
    // and the next OpenPort opens it.
    EXPECT_FALSE(reader.OpenPort());
    reader.ConfigurePort("COM4", 9600, 8, 0, 0, true, true);
    EXPECT_FALSE(reader.IsPortOpen());
    EXPECT_TRUE(reader.OpenPort());
    EXPECT_EQ(other.Receive(1), "\r");
}

TEST_F(TSIOThreadTest, WritingWhileTheWorkerIsSuspendedSendsNothing)
{
    auto reader = Reader();
    // WriteBytes returns false, without throwing, when the port was never opened or has been
    // closed.
    EXPECT_FALSE(reader->WriteBytes("FA;", 3));
    ASSERT_TRUE(reader->OpenPort());
    EXPECT_EQ(radio->Receive(1), "\r");
    reader->ClosePort();
    EXPECT_FALSE(reader->IsPortOpen());
    EXPECT_FALSE(reader->WriteBytes("FA;", 3));
    ASSERT_TRUE(reader->OpenPort());
    EXPECT_EQ(radio->Receive(1), "\r");   // only the new open's carriage return
}

TEST_F(TSIOThreadTest, ReconfiguringReopensOnlyAnOpenPort)
{
    auto reader = Reader();
    // On a closed port ConfigurePort only stores the settings and opens nothing.
    reader->ConfigurePort("COM3", 9600, 8, 0, 0, true, true);
    EXPECT_FALSE(reader->IsPortOpen());
    EXPECT_EQ(reader->Port().Baud(), 9600u);
    EXPECT_EQ(reader->Port().RtsControl(), 1);

    ASSERT_TRUE(reader->OpenPort());
    EXPECT_EQ(radio->Receive(1), "\r");
    EXPECT_EQ(LineSpeed(), static_cast<speed_t>(B9600));
    // On an open port SetPortBaud and ConfigurePort reopen it, as the fresh carriage return and
    // the new line speed show each time.
    reader->SetPortBaud(38400);
    EXPECT_TRUE(reader->IsPortOpen());
    EXPECT_EQ(radio->Receive(1), "\r");
    EXPECT_EQ(LineSpeed(), static_cast<speed_t>(B38400));
    reader->ConfigurePort("COM3", 4800, 8, 2, 0, false, false);
    EXPECT_EQ(radio->Receive(1), "\r");
    EXPECT_EQ(LineSpeed(), static_cast<speed_t>(B4800));

    radio->Send("PC050;");
    ASSERT_TRUE(WaitUntil([&] { return received.Size() == 6; }));
}

TEST_F(TSIOThreadTest, ADeviceThatGoesAwayEndsTheLoopAndComesBackAfterReopening)
{
    auto reader = Reader();
    ASSERT_TRUE(reader->OpenPort());
    radio->Send("FA;");
    ASSERT_TRUE(WaitUntil([&] { return received.Size() == 3; }));

    radio->Hangup();
    // A write to the vanished device throws ECommError, unlike the false of a closed port, yet
    // ClosePort still succeeds.
    EXPECT_THROW(reader->WriteBytes("FA;", 3), ECommError);
    EXPECT_NO_THROW(reader->ClosePort());
    EXPECT_FALSE(reader->IsPortOpen());

    radio = std::make_unique<TPseudoTerminal>();
    ports.Link("COM3", radio->DevicePath());
    ASSERT_TRUE(reader->OpenPort());
    EXPECT_EQ(radio->Receive(1), "\r");
    radio->Send("IF;");
    // The same handler collects across opens, so the total is the first 3 bytes plus 3.
    ASSERT_TRUE(WaitUntil([&] { return received.Size() == 6; }));
    EXPECT_EQ(received.Bytes(), "FA;IF;");
}

// The radio streams while the port is opened, closed, reconfigured and destroyed again and
// again, from the test's thread and from the user-interface thread that runs the hand-overs.
TEST_F(TSIOThreadTest, ClosingAndReconfiguringWhileDataStreamsNeverDeadlocks)
{
    std::atomic<bool> streaming{true};
    // The stream thread writes 300 bytes every millisecond and drains what the reader sends, so
    // neither direction of the line fills up.
    std::thread stream([&] {
        const std::string burst(300, 'x');
        char sink[512];
        while (streaming) {
            (void)!write(radio->RadioEnd(), burst.data(), burst.size());
            (void)!read(radio->RadioEnd(), sink, sizeof sink);   // the carriage returns of each open
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    // Twenty rounds of five opens each, alternating a reconfigure with a close run on the
    // user-interface thread. Odd rounds also destroy the reader there, even rounds on this thread
    // when it leaves scope.
    auto cycles = std::async(std::launch::async, [&] {
        for (int round = 0; round < 20; ++round) {
            auto reader = Reader(round % 2 ? 1 : 5);
            for (int i = 0; i < 5; ++i) {
                ASSERT_TRUE(reader->OpenPort());
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
                if (i % 2)
                    reader->ConfigurePort("COM3", i % 4 ? 9600 : 38400, 8, 0, 0, true, true);
                else
                    platform::RunOnUiThreadAndWait([&] { reader->ClosePort(); });
            }
            if (round % 2)
                platform::RunOnUiThreadAndWait([&] { reader.reset(); });
        }
    });
    // A 60-second limit turns a deadlock into a test failure instead of a hang.
    bool finished = cycles.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    streaming = false;
    stream.join();
    if (!finished) {
        ADD_FAILURE() << "opening and closing the port hung";
        std::_Exit(1);   // the hung threads cannot be joined
    }
    // get rethrows any exception the task raised.
    cycles.get();
    EXPECT_GT(received.Size(), 0u);
}

}   // namespace
