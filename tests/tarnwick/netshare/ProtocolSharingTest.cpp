// The radio shared with flrig's XML-RPC clients and with loggers keying CW through cwdaemon's
// protocol, with the driver connected to the simulated K3 through the entry points: Python's
// own xmlrpc.client against every method served, and a cwdaemon client written from its
// documentation.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <velmora/Files.h>

#include "DriverLibrary.h"
#include "FlrigMethods.h"
#include "FlrigAndCwDaemonSuite.h"
#include "NetClients.h"
#include "SimulatorReadings.h"
#include "Tarnwick.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

const std::string Escape = "\x1b";

class ProtocolSharing : public TFlrigAndCwDaemonSuite {
protected:
    static void SetUpTestSuite() { OpenPorts({"set keyspeed 40", "set smeter 9"}); }
    static std::string KeyedSince(size_t from) { return test::KeyedSince(*sim, from); }
    // The lines the Python client printed.
    static std::vector<std::string> Python(const std::string& arguments)
    {
        std::istringstream in(CommandOutput("timeout 120 python3 " VELMORA_SOURCE_DIR
                                            "/tests/tarnwick/netshare/flrig_client.py " +
                                            std::to_string(flrigPort) + " " + arguments));
        std::vector<std::string> lines;
        for (std::string text; std::getline(in, text);)
            lines.push_back(text);
        return lines;
    }
    static std::string Post(const std::string& body)
    {
        return "POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    }
};

TEST_F(ProtocolSharing, PythonXmlRpcClientCallsEveryMethodServed)
{
    const size_t from = sim->LogLines().size();
    // flrig gives the AF gain in percent.
    const std::string volume = std::to_string((std::stoi(Sim("afgain")) * 100 + 127) / 255);
    const std::vector<std::string> expected = {
        "main.get_version='1.4.7'",
        "rig.get_xcvr='K3'",
        "system.listMethods=" + std::to_string(netshare::FlrigMethods().size()),
        "rig.set_vfo=0",
        "rig.get_vfo='7030000'",
        "rig.get_vfoA='7030000'",
        "rig.set_vfoB=0",
        "rig.get_vfoB='7032000'",
        "rig.set_vfoA=0",
        "rig.get_vfoA='7031000'",
        "rig.set_mode=1",
        "rig.get_mode='CW'",
        "rig.get_modeA='CW'",
        "rig.get_modeB='CW'",   // no sub receiver on: VFO B goes with A
        "rig.get_modes=['LSB', 'USB', 'CW', 'FM', 'AM', 'DATA', 'CW-R', 'DATA-R']",
        "rig.set_bw=0",
        "rig.get_bw=['500', '']",
        "rig.set_bw=0",
        "rig.get_bw=['2800', '']",
        "rig.get_bws=41",
        "rig.set_split=0",
        "rig.get_split=1",
        "rig.get_AB='A'",
        "rig.set_split=0",
        "rig.get_split=0",
        "rig.set_power=0",
        "rig.get_power=50",
        "rig.get_smeter='50'",
        "rig.get_swrmeter='0'",
        "rig.cwio_set_wpm=0",
        "rig.cwio_get_wpm=30",
        "rig.set_ptt=0",
        "rig.get_ptt=1",
        "rig.set_ptt=0",
        "rig.get_ptt=0",
        "rig.cwio_text=0",
        "rig.cwio_send=0",
        "rig.get_info='R:K3\\nT:R\\nFA:7031000\\nM:CW\\nL:2800\\nU:\\nN:0\\nVol:" + volume +
            "\\nMic:" + Sim("micgain") + "\\nRfg:" + Sim("rfgain") + "\\n'",
        "rig.set_mode=1",
        "rig.get_mode='USB'",
    };
    EXPECT_EQ(Python("methods"), expected);
    const std::pair<const char*, const char*> shown[] = {
        {"vfoa", "7031000"}, {"vfob", "7032000"}, {"mode", "USB"}, {"split", "0"},
        {"power", "50"},     {"keyspeed", "30"},  {"ptt", "0"},
    };
    for (const auto& [field, value] : shown)
        EXPECT_EQ(Sim(field), value) << field;
    EXPECT_TRUE(WaitUntil([&] { return KeyedSince(from).find("CQTESTDEN0CALL") != std::string::npos; }, 60s))
        << KeyedSince(from);
}

TEST_F(ProtocolSharing, VfoInUseWidthsLevelsAndMetersAsFlrigAnswersThem)
{
    const std::vector<std::string> expected = {
        "rig.set_vfoA=0",
        "rig.set_vfoB=0",
        "rig.set_modeA=1",
        "rig.get_modeA='USB'",
        "rig.get_sideband='U'",
        "rig.set_bwA=0",
        "rig.get_bwA=['2600', '']",   // the narrowest width at or above 2500 Hz
        "rig.get_bwB=['2600', '']",   // no sub receiver: B goes through A's filter
        "rig.set_AB=0",
        "rig.get_AB='B'",
        "rig.get_vfo='14072000'",
        "rig.set_frequency=1",
        "rig.get_vfoB='14073000'",
        "rig.set_AB=0",
        "rig.get_vfo='14070000'",
        "rig.swap=0",
        "rig.get_vfoA='14073000'",
        "rig.freqA2B=0",
        "rig.get_vfoB='14073000'",
        "rig.mod_vfoA=0",
        "rig.get_vfoA='14072500'",
        "rig.set_mode=1",
        "rig.get_sideband='L'",   // flrig's for the K3's CW
        "rig.set_volume=0",
        "rig.get_volume=40",
        "rig.set_micgain=0",
        "rig.get_micgain=25",
        "rig.mod_pwr=0",
        "rig.get_power=" + std::to_string(std::stoi(Sim("power")) + 5),
        "rig.get_smeter='50'",
        "rig.get_DBM='-73'",
        "rig.get_Sunits='S 9'",
        "rig.get_notch=0",
        "rig.get_pwrmeter='0'",
        "rig.get_pwrmeter_scale=1",
        "system.methodHelp='returns the sideband of the mode in use, U or L'",
        "rig.list_methods=" + std::to_string(netshare::FlrigMethods().size()),
        "rig.tune=fault -32500 rig.tune: not carried out: an antenna tune keys the transmitter: the operator starts "
        "it at the radio",
    };
    EXPECT_EQ(Python("vfos"), expected);
    const std::pair<const char*, const char*> shown[] = {
        {"vfoa", "14072500"}, {"vfob", "14073000"}, {"mode", "CW"}, {"afgain", "102"}, {"micgain", "25"},
    };
    for (const auto& [field, value] : shown)
        EXPECT_EQ(Sim(field), value) << field;
}

TEST_F(ProtocolSharing, FaultsNameTheMethodAndTheConnectionServesOn)
{
    const std::vector<std::string> expected = {
        "rig.no_such_method=fault -32601 rig.no_such_method: unknown method name",
        "rig.cat_string=fault -32500 rig.cat_string: raw CAT commands are not allowed "
        "(FLRIG_XMLRPC_CAT_STRING=YES in the INI allows them)",
        "rig.set_vfo=fault -32602 rig.set_vfo: parameters do not fit d:d",
        "rig.set_mode=fault -32602 rig.set_mode: no mode QPSK on this radio",
        "rig.cwio_set_wpm=fault -32602 rig.cwio_set_wpm: keyer speed out of the radio's range",
        "rig.set_vfoA=fault -32500 rig.set_vfoA: the radio kept another frequency",
        "rig.get_vfoA='30000000'",
        "malformed=200 True",
        "oversize=413",
        "main.get_version='1.4.7'",
    };
    EXPECT_EQ(Python("faults"), expected);
}

// flrig keeps the transmitter keyed until rig.set_ptt 0, however its clients come and go: a
// script that keys and exits, a raw client that drops. Only the port stopping unkeys it.
TEST_F(ProtocolSharing, KeyedStaysKeyedWhenTheConnectionClosesUntilUnkeyedOrThePortStops)
{
    const std::string oneShot = "timeout 60 python3 -c 'import sys, xmlrpc.client; print(xmlrpc.client.ServerProxy("
                                "\"http://127.0.0.1:\" + sys.argv[1]).rig.set_ptt(int(sys.argv[2])))' " +
                                std::to_string(flrigPort) + " ";
    ASSERT_EQ(CommandOutput(oneShot + "1"), "0\n");
    ASSERT_EQ(Sim("ptt"), "1");
    {
        TRawClient client(flrigPort);
        ASSERT_TRUE(client.connected);
        ASSERT_TRUE(client.Send(Post("<methodCall><methodName>rig.get_ptt</methodName></methodCall>")));
        ASSERT_NE(client.ReadLines(8).find("<i4>1</i4>"), std::string::npos);
    }
    // Every connection is closed now; the radio still transmits, as it would under flrig.
    // What the port has served since (a round trip on a new connection) shows the drop was seen.
    ASSERT_EQ(CommandOutput(oneShot + "1"), "0\n");
    EXPECT_EQ(Sim("ptt"), "1");
    ASSERT_EQ(CommandOutput(oneShot + "0"), "0\n");
    EXPECT_EQ(Sim("ptt"), "0");

    // Keyed by a client long gone, the radio goes back to receive when the port stops.
    ASSERT_EQ(CommandOutput(oneShot + "1"), "0\n");
    ASSERT_EQ(Sim("ptt"), "1");
    int32_t closed = -1;
    SETFLRIGSHARING(0, "", 0, 0, &closed, 1);
    EXPECT_TRUE(WaitUntil([&] { return Sim("ptt") == "0"; }));
    SETFLRIGSHARING(1, "127.0.0.1", 0, 0, &flrigPort, 1);
    ASSERT_GT(flrigPort, 0);
}

TEST_F(ProtocolSharing, CwDaemonTextSpeedAbortAndReplyWhenKeyed)
{
    TUdpClient logger(cwPort);
    ASSERT_TRUE(logger.Send(Escape + "225"));
    ASSERT_TRUE(WaitUntil([&] { return Sim("keyspeed") == "25"; }));

    // The reply comes once the radio has keyed the text, not before.
    size_t from = sim->LogLines().size();
    ASSERT_TRUE(logger.Send(Escape + "h1234"));
    ASSERT_TRUE(logger.Send("tu 5nn"));
    EXPECT_EQ(logger.Receive(60s), "h1234");
    EXPECT_EQ(KeyedSince(from), "TU5NN");

    // Abort stops the radio at once: a long text is cut short.
    from = sim->LogLines().size();
    ASSERT_TRUE(logger.Send("cq cq cq test de n0call n0call n0call test"));
    ASSERT_TRUE(WaitUntil([&] { return !KeyedSince(from).empty(); }, 30s));
    ASSERT_TRUE(logger.Send(Escape + "4"));
    std::vector<velmora::test::TSimLogLine> log;
    EXPECT_TRUE(WaitUntil([&] { return Sim("keyqueue").empty() || Sim("keyqueue") == "0"; }));
    const std::string cut = KeyedSince(from);
    EXPECT_LT(cut.size(), std::string("CQCQCQTESTDEN0CALLN0CALLN0CALLTEST").size()) << cut;

    // Requests about cwdaemon's own sound card and process change nothing and stop nothing.
    for (const std::string& ignored : {Escape + "3800", Escape + "5", Escape + "7-10", Escape + "z"})
        ASSERT_TRUE(logger.Send(ignored));
    from = sim->LogLines().size();
    ASSERT_TRUE(logger.Send("e e^"));
    EXPECT_EQ(logger.Receive(60s), "e e\r\n") << "the text before the caret, back once keyed";
    EXPECT_EQ(KeyedSince(from), "EE");
}

}   // namespace
