// Every contact filed is passed on as an ADIF datagram to the forward targets: never back to
// the target it came from, a multicast group reached, a target nobody listens on told once.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ContactFiling.h"
#include "CorvaltApp.h"
#include "LoggerUdpListener.h"
#include "OtherProgramLog.h"
#include "SerialIoLog.h"
#include "TempFolder.h"
#include "TextFields.h"
#include "WaitUntil.h"
#include "WsjtxSender.h"

namespace {

const std::string Record = "2026-12-17:14025:CW:100:0912:W1AW:599:579:0913:N/A:HIRAM:N/A";

// A program that hears the contacts: Corvalt's own port for other programs' contacts.
class TTarget {
public:
    explicit TTarget(const char* address = "127.0.0.1")
        : listener([this](std::vector<TOtherContact>& contacts) {
              std::lock_guard<std::mutex> guard(lock);
              for (TOtherContact& contact : contacts)
                  heard.push_back(contact.Cells);
          })
    {
        started = listener.Start(address, "0", "");
        text = std::string(address) + ":" + std::to_string(listener.BoundPort());
    }
    // No delivery may run into the list once it is gone.
    ~TTarget() { listener.Stop(); }
    std::vector<TLogFields> Heard()
    {
        std::lock_guard<std::mutex> guard(lock);
        return heard;
    }
    TUdpPeer Peer() const
    {
        TUdpPeer peer;
        ReadUdpPeer(text, peer);
        return peer;
    }

    bool started = false;
    std::string text;
    TLoggerUdpListener listener;

private:
    std::mutex lock;
    std::vector<TLogFields> heard;
};

class Forwarding : public ::testing::Test {
protected:
    void Forward(const std::string& targets)
    {
        app.Paths.LoggerForward = targets;
        app.Forwarder.SetTargets(targets);
    }
    TTempFolder folder;
    TCorvaltApp app{folder.Path};
    TSerialIoLog sioLog;
};

TEST_F(Forwarding, EachContactReachesEveryTargetButTheOneItCameFrom)
{
    TTarget wavelog, secondStation;
    ASSERT_TRUE(wavelog.started && secondStation.started);
    Forward(wavelog.text + ", " + secondStation.text);
    ASSERT_EQ(FileContactRecord(app, sioLog, Record), TFiling::Filed);
    ASSERT_TRUE(WaitUntil([&] { return wavelog.Heard().size() == 1 && secondStation.Heard().size() == 1; }));
    const TLogFields heard = wavelog.Heard().front();
    for (int field : {0, 1, 2, 4, 5, 6, 7, 8, 10})
        EXPECT_EQ(heard[field], SplitFields(Record, ':', false)[field]) << "field " << field;

    // The second station sends a contact of its own: filed here, passed on to the others only.
    TOtherProgramLog others;
    TOtherContact contact{"second station", {}, secondStation.Peer()};
    contact.Cells[5] = "K1ABC";
    contact.Cells[1] = "7025";
    ASSERT_EQ(others.File(contact, app, sioLog, 46372.5), TOtherFiling::Filed);
    ASSERT_TRUE(WaitUntil([&] { return wavelog.Heard().size() == 2; }));
    EXPECT_EQ(wavelog.Heard().back()[5], "K1ABC");
    // A datagram it would have had is there by now: the one sent before it came.
    ASSERT_EQ(FileContactRecord(app, sioLog, Record), TFiling::Filed);
    ASSERT_TRUE(WaitUntil([&] { return secondStation.Heard().size() == 2; }));
    EXPECT_EQ(secondStation.Heard().back()[5], "W1AW");
    EXPECT_TRUE(app.Forwarder.TakeProblems().empty());
}

TEST_F(Forwarding, AMulticastGroupHearsTheContacts)
{
    TTarget group("239.255.0.7");
    ASSERT_TRUE(group.started) << group.listener.Error();
    Forward(group.text);
    ASSERT_EQ(FileContactRecord(app, sioLog, Record), TFiling::Filed);
    ASSERT_TRUE(WaitUntil([&] { return group.Heard().size() == 1; }));
    EXPECT_TRUE(app.Forwarder.TakeProblems().empty());
}

TEST_F(Forwarding, ATargetNobodyListensOnIsToldOnceAndTheOthersStillHear)
{
    TTarget listening;
    ASSERT_TRUE(listening.started);
    const std::string silent = "127.0.0.1:" + std::to_string(wsjtx::FreeUdpPort());
    Forward("nowhere, " + silent + "," + listening.text);
    std::vector<std::string> told = app.Forwarder.TakeProblems();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"nowhere\""), std::string::npos) << told[0];
    for (int contact = 0; contact < 3; ++contact)
        ASSERT_EQ(FileContactRecord(app, sioLog, Record), TFiling::Filed);
    ASSERT_TRUE(WaitUntil([&] { return listening.Heard().size() == 3; }));
    told = app.Forwarder.TakeProblems();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(silent + " (LOGGER_FORWARD) do not arrive"), std::string::npos) << told[0];
    ASSERT_EQ(FileContactRecord(app, sioLog, Record), TFiling::Filed);
    EXPECT_TRUE(app.Forwarder.TakeProblems().empty());
}

TEST_F(Forwarding, NoTargetsByDefault)
{
    app.ReadIniFile();
    EXPECT_EQ(app.Paths.LoggerForward, "");
    EXPECT_EQ(app.Forwarder.TargetCount(), 0u);
}

}   // namespace
