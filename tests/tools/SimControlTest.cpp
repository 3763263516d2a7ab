// Control commands: what the operator at the simulated radio can do, and what it refuses.

#include "ControlChannel.h"
#include "ControlCommands.h"
#include "Simulator.h"
#include "StateFields.h"

#include <gtest/gtest.h>

using namespace k3sim;

namespace {

// One case: each setup command must answer with a line starting "ok", then the line under test
// must answer exactly as given, and the named field must read the value afterwards.
struct TControlCase {
  const char* setup;  // control lines, separated by "|"
  const char* line;
  const char* answer;
  const char* field;  // then this field reads
  const char* value;
};

}  // namespace

TEST(SimControl, CommandsChangeTheRadioOrSayWhyNot)
{
  // The refused cases show the power-up state a refusal must leave alone: vfoa reads 14060000,
  // power 100, mode CW, swr 1.3, offset 0 and options APXSDF------.
  const TControlCase cases[] = {
      {"", "set vfoa 7030000", "ok", "band", "40"},
      {"", "set vfoa 7030000", "ok", "mode", "LSB"},
      {"", "set power 200", "error bad value", "power", "100"},
      {"", "set power x", "error bad value", "power", "100"},
      {"", "set nb maybe", "error bad value", "nb", "0"},
      {"set nb 1", "set nb maybe", "error bad value", "nb", "1"},
      {"", "set nb on", "ok", "nb", "1"},
      {"", "set agc fast", "ok", "agc", "fast"},
      {"", "set xfil 3", "ok", "bw", "50"},
      {"", "set agc off", "ok", "agc", "off"},
      {"", "set band 20", "error read-only field", "band", "20"},
      {"", "set colour red", "error unknown field", "vfoa", "14060000"},
      {"", "turn a -1000", "ok 14059000", "vfoa", "14059000"},
      {"", "turn b +250", "ok 14060250", "vfob", "14060250"},
      {"set locka 1", "turn a 100", "error VFO locked", "vfoa", "14060000"},
      {"set linked 1", "turn a 100", "ok 14060100", "vfob", "14060100"},
      {"", "turn c 100", "error usage: turn a|b HZ", "vfoa", "14060000"},
      {"", "mode USB", "ok", "mode", "USB"},
      {"", "mode b 7", "ok", "modeb", "CW-REV"},
      {"", "mode SSB", "error bad value", "mode", "CW"},
      {"", "tap 24", "ok", "preamp", "1"},
      {"", "hold 16", "ok", "tune", "1"},
      {"", "tap 20", "error no such switch", "preamp", "0"},
      {"", "swr 2.5", "ok", "swr", "2.5"},
      {"", "swr 0.9", "error bad value", "swr", "1.3"},
      {"", "test on", "ok", "test", "1"},
      {"", "power off", "ok", "ps", "0"},
      {"set ai 2|set k3 1|power off", "power on", "ok", "ai", "0"},  // power-up defaults
      {"set k3 1|power off", "power on", "ok", "k3", "0"},
      {"set k3 1", "power on", "ok", "k3", "1"},  // already on: nothing resets
      {"", "set offset -150", "ok", "offset", "-150"},
      {"", "set offset 10000", "error bad value", "offset", "0"},
      {"", "set options AP----------", "ok", "options", "AP----------"},
      {"", "set options APX", "error bad value", "options", "APXSDF------"},
      {"", "set options ------------", "ok", "power", "12"},  // no PA: power held at 12 W
      {"", "set revm 05.40", "ok", "revm", "05.40"},
      {"", "set revm 5.4", "error bad value", "revm", "05.67"},
      {"", "set menu 72", "ok", "menu", "72"},
      {"", "set menuvalue 1", "error bad value", "menuvalue", "0"},
      {"", "set dbtext HELLO", "ok", "dbtext", "HELLO"},
      {"set dbtext HELLO", "set dbtext -", "ok", "dbtext", ""},
      {"", "message 2 TU 5NN", "ok", "vfoa", "14060000"},
      {"", "message 9 X", "error usage: message 1..8 TEXT", "vfoa", "14060000"},
      {"", "inject garbage", "error the line is down", "vfoa", "14060000"},
      {"", "inject half ZZ;", "error the radio has no reply to that", "vfoa", "14060000"},
      {"", "delay -1", "error usage: delay MS", "vfoa", "14060000"},
      {"", "frobnicate", "error unknown command (try help)", "vfoa", "14060000"},
  };
  for (const TControlCase& c : cases) {
    // Each case gets its own simulator and channel, so no case sees what an earlier one changed.
    TSimulator sim(TSimOptions{});
    TControlChannel channel(-1, -1, false);
    std::string_view setup = c.setup;
    // Splits setup on "|": "set ai 2|set k3 1|power off" runs three commands in order. An empty
    // setup runs none.
    while (!setup.empty()) {
      const std::size_t bar = setup.find('|');
      // Only the first two characters are compared, so answers such as "ok 14059000" also pass.
      // ASSERT ends the whole test at the first setup line that is refused.
      ASSERT_EQ(RunControlCommand(sim, channel, setup.substr(0, bar)).substr(0, 2), "ok") << c.setup;
      // With no bar left, substr(0, npos) above has taken the rest, and setup becomes empty to end
      // the loop.
      setup = bar == std::string_view::npos ? std::string_view() : setup.substr(bar + 1);
    }
    EXPECT_EQ(RunControlCommand(sim, channel, c.line), c.answer) << c.line;
    // The field is read through the state-field table rather than the answer text, so a refused
    // command is checked against the radio's actual state.
    EXPECT_EQ(FindStateField(c.field)->get(sim.Radio()), c.value) << c.line;
  }
}

TEST(SimControl, StateListsEveryFieldOnce)
{
  TSimulator sim(TSimOptions{});
  TControlChannel channel(-1, -1, false);
  // A value with a space, to see how state writes it.
  RunControlCommand(sim, channel, "set dbtext TWO WORDS");
  const std::string state = RunControlCommand(sim, channel, "state");
  // rfind at position 0 is a prefix test: the list starts with model, then ps, then vfoa.
  EXPECT_EQ(state.rfind("ok model=K3 ps=1 vfoa=14060000 ", 0), 0u) << state;
  EXPECT_NE(state.find(" dbtext=\"TWO WORDS\" "), std::string::npos) << state;
  // A second search from just past the first "vfoa=" must fail. Only vfoa is checked for a repeat.
  EXPECT_EQ(state.find("vfoa=", state.find("vfoa=") + 1), std::string::npos);
}
