// The UDP port for other programs' contacts: what arrives is delivered, what is broken is
// counted and dropped, a port in use is told in words, a multicast port is shared, and the
// port can be closed from inside its own delivery.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <velmora/UiThread.h>

#include "CorvaltApp.h"
#include "LoggerUdpListener.h"
#include "OtherProgramIntake.h"
#include "SerialIoLog.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "WsjtxSender.h"

namespace {

using wsjtx::TLogged;

// Each delivery records the fifth-indexed cell of every contact, which holds the call sign in the
// twelve-cell layout. A mutex guards the list because the test thread polls it while deliveries
// arrive.
class LoggerUdp : public ::testing::Test {
protected:
    TLoggerUdpListener::TDeliver Collect()
    {
        return [this](std::vector<TOtherContact>& contacts) {
            std::lock_guard<std::mutex> guard(lock);
            for (TOtherContact& contact : contacts)
                calls.push_back(contact.Cells[5]);
        };
    }
    size_t Delivered()
    {
        std::lock_guard<std::mutex> guard(lock);
        return calls.size();
    }
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> guard(lock);
        return calls;
    }

    std::mutex lock;
    std::vector<std::string> calls;
};

// Port "0" lets the system choose a port, and BoundPort reports it. Five datagrams are sent. A
// type-0 message with no contact is counted as ignored. A QsoLogged cut to 30 bytes and an ADIF
// CALL claiming 400 characters are both malformed. A whole QsoLogged yields the default K1ABC. The
// PSK31 ADIF yields W1AW. That makes 5 datagrams, 1 ignored, 2 malformed and 2 contacts, in
// sending order.
TEST_F(LoggerUdp, ContactsAreDeliveredAndBrokenDatagramsCounted)
{
    TLoggerUdpListener listener(Collect());
    ASSERT_TRUE(listener.Start("127.0.0.1", "0", "")) << listener.Error();
    wsjtx::TUdpSender sender(listener.BoundPort());
    ASSERT_TRUE(sender.Send(wsjtx::Message(3, 0, "WSJT-X")));
    ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(TLogged()).left(30)));
    ASSERT_TRUE(sender.Send(std::string("<CALL:400>W1AW<EOR>")));
    ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(TLogged())));
    ASSERT_TRUE(sender.Send(std::string("<CALL:4>W1AW<MODE:3>PSK<SUBMODE:5>PSK31<EOR>")));
    ASSERT_TRUE(WaitUntil([&] { return Delivered() == 2; }));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"K1ABC", "W1AW"}));
    const TLoggerUdpCounts counts = listener.Counts();
    EXPECT_EQ(counts.Datagrams, 5u);
    EXPECT_EQ(counts.Ignored, 1u);
    EXPECT_EQ(counts.Malformed, 2u);
    EXPECT_EQ(counts.Contacts, 2u);
}

TEST_F(LoggerUdp, ThousandContactsInBurstsAreAllDelivered)
{
    TLoggerUdpListener listener(Collect());
    ASSERT_TRUE(listener.Start("", "0", "")) << listener.Error();
    wsjtx::TUdpSender sender(listener.BoundPort());
    // 1000 contacts in bursts of 100 means ten waits. Each wait lasts until the datagram count
    // equals the number sent so far.
    constexpr int Contacts = 1000, Burst = 100;
    for (int i = 0; i < Contacts; ++i) {
        TLogged c;
        c.Call = QString("K%1ABC").arg(i);
        ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(c)));
        // A burst at a time, so the test shows the listener's hand-over, not the socket's size.
        if ((i + 1) % Burst == 0) {
            ASSERT_TRUE(WaitUntil([&] { return listener.Counts().Datagrams == static_cast<uint64_t>(i + 1); }));
        }
    }
    ASSERT_TRUE(WaitUntil([&] { return Delivered() == Contacts; }));
    const std::vector<std::string> received = Calls();
    // Calls arrive in sending order, K0ABC through K999ABC.
    for (int i = 0; i < Contacts; ++i)
        EXPECT_EQ(received[static_cast<size_t>(i)], "K" + std::to_string(i) + "ABC");
    EXPECT_EQ(listener.Counts().Overflowed, 0u);
}

TEST_F(LoggerUdp, PortInUseIsToldInWords)
{
    TLoggerUdpListener first(Collect());
    ASSERT_TRUE(first.Start("127.0.0.1", "0", ""));
    TLoggerUdpListener second(Collect());
    // A second bind of the first listener's port on the same address fails. The error names the
    // port and address, and the listener stays stopped.
    EXPECT_FALSE(second.Start("127.0.0.1", std::to_string(first.BoundPort()), ""));
    EXPECT_NE(second.Error().find("UDP port " + std::to_string(first.BoundPort()) + " on 127.0.0.1 is in use"),
              std::string::npos)
        << second.Error();
    EXPECT_FALSE(second.Running());
}

TEST_F(LoggerUdp, AddressThatIsNoAddressIsToldInWords)
{
    // A host name, a port above 65535 and a port with a letter are each refused with the same
    // wording.
    for (const auto& [address, port] :
         {std::pair{"wsjtx.example", "2237"}, {"127.0.0.1", "70000"}, {"127.0.0.1", "22x7"}}) {
        TLoggerUdpListener listener(Collect());
        EXPECT_FALSE(listener.Start(address, port, ""));
        EXPECT_NE(listener.Error().find("is not an IPv4 address and port"), std::string::npos) << listener.Error();
    }
}

TEST_F(LoggerUdp, MulticastPortIsSharedWithAnotherListener)
{
    const int port = wsjtx::FreeUdpPort();
    std::atomic<int> otherGot{0};
    TLoggerUdpListener other(
        [&](std::vector<TOtherContact>& contacts) { otherGot += static_cast<int>(contacts.size()); });
    TLoggerUdpListener listener(Collect());
    // Two listeners join the same multicast group and port, and the one datagram reaches both.
    ASSERT_TRUE(other.Start("239.255.0.1", std::to_string(port), "")) << other.Error();
    ASSERT_TRUE(listener.Start("239.255.0.1", std::to_string(port), "")) << listener.Error();
    wsjtx::TUdpSender sender(port, "239.255.0.1");
    ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(TLogged())));
    EXPECT_TRUE(WaitUntil([&] { return Delivered() == 1 && otherGot == 1; }));
}

TEST_F(LoggerUdp, StoppedListenerDeliversNothingMore)
{
    TLoggerUdpListener listener(Collect());
    ASSERT_TRUE(listener.Start("127.0.0.1", "0", ""));
    const int port = listener.BoundPort();
    listener.Stop();
    EXPECT_FALSE(listener.Running());
    // This datagram is sent while nothing listens on the port. Delivered is still zero after the
    // restart.
    wsjtx::TUdpSender(port).Send(wsjtx::QsoLogged(TLogged()));
    // The port is free again for the next start.
    ASSERT_TRUE(listener.Start("127.0.0.1", std::to_string(port), "")) << listener.Error();
    EXPECT_EQ(Delivered(), 0u);
}

TEST_F(LoggerUdp, DeliveryThatClosesAndReopensThePortGoesOn)
{
    const int port = wsjtx::FreeUdpPort();
    // Set only after construction, since the delivery lambda needs the listener it belongs to; it
    // is reached by reference.
    TLoggerUdpListener* self = nullptr;
    std::atomic<int> reopened{0};
    TLoggerUdpListener listener([&](std::vector<TOtherContact>& contacts) {
        Collect()(contacts);
        // The operator unticking and ticking the item while a contact is filed.
        self->Stop();
        // Counts each successful reopen. The loop waits for this count before sending the next
        // contact, so all 20 contacts pass through a closed-and-reopened port.
        reopened += self->Start("127.0.0.1", std::to_string(port), "") ? 1 : 0;
    });
    self = &listener;
    ASSERT_TRUE(listener.Start("127.0.0.1", std::to_string(port), "")) << listener.Error();
    wsjtx::TUdpSender sender(port);
    constexpr int Contacts = 20;
    for (int i = 0; i < Contacts; ++i) {
        TLogged c;
        c.Call = QString("K%1ABC").arg(i);
        ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(c)));
        ASSERT_TRUE(WaitUntil([&] { return reopened == i + 1; })) << "contact " << i;
    }
    EXPECT_EQ(Delivered(), static_cast<size_t>(Contacts));
}

// The constructor points the app at the chosen port before any Open. Members are built in
// declaration order, so port, lock, notes and closeWhenFiled all exist before intake. Intake's
// note callback records the note and then closes intake itself while closeWhenFiled is true. Its
// other three callbacks do nothing.
class OtherProgramIntake : public ::testing::Test {
protected:
    OtherProgramIntake()
    {
        app.Paths.LoggerUdpAddress = "127.0.0.1";
        app.Paths.LoggerUdpPort = std::to_string(port);
    }
    std::vector<std::string> Notes()
    {
        std::lock_guard<std::mutex> guard(lock);
        return notes;
    }

    const int port = wsjtx::FreeUdpPort();
    TTempFolder folder;
    TCorvaltApp app{folder.Path};
    TSerialIoLog sioLog;
    std::mutex lock;
    std::vector<std::string> notes;
    std::atomic<bool> closeWhenFiled{true};
    TOtherProgramIntake intake{app,
                               sioLog,
                               {[this](const std::string& note) {
                                    {
                                        std::lock_guard<std::mutex> guard(lock);
                                        notes.push_back(note);
                                    }
                                    // A message box of the user log lets the operator untick the item.
                                    if (closeWhenFiled)
                                        intake.Close();
                                },
                                [] {}, [](const std::string&) {}, [] {}}};
};

TEST_F(OtherProgramIntake, PortClosedWhileAContactIsFiledOpensAgain)
{
    bool open = false;
    platform::RunOnUiThreadAndWait([&] {
        open = intake.Open();
        // Open and LastRunsFilingCompleted run together on the UI thread, before any contact is
        // sent.
        intake.LastRunsFilingCompleted();
    });
    ASSERT_TRUE(open) << intake.Error();
    wsjtx::TUdpSender sender(port);
    ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(TLogged())));
    ASSERT_TRUE(WaitUntil([&] { return Notes().size() == 1; }));
    platform::RunOnUiThreadAndWait([&] {
        open = intake.IsOpen();
        // Cleared on the UI thread, so the second filing leaves the port open.
        closeWhenFiled = false;
    });
    EXPECT_FALSE(open) << "closed from inside its filing";
    platform::RunOnUiThreadAndWait([&] { open = intake.Open(); });
    ASSERT_TRUE(open) << intake.Error();
    TLogged next;
    next.Call = "W1AW";
    ASSERT_TRUE(sender.Send(wsjtx::QsoLogged(next)));
    ASSERT_TRUE(WaitUntil([&] { return Notes().size() == 2; }));
    // Each note names the call, mode and sending program. The default contact gives K1ABC FT8, and
    // the second gives W1AW.
    EXPECT_EQ(Notes(), (std::vector<std::string>{"Logged K1ABC FT8 from WSJT-X", "Logged W1AW FT8 from WSJT-X"}));
}

}   // namespace
