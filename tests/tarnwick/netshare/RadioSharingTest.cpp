// The radio shared on the network: Hamlib's rigctl (NET rigctl) and raw sockets against the
// driver's control port, with the driver connected to the simulated K3 through the entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include <velmora/Files.h>

#include "../DriverTestSupport.h"
#include "DriverLibrary.h"
#include "NetClients.h"
#include "PanelControls.h"
#include "SimulatorReadings.h"
#include "Tarnwick.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// The tests share one simulated K3, connected in slot 1 with its sharing port open, for the whole
// suite. Frequencies, modes and levels set by one test are still there in the next, so each test
// sets what it reads back.
class RadioSharing : public ::testing::Test {
protected:
    // The radio is connected in slot 1 before slot 1's port opens. The port is asked for as 0, and
    // the number it opened on is kept in `port`.
    static void SetUpTestSuite()
    {
        messages = new platform::TMessageRecorder;
        sim = new TSimulatedRadio;
        sim->Do("set keyspeed 40");
        radioEvent = new TTestEvent;
        CONNECTRADIO(sim->PortName().c_str(), radioEvent->handle, K3Line, 1);
        SETRADIOSHARING(1, "127.0.0.1", 0, &port, 1);
    }
    // The port is closed before the radio is disconnected, and the objects are deleted in the
    // reverse order of their creation.
    static void TearDownTestSuite()
    {
        int32_t closed = -1;
        SETRADIOSHARING(0, "", 0, &closed, 1);
        DisconnectLeavingNoSettings(1);
        delete radioEvent;
        delete sim;
        delete messages;
    }
    void SetUp() override
    {
        // The check is per test, so tests that only use raw sockets are skipped too when rigctl is
        // missing.
        if (!RigctlInstalled())
            GTEST_SKIP() << "Hamlib's rigctl is not installed (scripts/install-packages installs libhamlib-utils)";
        ASSERT_GT(port, 0);
    }
    static std::string Sim(const std::string& field) { return SimField(*sim, field); }
    static std::string KeyedSince(size_t from) { return test::KeyedSince(*sim, from); }
    // `text` is taken by value so its spaces can be stripped: the keyed log has none, so "CQ TEST"
    // is looked for as "CQTEST". find is used rather than equality, because other letters may have
    // been keyed since `from`.
    static bool KeyedWhole(size_t from, std::string text)
    {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return WaitUntil([&] { return KeyedSince(from).find(text) != std::string::npos; }, 60s);
    }

    static platform::TMessageRecorder* messages;
    static TSimulatedRadio* sim;
    static TTestEvent* radioEvent;
    static int32_t port;
};

platform::TMessageRecorder* RadioSharing::messages = nullptr;
TSimulatedRadio* RadioSharing::sim = nullptr;
TTestEvent* RadioSharing::radioEvent = nullptr;
int32_t RadioSharing::port = 0;

TEST_F(RadioSharing, RigctlCommandsAgainstTheRadio)
{
    struct TCase {
        std::string commands;       // rigctl's command line
        std::string printed;        // what rigctl prints
        std::string field, value;   // then the simulated radio shows this ("" nothing to check)
    };
    // Each rigctl run is a new process and a new connection, and a set alone prints nothing. The
    // cases run in order and lean on each other: "f" reads the 7030000 that the first case set.
    const TCase cases[] = {
        {"F 7030000", "", "vfoa", "7030000"},
        {"f", "7030000\n", "", ""},
        {"M CW 500", "", "mode", "CW"},
        {"m", "CW\n500\n", "bw", "50"},
        {"M USB 2400 m", "USB\n2400\n", "mode", "USB"},
        {"M PKTUSB 2400 m", "PKTUSB\n2400\n", "mode", "DATA"},
        {"M RTTY 500 m", "RTTY\n500\n", "datamode", "2"},
        {"M PKTLSB 2400 m", "PKTLSB\n2400\n", "mode", "DATA-REV"},
        {"M RTTYR 500 m", "RTTYR\n500\n", "datamode", "2"},
        {"M CWR 500 m", "CWR\n500\n", "mode", "CW-REV"},
        {"M AM 6000 m", "AM\n6000\n", "mode", "AM"},
        {"M FM -1 m", "FM\n6000\n", "mode", "FM"},
        {"M LSB 2700 m", "LSB\n2700\n", "mode", "LSB"},
        {"I 7032000 i", "7032000\n", "vfob", "7032000"},
        {"S 1 VFOB s", "1\nVFOB\n", "split", "1"},
        {"S 0 VFOA s", "0\nVFOA\n", "split", "0"},
        {"v", "VFOA\n", "", ""},
        {"L KEYSPD 30 l KEYSPD", "30\n", "keyspeed", "30"},
        {"L RFPOWER 0.5 l RFPOWER", "0.500000\n", "power", "55"},
        {"L AF 0.4 l AF", "0.400000\n", "afgain", "102"},
        {"L RF 0.8 l RF", "0.800000\n", "rfgain", "200"},
        {"J 150 j", "150\n", "offset", "150"},
        {"Z -200 z", "-200\n", "offset", "-200"},
        {"U RIT 1 u RIT", "1\n", "rit", "1"},
        {"U RIT 0 u RIT", "0\n", "rit", "0"},
        {"T 1 t T 0 t", "1\n0\n", "", ""},
        {"_", "Elecraft K3\n\n", "", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Rigctl(port, c.commands), c.printed) << c.commands;
        if (!c.field.empty()) {
            EXPECT_EQ(Sim(c.field), c.value) << c.commands;
        }
    }
    // The S-meter as dB over S9: S5 is 24 below, 15 over S9 three bars above it.
    for (const auto& reading : {std::pair{5, "-24\n"}, std::pair{12, "15\n"}}) {
        sim->Do("set smeter " + std::to_string(reading.first));
        // Waits because a changed S-meter only reaches the port after the driver has polled the
        // radio.
        EXPECT_TRUE(WaitUntil([&] { return Rigctl(port, "l STRENGTH") == reading.second; })) << reading.first;
    }
}

TEST_F(RadioSharing, LevelsReachTheEndsOfTheControlRowsAndNoFurther)
{
    const TPanelControlRow& speed = ControlRow(TPanelControl::KeySpeed);
    // Both ends of the key speed row are accepted as they are.
    for (int wpm : {speed.low, speed.high}) {
        EXPECT_EQ(Rigctl(port, "L KEYSPD " + std::to_string(wpm)), "") << wpm;
        EXPECT_EQ(Sim("keyspeed"), std::to_string(wpm));
    }
    // One step beyond either end is refused. keyspeed stays at speed.high, the last value the loop
    // above set.
    for (int wpm : {speed.low - 1, speed.high + 1}) {
        EXPECT_NE(Rigctl(port, "L KEYSPD " + std::to_string(wpm)), "") << wpm << " is refused";
        EXPECT_EQ(Sim("keyspeed"), std::to_string(speed.high));
    }
    // Hamlib's full scale is the top of the row.
    for (const auto& [level, control, field] :
         {std::tuple{"AF", TPanelControl::AfGain, "afgain"}, std::tuple{"RF", TPanelControl::RfGain, "rfgain"}}) {
        // A level of 1.0 lands on the row's high value.
        EXPECT_EQ(Rigctl(port, std::string("L ") + level + " 1.0"), "") << level;
        EXPECT_EQ(Sim(field), std::to_string(ControlRow(control).high)) << level;
    }
}

TEST_F(RadioSharing, SendMorseIsKeyedByTheRadio)
{
    size_t from = sim->LogLines().size();
    EXPECT_EQ(Rigctl(port, "b 'CQ TEST DE N0CALL'"), "");
    EXPECT_TRUE(KeyedWhole(from, "CQ TEST DE N0CALL")) << KeyedSince(from);
}

TEST_F(RadioSharing, ChangeAtTheRadioSeenWithinOnePollCycle)
{
    TRawClient client(port);
    ASSERT_TRUE(client.connected);
    sim->Do("set vfoa 14074000");
    // Waits until the driver's polling has picked up the value set at the radio.
    ASSERT_TRUE(WaitUntil([&] { return client.Ask("f") == "14074000\n"; }));
    size_t from = sim->LogLines().size();
    // Turning VFO A by 1000 moves it from 14074000 to 14075000.
    sim->Do("turn a 1000");
    ASSERT_TRUE(WaitUntil([&] { return client.Ask("f") == "14075000\n"; }));
    // The poll cycle starts with the icons question: the answer came before a second full cycle ended.
    int cycles = 0;
    std::vector<velmora::test::TSimLogLine> log = sim->LogLines();
    // Counts the "IC;" requests the radio logged since `from`; each one marks the start of a poll
    // cycle.
    for (size_t i = from; i < log.size(); ++i)
        cycles += log[i].kind == "cmd" && log[i].text == "IC;";
    EXPECT_LE(cycles, 2);
}

TEST_F(RadioSharing, ExtendedAnswersOnARawSocket)
{
    TRawClient client(port);
    ASSERT_TRUE(client.connected);
    // On a raw socket a set is answered "RPRT 0", a line that rigctl prints nothing for.
    ASSERT_EQ(client.Ask("F 7025000"), "RPRT 0\n");
    // A "+" prefix gives the long answer over three lines, and a ";" prefix puts the same answer
    // on one line with ';' between its parts.
    EXPECT_EQ(client.Ask("+f", 3), "get_freq:\nFrequency: 7025000\nRPRT 0\n");
    EXPECT_EQ(client.Ask("+\\set_freq 7026000", 2), "set_freq: 7026000\nRPRT 0\n");
    EXPECT_EQ(client.Ask(";\\get_freq"), "get_freq:;Frequency: 7026000;RPRT 0\n");
    EXPECT_EQ(client.Ask("+\\chk_vfo"), "ChkVFO: 0\n");
    EXPECT_EQ(client.Ask("\\get_powerstat"), "1\n");
    // The chosen VFO belongs to this connection: after V VFOB, F sets vfob, and after V VFOA, f
    // reads VFO A's 7026000 again.
    EXPECT_EQ(client.Ask("+V VFOB", 2), "set_vfo: VFOB\nRPRT 0\n");
    EXPECT_EQ(client.Ask("v"), "VFOB\n");
    EXPECT_EQ(client.Ask("F 7001000"), "RPRT 0\n");
    EXPECT_EQ(Sim("vfob"), "7001000") << "VFO B chosen for this connection";
    EXPECT_EQ(client.Ask("V VFOA"), "RPRT 0\n");
    EXPECT_EQ(client.Ask("f"), "7026000\n");
    client.Send("\\dump_state\n");
    // The dump is read up to its "done" line instead of by a count of lines. rfind at position 0
    // then checks that it starts with "1\n".
    std::string dump = client.ReadThrough("done");
    EXPECT_EQ(dump.rfind("1\n", 0), 0u);
    EXPECT_NE(dump.find("\nptt_type=0x1\n"), std::string::npos) << "PTT through the radio's commands";
    // A plain answer right after the dump shows that nothing from the dump was left unread on the
    // connection.
    EXPECT_EQ(client.Ask("t"), "0\n") << "nothing left over after the dump";
}

TEST_F(RadioSharing, BadInputIsAnsweredOrDroppedAndOthersAreServed)
{
    // Stays connected through every case, to show that other clients are served meanwhile.
    TRawClient watcher(port);
    ASSERT_TRUE(watcher.connected);
    struct TCase {
        std::string sent;
        std::string answer;
    };
    // Each case gets a new connection and a one-line answer. The "t" asked afterwards on the same
    // connection shows that it was not dropped.
    const TCase cases[] = {
        {std::string(1000, 'A') + "\n", "RPRT -1\n"},
        {"\x01\x02\xff\xfe\n", "RPRT -4\n"},
        {std::string("\0f\n", 3), "RPRT -4\n"},
        {"K\n", "RPRT -4\n"},
        {"\\no_such_command 1 2\n", "RPRT -4\n"},
        {"F\n", "RPRT -1\n"},
        {"F fourteen\n", "RPRT -1\n"},
        {"F 99000000\n", "RPRT -1\n"},
        {"M QPSK 500\n", "RPRT -1\n"},
        {"L SQL 0.5\n", "RPRT -1\n"},
        {"L STRENGTH 3\n", "RPRT -4\n"},
        {"J 20000\n", "RPRT -1\n"},
        // Keyed as the keyer can send it: the ';' dropped, a long text in pieces.
        {"b CQ;PS0\n", "RPRT 0\n"},
        {"b " + std::string(120, 'E') + "\n", "RPRT 0\n"},
    };
    for (const TCase& c : cases) {
        TRawClient client(port);
        ASSERT_TRUE(client.connected);
        client.Send(c.sent);
        EXPECT_EQ(client.ReadLines(1), c.answer) << c.sent;
        EXPECT_EQ(client.Ask("t"), "0\n") << "still served after " << c.sent;
    }
    // The ';' inside the morse text never became a radio command of its own.
    EXPECT_EQ(sim->CountOf("PS0;"), 0u) << "no radio command smuggled inside a morse text";
    EXPECT_EQ(watcher.Ask("\\stop_morse"), "RPRT 0\n");

    // Half a line, then gone; and a set whose client leaves before the answer.
    {
        // Destroyed with half a line sent and no newline.
        TRawClient half(port);
        half.Send("F 70");
    }
    {
        // Closes right after sending, before any answer. The set must still reach the radio, as
        // the watcher's wait below shows.
        TRawClient leaving(port);
        leaving.Send("F 7040000\n");
    }
    EXPECT_TRUE(WaitUntil([&] { return watcher.Ask("f") == "7040000\n"; }));

    // A flood from a client that never reads: dropped once its answers pile up. The test
    // reads nothing either until then, or it would drain what is meant to pile up.
    TRawClient flood(port);
    std::string lines;
    // 20000 requests of 12 bytes each, 240000 bytes in all. They are sent from another thread
    // because Send blocks once the buffers are full.
    for (int i = 0; i < 20000; ++i)
        lines += "\\dump_state\n";
    std::thread flooding([&] { flood.Send(lines); });
    EXPECT_EQ(watcher.Ask("t"), "0\n");
    // Polls for a hangup without reading anything, so the answers keep piling up on the server's
    // side.
    EXPECT_TRUE(flood.DroppedUnread(60s));
    // Once the server drops the connection, send fails and Send returns false, ending the thread.
    // MSG_NOSIGNAL keeps SIGPIPE away.
    flooding.join();
    EXPECT_EQ(watcher.Ask("t"), "0\n");

    // Clients beyond the fixed number are turned away; those served go on.
    std::vector<std::unique_ptr<TRawClient>> crowd;
    for (int i = 0; i < 12; ++i)
        crowd.push_back(std::make_unique<TRawClient>(port));
    int served = 0;
    for (auto& client : crowd)
        served += client->Ask("t") == "0\n";
    // Twelve new connections: the watcher plus seven of them fill eight places, and the other five
    // get no answer to "t".
    EXPECT_EQ(served, 7) << "eight clients at most, the watcher among them";
}

// The K3 holds VFO A at 30 MHz when asked for 35: the set is refused, and every reader sees
// where the radio is, not where it was asked to go.
TEST_F(RadioSharing, SetTheRadioDidNotTakeIsRejectedAndReadBackAsTheRadioHasIt)
{
    TRawClient client(port);
    ASSERT_TRUE(client.connected);
    // A frequency the radio takes first, so VFO A starts from a known value.
    ASSERT_EQ(client.Ask("F 28400000"), "RPRT 0\n");
    EXPECT_EQ(client.Ask("F 35000000"), "RPRT -9\n");
    EXPECT_EQ(Sim("vfoa"), "30000000");
    EXPECT_EQ(client.Ask("f"), "30000000\n");
    int32_t hostReading = 0;
    // The host's own entry point reads the same 30000000 that the port reports.
    GETFREQUENCY(&hostReading, 1);
    EXPECT_EQ(hostReading, 30000000);
}

TEST_F(RadioSharing, TransmitterReturnsToReceiveWhenItsClientVanishes)
{
    {
        // Goes out of scope while keyed, closing the connection without unkeying.
        TRawClient client(port);
        ASSERT_EQ(client.Ask("T 1"), "RPRT 0\n");
        EXPECT_EQ(Sim("ptt"), "1");
        EXPECT_EQ(client.Ask("t"), "1\n");
    }
    // Waits because the unkeying follows only once the port has seen the connection close.
    EXPECT_TRUE(WaitUntil([] { return Sim("ptt") == "0"; }));
}

TEST_F(RadioSharing, TwoClientsAndTheSuitesCwMessage)
{
    sim->Do("set keyspeed 50");
    SETMSGATINDEX("CQ CQ DE N0CALL N0CALL TEST", 1, 1);
    size_t from = sim->LogLines().size();
    std::atomic<bool> stop{false};
    // One pair of counters for each client, atomic because the threads update them while the main
    // thread reads them at the end.
    std::atomic<int> answered[2] = {{0}, {0}}, wrong[2] = {{0}, {0}};
    std::vector<std::thread> clients;
    for (int i = 0; i < 2; ++i)
        clients.emplace_back([&, i] {
            TRawClient client(port);
            while (!stop) {
                std::string frequency = client.Ask("f");
                std::string mode = client.Ask("m", 2);
                std::string ptt = client.Ask("t");
                // A round is fine when "f" gave something other than an error, "m" gave no error,
                // and "t" gave exactly 0 or 1: ptt may read 1 while the message is keyed.
                bool fine = !frequency.empty() && frequency.find("RPRT") == std::string::npos &&
                            mode.find("RPRT") == std::string::npos && (ptt == "0\n" || ptt == "1\n");
                (fine ? answered[i] : wrong[i])++;
                std::this_thread::sleep_for(100ms);
            }
        });
    // The message in slot 1's memory 1 is keyed while both clients go on polling.
    SENDMSGATINDEX(1, 1);
    EXPECT_TRUE(KeyedWhole(from, "CQ CQ DE N0CALL N0CALL TEST")) << KeyedSince(from);
    stop = true;
    for (std::thread& client : clients)
        client.join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(answered[i], 5) << i;
        EXPECT_EQ(wrong[i], 0) << i;
    }
}

TEST_F(RadioSharing, SilentOrDisconnectedRadioGetsHamlibErrors)
{
    TRawClient client(port);
    ASSERT_TRUE(client.connected);
    sim->Do("silent on");
    // Waits for the driver to notice the silence; after that, reads and sets alike get RPRT -5.
    EXPECT_TRUE(WaitUntil([&] { return client.Ask("f") == "RPRT -5\n"; }));
    EXPECT_EQ(client.Ask("F 7050000"), "RPRT -5\n");
    sim->Do("silent off");
    EXPECT_TRUE(WaitUntil([&] { return client.Ask("f").find("RPRT") == std::string::npos; }));

    // The port stays open without a radio and answers RPRT -6. The radio is then connected again
    // in slot 1, so the tests that follow find it there.
    DISCONNECTRADIO(1);
    EXPECT_EQ(client.Ask("f"), "RPRT -6\n");
    EXPECT_EQ(client.Ask("T 1"), "RPRT -6\n");
    CONNECTRADIO(sim->PortName().c_str(), radioEvent->handle, K3Line, 1);
    EXPECT_TRUE(WaitUntil([&] { return client.Ask("f").find("RPRT") == std::string::npos; }));
}

TEST_F(RadioSharing, PortInUseIsReportedAndOffCloses)
{
    int32_t other = -1;
    // Slot 2 cannot open on the port slot 1 holds, and an address that cannot be resolved fails
    // too; both report 0.
    SETRADIOSHARING(1, "127.0.0.1", port, &other, 2);
    EXPECT_EQ(other, 0) << "the second slot cannot have the first one's port";
    SETRADIOSHARING(1, "no.such.address", 4532, &other, 2);
    EXPECT_EQ(other, 0);
    SETRADIOSHARING(1, "127.0.0.1", 0, &other, 2);
    ASSERT_GT(other, 0);
    TRawClient client(other);
    // Slot 2's port opens but has no radio behind it, hence RPRT -6.
    EXPECT_EQ(client.Ask("f"), "RPRT -6\n") << "no radio in the second slot";
    int32_t closed = -1;
    SETRADIOSHARING(0, "", 0, &closed, 2);
    EXPECT_EQ(closed, 0);
    // Closing slot 2 reports 0, ends the open connection and refuses new ones.
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_FALSE(TRawClient(other).connected);
}

TEST_F(RadioSharing, OpenedBeyondLoopbackOnlyTheListedMachinesAreServed)
{
    // The list of peers is set before the port opens on every address.
    SETRADIOSHARINGPEERS("127.0.0.3", 0);
    int32_t open = 0;
    SETRADIOSHARING(1, "0.0.0.0", 0, &open, 2);
    ASSERT_GT(open, 0);
    {
        TRawClient listed(open, "127.0.0.3");
        TRawClient other(open, "127.0.0.2");
        EXPECT_EQ(listed.Ask("f"), "RPRT -6\n") << "served: no radio in the second slot";
        other.Send("f\n");
        // The unlisted client gets no answer; the server closes its connection.
        EXPECT_TRUE(other.ClosedByServer());
    }
    // Another list reopens the running port on the same address and port.
    SETRADIOSHARINGPEERS("", 0);
    int32_t again = 0;
    // Asked again with the running port's number, the port reopens with the new list on the same
    // number.
    SETRADIOSHARING(1, "0.0.0.0", open, &again, 2);
    EXPECT_EQ(again, open);
    TRawClient local(open);
    TRawClient listedBefore(open, "127.0.0.3");
    EXPECT_EQ(local.Ask("f"), "RPRT -6\n") << "an empty list: this computer";
    listedBefore.Send("f\n");
    EXPECT_TRUE(listedBefore.ClosedByServer());
    int32_t closed = -1;
    SETRADIOSHARING(0, "", 0, &closed, 2);
}

}   // namespace
