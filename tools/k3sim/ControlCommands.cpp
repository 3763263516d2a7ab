/*
 * Runs the line-based control commands that drive the simulator from outside the CAT port.
 * RunControlCommand splits off the first word and looks it up in kControlCommands. Each handler
 * gets the simulator, the channel the line came from and the rest of the line, and returns one
 * answer line starting with "ok" or "error". Radio changes made here go through sim.PanelChange.
 * Several commands are shorthands that rebuild a line and call Set.
 */
#include "ControlCommands.h"

#include "CatCommands.h"
#include "ControlText.h"
#include "Simulator.h"
#include "StateFields.h"
#include "Switches.h"

#include <charconv>

namespace k3sim {

namespace {

using S = TSimulator;
using Ch = TControlChannel;
using V = std::string_view;

// Text with \xNN, \r, \n, \t and \\ escapes.
bool Unescape(V s, std::string& out)
{
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A backslash at the very end is an error.
    if (++i >= s.size())
      return false;
    switch (s[i]) {
    case 'r': out += '\r'; break;
    case 'n': out += '\n'; break;
    case 't': out += '\t'; break;
    case '\\': out += '\\'; break;
    case 'x': {
      unsigned v = 0;
      // \x needs two more characters, and both must be hex, so "\x4" and "\x4G" are refused.
      if (i + 2 >= s.size())
        return false;
      const auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
      if (ec != std::errc() || end != s.data() + i + 3)
        return false;
      // Exactly two hex digits are consumed, so v is at most 255.
      out += char(v);
      i += 2;
      break;
    }
    default: return false;
    }
  }
  return true;
}

std::string Done(const TChange& change)
{
  return change.refused ? "error the radio refused it" : "ok";
}

// Declared ahead because Help walks kControlCommands, which must already name Help.
std::string Help(S&, Ch&, V);

std::string State(S& sim, Ch&, V)
{
  return "ok " + StateText(sim.Radio());
}

std::string Get(S& sim, Ch&, V args)
{
  const TStateField* f = FindStateField(Trim(args));
  if (!f)
    return "error unknown field";
  return "ok " + f->get(sim.Radio());
}

std::string Set(S& sim, Ch&, V args)
{
  // Word takes the field name off args; the rest goes to the field's setter.
  const V name = Word(args);
  const TStateField* f = FindStateField(name);
  if (!f)
    return "error unknown field";
  if (!f->set)
    return "error read-only field";
  TChange change;
  // The setter fills change. PanelChange runs once the value parsed, and Done still reports it if
  // the radio refused.
  if (!f->set(sim.Radio(), args, change))
    return "error bad value";
  sim.PanelChange(change);
  return Done(change);
}

std::string Turn(S& sim, Ch&, V args)
{
  const V which = Word(args);
  long long delta = 0;
  if ((which != "a" && which != "b") || !ParseSigned(args, delta))
    return "error usage: turn a|b HZ";
  const TChange change = sim.Radio().TurnVfo(which == "b", delta);
  // Any refused turn is reported as a lock. Otherwise the answer carries the new frequency in Hz.
  if (change.refused)
    return "error VFO locked";
  sim.PanelChange(change);
  return "ok " + std::to_string(which == "b" ? sim.Radio().vfoB.hz : sim.Radio().vfoA.hz);
}

std::string Mode(S& sim, Ch& from, V args)
{
  V rest = args;
  const V first = Word(rest);
  // "mode b NAME" becomes Set with "modeb NAME"; "mode a NAME" and "mode NAME" both become Set
  // with "mode NAME".
  if (first == "b")
    return Set(sim, from, "modeb " + std::string(rest));
  return Set(sim, from, "mode " + std::string(first == "a" ? rest : args));
}

std::string Press(S& sim, V args, bool hold)
{
  long long code = 0;
  if (!ParseSigned(Trim(args), code))
    return "error usage: tap|hold NN";
  TSimRadio& r = sim.Radio();
  bool known = false;
  TChange change;
  if (r.IsK2()) {
    // K2 switch codes already include their hold, so hold is refused rather than mapped.
    if (hold)
      return "error the K2 switch codes include their holds: use tap";
    change = PressK2Switch(r, int(code), NowMicros(), known);
  } else {
    change = PressK3Switch(r, int(code), hold, NowMicros(), known);
  }
  if (!known)
    return "error no such switch";
  sim.PanelChange(change);
  return "ok";
}

std::string Tap(S& sim, Ch&, V args)
{
  return Press(sim, args, false);
}
std::string Hold(S& sim, Ch&, V args)
{
  return Press(sim, args, true);
}

std::string Swr(S& sim, Ch& from, V args)
{
  return Set(sim, from, "swr " + std::string(Trim(args)));
}

std::string Test(S& sim, Ch& from, V args)
{
  return Set(sim, from, "test " + std::string(Trim(args)));
}

std::string Power(S& sim, Ch& from, V args)
{
  return Set(sim, from, "ps " + std::string(Trim(args)));
}

std::string Silent(S& sim, Ch&, V args)
{
  bool on = false;
  if (!ParseOnOff(Trim(args), on))
    return "error usage: silent on|off";
  sim.SetSilent(on);
  return "ok";
}

std::string Delay(S& sim, Ch&, V args)
{
  long long ms = 0;
  // The delay is accepted from 0 to 60000 ms, which is up to one minute.
  if (!ParseSigned(Trim(args), ms) || ms < 0 || ms > 60000)
    return "error usage: delay MS";
  sim.SetReplyDelay(int(ms));
  return "ok";
}

std::string Decode(S& sim, Ch&, V args)
{
  // Text is appended to rxText, which TB hands out in chunks of up to 40.
  sim.Radio().rxText += std::string(args);
  return "ok";
}

std::string Message(S& sim, Ch&, V args)
{
  long long n = 0;
  const V which = Word(args);
  if (!ParseSigned(which, n) || n < 1 || n > 8)
    return "error usage: message 1..8 TEXT";
  // Slots 1..8 map to messages[0..7].
  sim.Radio().messages[std::size_t(n - 1)] = std::string(args);
  return "ok";
}

std::string Inject(S& sim, Ch&, V args)
{
  const V kind = Word(args);
  std::string bytes;
  if (kind == "raw") {
    if (!Unescape(args, bytes))
      return "error bad escape";
  } else if (kind == "garbage") {
    long long n = 16;
    if (!args.empty() && (!ParseSigned(args, n) || n < 1 || n > 4096))
      return "error usage: inject garbage [N]";
    // Noise without letters or ";", so it never looks like the start of a reply.
    constexpr char kNoise[] = "\x00\x01\x7f\xff\x80\x1b\r\n#%&*0123456789\xb3\xa9";
    constexpr long long kNoiseSize = sizeof kNoise - 1;
    // Steps through kNoise seven entries at a time, wrapping at kNoiseSize, which leaves out the
    // literal's terminating null.
    for (long long i = 0; i < n; ++i)
      bytes += kNoise[i * 7 % kNoiseSize];
  } else if (kind == "half" || kind == "long") {
    const std::string get = args.empty() ? "IF;" : std::string(args);
    std::string reply = QueryCat(sim.Radio(), get, NowMicros());
    if (reply.empty())
      return "error the radio has no reply to that";
    if (kind == "half") {
      // Half the reply, rounded down, which drops its final ";".
      bytes = reply.substr(0, reply.size() / 2);
    } else {
      constexpr std::size_t kOverLong = 150;
      reply.pop_back();
      // The reply's ";" is replaced by zero padding up to 149 bytes, then ";". A 38-byte reply
      // becomes 37 bytes, 112 zeros and ";", which is 150 bytes. A reply already that long gets no
      // padding.
      bytes = reply + std::string(kOverLong - 1 - std::min(kOverLong - 1, reply.size()), '0') + ";";
    }
  } else {
    return "error usage: inject raw TEXT|garbage [N]|half [CMD]|long [CMD]";
  }
  // Checked after the bytes are built, so a usage error is reported even while the line is down.
  if (!sim.LineUp())
    return "error the line is down";
  sim.Inject(bytes);
  return "ok " + std::to_string(bytes.size());
}

std::string Drop(S& sim, Ch&, V)
{
  sim.DropLine();
  return "ok";
}

std::string Restore(S& sim, Ch&, V)
{
  std::string error;
  if (!sim.RestoreLine(error))
    return "error " + error;
  return "ok " + sim.DevicePath();
}

std::string LogTo(S& sim, Ch& from, V args)
{
  bool on = false;
  if (!ParseOnOff(Trim(args), on))
    return "error usage: log on|off";
  sim.SetClientLogging(&from, on);
  return "ok";
}

std::string Quit(S& sim, Ch&, V)
{
  sim.Quit();
  return "ok";
}

constexpr TControlCommand kControlCommands[] = {
    {"help", "help", Help},
    {"state", "state", State},
    {"get", "get FIELD", Get},
    {"set", "set FIELD VALUE", Set},
    {"turn", "turn a|b HZ", Turn},
    {"mode", "mode [a|b] NAME", Mode},
    {"tap", "tap NN", Tap},
    {"hold", "hold NN", Hold},
    {"swr", "swr X.Y", Swr},
    {"test", "test on|off", Test},
    {"power", "power on|off", Power},
    {"silent", "silent on|off", Silent},
    {"delay", "delay MS", Delay},
    {"decode", "decode TEXT", Decode},
    {"message", "message N TEXT", Message},
    {"inject", "inject raw TEXT|garbage [N]|half [CMD]|long [CMD]", Inject},
    {"drop", "drop", Drop},
    {"restore", "restore", Restore},
    {"log", "log on|off", LogTo},
    {"quit", "quit", Quit},
};

std::string Help(S&, Ch&, V)
{
  std::string out = "ok";
  for (const TControlCommand& c : kControlCommands)
    out += std::string(out.size() > 2 ? "; " : " ") + std::string(c.usage);
  return out;
}

}  // namespace

std::string RunControlCommand(TSimulator& sim, TControlChannel& from, std::string_view line)
{
  V rest = line;
  const V name = Word(rest);
  if (name.empty())
    return "error empty command";
  // Linear search by exact name; the first match wins.
  for (const TControlCommand& c : kControlCommands)
    if (c.name == name)
      return c.run(sim, from, rest);
  return "error unknown command (try help)";
}

}  // namespace k3sim
