// The network control port against anything that reaches it, with no radio in the slot (every
// radio command answers "RPRT -6"): who is let in, how many, for how long, and what a
// thousand short visits leave behind.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>

#include <memory>
#include <vector>

#include "NetClients.h"
#include "ShareServer.h"
#include "WaitUntil.h"

using namespace tarnwick::netshare;
using platform::TPeerAllowList;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// The answer to every radio command while Empty() supplies no radio. Tests take it as proof that a
// client got past the allow list and the client limit and was served.
const std::string NoRadio = "RPRT -6\n";

// Every call of this source yields an empty shared_ptr, so each command the server passes on finds
// no radio.
TRadioSource Empty()
{
    return [] { return std::shared_ptr<tarnwick::IRigControl>(); };
}

sockaddr_storage Peer(const char* text)
{
    sockaddr_storage peer{};
    if (std::string(text).find(':') == std::string::npos) {
        auto& v4 = reinterpret_cast<sockaddr_in&>(peer);
        v4.sin_family = AF_INET;
        inet_pton(AF_INET, text, &v4.sin_addr);
    } else {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(peer);
        v6.sin6_family = AF_INET6;
        inet_pton(AF_INET6, text, &v6.sin6_addr);
    }
    return peer;
}

// The count includes "." and "..", and also the descriptor opendir holds while reading. It is
// therefore only good for comparing with another count taken the same way.
int OpenDescriptors()
{
    int count = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (readdir(folder))
            ++count;
        closedir(folder);
    }
    return count;
}

TEST(PeerAllowList, AddressesAndRanges)
{
    struct TCase {
        const char* list;
        const char* peer;
        bool allowed;
    };
    const TCase cases[] = {
        {"", "127.0.0.1", true},
        {"", "::1", true},
        {"", "127.0.0.2", false},
        {"", "192.168.1.20", false},
        {"192.168.1.20", "192.168.1.20", true},
        {"192.168.1.20", "192.168.1.21", false},
        {"192.168.1.20", "127.0.0.1", false},
        {"10.0.0.1, 192.168.1.0/24", "192.168.1.254", true},
        {"10.0.0.1 192.168.1.0/24", "192.168.2.1", false},
        {"192.168.1.0/23", "192.168.1.7", true},
        {"192.168.0.0/23", "192.168.2.7", false},
        {"172.16.0.0/12", "172.31.255.1", true},
        {"172.16.0.0/12", "172.32.0.1", false},
        {"0.0.0.0/0", "203.0.113.9", true},
        {"0.0.0.0/0", "::1", false},
        {"fd00::/8", "fd12::5", true},
        {"fd00::/8", "fe80::1", false},
        {"300.1.1.1", "127.0.0.1", false},
        {"192.168.1.0/33", "192.168.1.1", false},
        {"192.168.1.0/", "192.168.1.0", false},
        {"192.168.1.0/2x", "192.168.1.0", false},
        {"host.example", "127.0.0.1", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TPeerAllowList(c.list).Allows(Peer(c.peer)), c.allowed) << c.list << " / " << c.peer;
    EXPECT_EQ(TPeerAllowList("10.0.0.1, 300.1.1.1 10.0.0.0/40").Rejected(),
              (std::vector<std::string>{"300.1.1.1", "10.0.0.0/40"}));
}

TEST(ShareServer, BeyondLoopbackOnlyTheAllowedPeersAreServed)
{
    struct TCase {
        const char* allow;
        const char* from;
        bool served;
    };
    const TCase cases[] = {
        {"127.0.0.3", "127.0.0.3", true}, {"127.0.0.3", "127.0.0.2", false}, {"127.0.0.3", "127.0.0.1", false},
        {"", "127.0.0.1", true},          {"", "127.0.0.2", false},          {"127.0.0.0/30", "127.0.0.2", true},
    };
    for (const TCase& c : cases) {
        TShareServer server(Empty());
        ASSERT_TRUE(server.Start("0.0.0.0", 0, {{TPeerAllowList(c.allow)}})) << server.Error();
        TRawClient client(server.Port(), c.from);
        ASSERT_TRUE(client.connected) << c.from;
        if (c.served) {
            EXPECT_EQ(client.Ask("f"), NoRadio) << c.allow << " / " << c.from;
        } else {
            // The connection itself is accepted. Refusal only shows afterwards, as a close with no
            // reply written.
            client.Send("f\n");
            EXPECT_TRUE(client.ClosedByServer()) << c.allow << " / " << c.from;
            EXPECT_EQ(client.ReadLines(1, 0ms), "") << "refused without a word";
        }
    }
}

TEST(ShareServer, OneClientTooManyIsToldAndClosed)
{
    TShareServer server(Empty());
    ASSERT_TRUE(server.Start("127.0.0.1", 0, {}));
    std::vector<std::unique_ptr<TRawClient>> served;
    // Each Ask proves the server took that client before the next one connects, so exactly
    // MaxClients places are filled.
    for (int i = 0; i < TShareServer::MaxClients; ++i) {
        served.push_back(std::make_unique<TRawClient>(server.Port()));
        ASSERT_EQ(served.back()->Ask("f"), NoRadio) << i;
    }
    TRawClient extra(server.Port());
    EXPECT_EQ(extra.ReadLines(1), "RPRT -9\n");
    EXPECT_TRUE(extra.ClosedByServer());
    // The place is only free once the server has seen the close, hence the wait on ClientCount
    // before the next client connects.
    served.front().reset();
    EXPECT_TRUE(WaitUntil([&] { return server.ClientCount() == TShareServer::MaxClients - 1; }));
    TRawClient next(server.Port());
    EXPECT_EQ(next.Ask("f"), NoRadio) << "a place freed is taken";
}

TEST(ShareServer, SilentClientIsClosedAfterTheIdleTime)
{
    TShareServer server(Empty());
    // The idle time is 1 s. Talking asks again and again for 3 s, which is three idle times, so
    // silent has been quiet long enough to go while talking must be kept.
    ASSERT_TRUE(server.Start("127.0.0.1", 0, {{TPeerAllowList(), 1s}}));
    TRawClient silent(server.Port());
    TRawClient talking(server.Port());
    ASSERT_EQ(silent.Ask("f"), NoRadio);
    auto closed = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < closed)
        ASSERT_EQ(talking.Ask("t"), NoRadio) << "a client that asks every so often is kept";
    EXPECT_TRUE(silent.ClosedByServer(5s));
    EXPECT_EQ(talking.Ask("t"), NoRadio);
}

TEST(ShareServer, OverLongLineIsRefusedAndTheNextServed)
{
    TShareServer server(Empty());
    ASSERT_TRUE(server.Start("127.0.0.1", 0, {}));
    TRawClient client(server.Port());
    // The first length is one byte over the limit. The second is three times the input buffer, so
    // the line arrives over several reads. After each, the same connection must still answer the
    // next command.
    for (size_t length : {MaxLineLength + 1, TShareServer::InputCapacity * 3}) {
        client.Send("b " + std::string(length, 'E') + "\n");
        EXPECT_EQ(client.ReadLines(1), "RPRT -1\n") << length;
        EXPECT_EQ(client.Ask("f"), NoRadio) << length;
    }
}

TEST(ShareServer, ThousandVisitsLeaveNoDescriptorBehind)
{
    TShareServer server(Empty());
    // One visit is made, and the server returns to no clients, before the baseline is counted.
    // Whatever the first client brings into being is then already in that count.
    ASSERT_TRUE(server.Start("127.0.0.1", 0, {}));
    {
        TRawClient warm(server.Port());
        warm.Ask("f");
    }
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 0; }));
    const int before = OpenDescriptors();
    for (int i = 0; i < 1000; ++i) {
        TRawClient client(server.Port());
        ASSERT_TRUE(client.connected) << i;
        // Only even-numbered visits ask anything. The odd ones connect and leave without a word.
        if (i % 2 == 0) {
            ASSERT_EQ(client.Ask("f"), NoRadio) << i;
        }
        // Every hundredth visit waits until the server has caught up with the closes.
        if (i % 100 == 0) {
            ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() <= 1; })) << i;
        }
    }
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 0; }));
    // An equal count means each of the thousand accepted connections gave its descriptor back.
    EXPECT_EQ(OpenDescriptors(), before);
}

}   // namespace
