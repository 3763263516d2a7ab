/*
 * Names the pieces of simulated radio state the control interface can read or set, as one table of
 * entries with a name, a getter and, for writable ones, a setter. Getters render text: "1"/"0" for
 * flags, decimal for numbers, names for modes. Setters parse the text, check its range, write the
 * field and fill the TChange with the GETs auto-info should push and with ifEvent when AI1 should
 * report an IF. Frequency, mode, split and offset setters hand over to TSimRadio's methods, which
 * build the whole TChange themselves. FindStateField looks up one entry by exact name, and
 * StateText renders every entry in table order as name=value pairs.
 */
#include "StateFields.h"

#include "ControlText.h"
#include "Switches.h"

#include <cctype>

namespace k3sim {

namespace {

// An unparsable value or one outside [lo, hi] returns false without touching the field or pushing.
// For example, afgain 300 fails against hi 255.
bool Level(std::string_view v, int& field, int lo, int hi, TChange& c, const char* push)
{
  long long n = 0;
  if (!ParseSigned(v, n) || n < lo || n > hi)
    return false;
  field = int(n);
  if (push)
    c.Push(push);
  return true;
}

// The field is written only when ParseOnOff accepts the text.
bool Flag(std::string_view v, bool& field, TChange& c, const char* push)
{
  bool on = false;
  if (!ParseOnOff(v, on))
    return false;
  field = on;
  if (push)
    c.Push(push);
  return true;
}

// Marks the change as a frequency/mode event, so AI1 schedules an IF in addition to whatever Flag
// pushes.
bool IfFlag(std::string_view v, bool& field, TChange& c, const char* push)
{
  c.ifEvent = true;
  return Flag(v, field, c, push);
}

std::string Int(long long v)
{
  return std::to_string(v);
}
std::string OnOff(bool b)
{
  return b ? "1" : "0";
}

// A digit missing from kModeNames is shown as the digit itself.
std::string ModeName(char digit)
{
  for (const TModeName& m : kModeNames)
    if (m.digit == digit)
      return std::string(m.name);
  return std::string(1, digit);
}

// ModeDigit returns 0 for text it doesn't know. The TChange is replaced by SetMode's result, and a
// refusal makes the setter fail.
bool Mode(TSimRadio& r, std::string_view v, TChange& c, bool vfoB)
{
  const char d = ModeDigit(v);
  if (!d)
    return false;
  c = r.SetMode(vfoB, d);
  return !c.refused;
}

// Zero and negative values fail here; snapping into range is left to EnterVfoA and SetVfoB.
bool Frequency(std::string_view v, long long& hz)
{
  return ParseSigned(v, hz) && hz > 0;
}

// Takes the "NN.NN" shape, for example "05.67". Only the length and the dot position are checked.
bool Revision(std::string_view v, std::string& field)
{
  if (v.size() != 5 || v[2] != '.')
    return false;
  field = std::string(v);
  return true;
}

using R = TSimRadio;
using V = std::string_view;
using C = TChange;

// Entries with a null setter (model, band, keyqueue) are read-only. The table order is the order
// StateText writes.
constexpr TStateField kFields[] = {
    {"model", [](const R& r) { return std::string(r.IsK2() ? "K2" : "K3"); }, nullptr},
    {"ps", [](const R& r) { return OnOff(r.powerOn); },
     [](R& r, V v, C& c) {
       // PowerUp runs only on an off-to-on change and before powerOn is set. Setting on while
       // already on resets nothing.
       bool on = r.powerOn;
       if (!Flag(v, on, c, nullptr))
         return false;
       if (on && !r.powerOn)
         r.PowerUp(NowMicros());
       r.powerOn = on;
       return true;
     }},
    {"vfoa", [](const R& r) { return Int(r.vfoA.hz); },
     [](R& r, V v, C& c) {
       long long hz = 0;
       // The comma expression stores the TChange and yields true. Text that isn't a positive
       // number fails before EnterVfoA runs.
       return Frequency(v, hz) && (c = r.EnterVfoA(hz), true);
     }},
    {"vfob", [](const R& r) { return Int(r.vfoB.hz); },
     [](R& r, V v, C& c) {
       long long hz = 0;
       return Frequency(v, hz) && (c = r.SetVfoB(hz), true);
     }},
    {"band", [](const R& r) { return Int(kBandSegments[r.band].metres); }, nullptr},
    {"mode", [](const R& r) { return ModeName(r.vfoA.mode); }, [](R& r, V v, C& c) { return Mode(r, v, c, false); }},
    {"modeb", [](const R& r) { return ModeName(r.vfoB.mode); }, [](R& r, V v, C& c) { return Mode(r, v, c, true); }},
    {"datamode", [](const R& r) { return Int(r.dataSubMode); },
     [](R& r, V v, C& c) {
       // A data sub-mode change also counts as an IF event, and "DT;" is pushed on top.
       c.ifEvent = true;
       return Level(v, r.dataSubMode, 0, 3, c, "DT;");
     }},
    {"split", [](const R& r) { return OnOff(r.split); },
     [](R& r, V v, C& c) {
       // The parsed flag goes to SetSplit, whose TChange replaces c.
       bool on = false;
       return Flag(v, on, c, nullptr) && (c = r.SetSplit(on), true);
     }},
    {"rxb", [](const R& r) { return OnOff(r.rxOnB); }, [](R& r, V v, C& c) { return IfFlag(v, r.rxOnB, c, "FR;"); }},
    {"linked", [](const R& r) { return OnOff(r.linked); },
     [](R& r, V v, C& c) { return Flag(v, r.linked, c, nullptr); }},
    {"independent", [](const R& r) { return OnOff(r.bandsIndependent); },
     [](R& r, V v, C& c) { return Flag(v, r.bandsIndependent, c, nullptr); }},
    {"rit", [](const R& r) { return OnOff(r.ritOn); }, [](R& r, V v, C& c) { return IfFlag(v, r.ritOn, c, "RT;"); }},
    {"xit", [](const R& r) { return OnOff(r.xitOn); }, [](R& r, V v, C& c) { return IfFlag(v, r.xitOn, c, "XT;"); }},
    {"offset", [](const R& r) { return Int(r.ritOffset); },
     [](R& r, V v, C& c) {
       long long n = 0;
       // The range is ±RitLimit: ±9990 Hz on a K2 and ±9999 Hz on a K3.
       return ParseSigned(v, n) && n >= -r.RitLimit() && n <= r.RitLimit() && (c = r.SetRitOffset(int(n)), true);
     }},
    {"afgain", [](const R& r) { return Int(r.afGain); },
     [](R& r, V v, C& c) { return Level(v, r.afGain, 0, 255, c, "AG;"); }},
    {"afgainsub", [](const R& r) { return Int(r.afGainSub); },
     [](R& r, V v, C& c) { return Level(v, r.afGainSub, 0, 255, c, "AG$;"); }},
    {"rfgain", [](const R& r) { return Int(r.rfGain); },
     [](R& r, V v, C& c) { return Level(v, r.rfGain, 0, 250, c, "RG;"); }},
    {"rfgainsub", [](const R& r) { return Int(r.rfGainSub); },
     [](R& r, V v, C& c) { return Level(v, r.rfGainSub, 0, 250, c, "RG$;"); }},
    {"micgain", [](const R& r) { return Int(r.micGain); },
     [](R& r, V v, C& c) { return Level(v, r.micGain, 0, 60, c, "MG;"); }},
    {"power", [](const R& r) { return Int(r.power); },
     [](R& r, V v, C& c) { return Level(v, r.power, 0, r.MaxPower(), c, "PC;"); }},
    {"keyspeed", [](const R& r) { return Int(r.keyerSpeed); },
     [](R& r, V v, C& c) { return Level(v, r.keyerSpeed, r.IsK2() ? 9 : 8, 50, c, "KS;"); }},
    {"preamp", [](const R& r) { return Int(r.preamp); },
     [](R& r, V v, C& c) { return Level(v, r.preamp, 0, 2, c, "PA;"); }},
    {"preampsub", [](const R& r) { return Int(r.preampSub); },
     [](R& r, V v, C& c) { return Level(v, r.preampSub, 0, 1, c, "PA$;"); }},
    {"att", [](const R& r) { return Int(r.att); }, [](R& r, V v, C& c) { return Level(v, r.att, 0, 1, c, "RA;"); }},
    {"attsub", [](const R& r) { return Int(r.attSub); },
     [](R& r, V v, C& c) { return Level(v, r.attSub, 0, 1, c, "RA$;"); }},
    {"nb", [](const R& r) { return OnOff(r.nb); }, [](R& r, V v, C& c) { return Flag(v, r.nb, c, "NB;"); }},
    {"nbsub", [](const R& r) { return OnOff(r.nbSub); }, [](R& r, V v, C& c) { return Flag(v, r.nbSub, c, nullptr); }},
    {"nr", [](const R& r) { return OnOff(r.nr); }, [](R& r, V v, C& c) { return Flag(v, r.nr, c, nullptr); }},
    {"notch", [](const R& r) { return OnOff(r.notch); }, [](R& r, V v, C& c) { return Flag(v, r.notch, c, nullptr); }},
    {"manualnotch", [](const R& r) { return OnOff(r.manualNotch); },
     [](R& r, V v, C& c) { return Flag(v, r.manualNotch, c, nullptr); }},
    {"agc", [](const R& r) { return std::string(!r.agcOn    ? "off"
                                                : r.agcFast ? "fast"
                                                            : "slow"); },
     [](R& r, V v, C& c) {
       if (v != "off" && v != "slow" && v != "fast")
         return false;
       // "off" leaves agcFast as it was, and the getter shows "off" while agcOn is false.
       r.agcOn = v != "off";
       if (r.agcOn)
         r.agcFast = v == "fast";
       c.Push("GT;");
       return true;
     }},
    {"ant", [](const R& r) { return Int(r.antenna); },
     [](R& r, V v, C& c) { return Level(v, r.antenna, 1, 2, c, "AN;"); }},
    {"rxant", [](const R& r) { return OnOff(r.rxAnt); }, [](R& r, V v, C& c) { return Flag(v, r.rxAnt, c, nullptr); }},
    {"atu", [](const R& r) { return OnOff(r.atuOn); }, [](R& r, V v, C& c) { return Flag(v, r.atuOn, c, nullptr); }},
    {"vox", [](const R& r) { return OnOff(r.vox); }, [](R& r, V v, C& c) { return Flag(v, r.vox, c, nullptr); }},
    {"qsk", [](const R& r) { return OnOff(r.qsk); }, [](R& r, V v, C& c) { return Flag(v, r.qsk, c, nullptr); }},
    {"test", [](const R& r) { return OnOff(r.testMode); },
     [](R& r, V v, C& c) { return Flag(v, r.testMode, c, nullptr); }},
    {"sub", [](const R& r) { return OnOff(r.subOn); }, [](R& r, V v, C& c) { return Flag(v, r.subOn, c, nullptr); }},
    {"diversity", [](const R& r) { return OnOff(r.diversity); },
     [](R& r, V v, C& c) { return Flag(v, r.diversity, c, nullptr); }},
    {"cwt", [](const R& r) { return OnOff(r.cwt); }, [](R& r, V v, C& c) { return Flag(v, r.cwt, c, nullptr); }},
    {"dualpb", [](const R& r) { return OnOff(r.dualPassband); },
     [](R& r, V v, C& c) { return Flag(v, r.dualPassband, c, nullptr); }},
    {"fine", [](const R& r) { return OnOff(r.fine); }, [](R& r, V v, C& c) { return Flag(v, r.fine, c, nullptr); }},
    {"scan", [](const R& r) { return OnOff(r.scan); }, [](R& r, V v, C& c) { return IfFlag(v, r.scan, c, nullptr); }},
    {"locka", [](const R& r) { return OnOff(r.vfoA.locked); },
     [](R& r, V v, C& c) { return Flag(v, r.vfoA.locked, c, "LK;"); }},
    {"lockb", [](const R& r) { return OnOff(r.vfoB.locked); },
     [](R& r, V v, C& c) { return Flag(v, r.vfoB.locked, c, "LK$;"); }},
    {"ptt", [](const R& r) { return OnOff(r.pttOn); }, [](R& r, V v, C& c) { return Flag(v, r.pttOn, c, "TQ;"); }},
    {"tune", [](const R& r) { return OnOff(r.tuning); }, [](R& r, V v, C& c) { return Flag(v, r.tuning, c, "TQ;"); }},
    {"swr", [](const R& r) { return Int(r.swrTenths / 10) + "." + Int(r.swrTenths % 10); },
     [](R& r, V v, C&) {
       // "1.5" or "15" (tenths) up to 99.9
       long long whole = 0, tenth = 0;
       // Without a dot the number is whole units, so "2" gives 20 tenths and "15" gives 150. With
       // a dot exactly one digit must follow, so "1.5" gives 15 and "1.50" fails. The result must
       // lie in 10..999, that is 1.0 to 99.9. Nothing is pushed.
       const std::size_t dot = v.find('.');
       if (dot == V::npos
               ? !ParseSigned(v, whole)
               : !ParseSigned(v.substr(0, dot), whole) || !ParseSigned(v.substr(dot + 1), tenth) || v.size() - dot != 2)
         return false;
       const long long tenths = dot == V::npos ? whole * 10 : whole * 10 + tenth;
       if (tenths < 10 || tenths > 999)
         return false;
       r.swrTenths = int(tenths);
       return true;
     }},
    {"smeter", [](const R& r) { return Int(r.sMeter); },
     [](R& r, V v, C& c) { return Level(v, r.sMeter, 0, 21, c, "SM;"); }},
    {"smetersub", [](const R& r) { return Int(r.sMeterSub); },
     [](R& r, V v, C& c) { return Level(v, r.sMeterSub, 0, 21, c, "SM$;"); }},
    {"bw", [](const R& r) { return Int(r.bandwidth); },
     [](R& r, V v, C& c) { return Level(v, r.bandwidth, 0, 9999, c, "FW;"); }},
    {"bwsub", [](const R& r) { return Int(r.bandwidthSub); },
     [](R& r, V v, C& c) { return Level(v, r.bandwidthSub, 0, 9999, c, "FW$;"); }},
    {"xfil", [](const R& r) { return Int(r.xfil); },
     [](R& r, V v, C& c) {
       // The crystal filter brings its bandwidth with it.
       return Level(v, r.xfil, 1, 5, c, "FW;") && (r.bandwidth = kFilterWidths[r.xfil - 1], true);
     }},
    {"ai", [](const R& r) { return Int(r.autoInfo); },
     [](R& r, V v, C& c) { return Level(v, r.autoInfo, 0, 3, c, nullptr); }},
    {"k2", [](const R& r) { return Int(r.k2Ext); },
     [](R& r, V v, C& c) { return Level(v, r.k2Ext, 0, 3, c, nullptr); }},
    {"k3", [](const R& r) { return Int(r.k3Ext); },
     [](R& r, V v, C& c) { return Level(v, r.k3Ext, 0, 1, c, nullptr); }},
    {"menu", [](const R& r) { return Int(r.menuId); },
     [](R& r, V v, C&) {
       // The id must be kMenuNone or a known menu entry. Ids past kLastMainMenuId mark the menu as
       // opened from the configuration menus.
       long long id = 0;
       if (!ParseSigned(v, id) || (id != kMenuNone && !FindMenuEntry(int(id))))
         return false;
       r.menuId = int(id);
       r.menuFromConfig = id > kLastMainMenuId;
       return true;
     }},
    {"menuvalue", [](const R& r) { return Int(r.MenuValue()); },
     [](R& r, V v, C& c) { return r.InMenu() && Level(v, r.menuValues[r.menuId], 0, 255, c, nullptr); }},
    {"options", [](const R& r) { return r.options; },
     [](R& r, V v, C&) {
       // Exactly 12 characters, one per option slot. Power is clamped again in case MaxPower()
       // under the new options is below the current setting.
       if (v.size() != 12)
         return false;
       r.options = std::string(v);
       r.power = Clamp(r.power, 0, r.MaxPower());
       return true;
     }},
    {"revm", [](const R& r) { return r.revisions.at('M'); },
     [](R& r, V v, C&) { return Revision(v, r.revisions['M']); }},
    {"revd", [](const R& r) { return r.revisions.at('D'); },
     [](R& r, V v, C&) { return Revision(v, r.revisions['D']); }},
    {"reva", [](const R& r) { return r.revisions.at('A'); },
     [](R& r, V v, C&) { return Revision(v, r.revisions['A']); }},
    {"revr", [](const R& r) { return r.revisions.at('R'); },
     [](R& r, V v, C&) { return Revision(v, r.revisions['R']); }},
    {"revf", [](const R& r) { return r.revisions.at('F'); },
     [](R& r, V v, C&) { return Revision(v, r.revisions['F']); }},
    {"dbtext", [](const R& r) { return r.vfoBOverride; },
     [](R& r, V v, C&) {
       // "-" clears the override.
       r.vfoBOverride = v == "-" ? "" : std::string(v);
       return true;
     }},
    {"keyqueue", [](const R& r) { return Int(r.keyer.Queued()); }, nullptr},
};

}  // namespace

// Matching ignores case and takes either a mode name or a single digit. For example, "cw" becomes
// "CW" and is compared with each name. Unknown text gives 0.
char ModeDigit(std::string_view nameOrDigit)
{
  std::string up(nameOrDigit);
  for (char& ch : up)
    ch = char(std::toupper(static_cast<unsigned char>(ch)));
  for (const TModeName& m : kModeNames)
    if (up == m.name || (up.size() == 1 && up[0] == m.digit))
      return m.digit;
  return 0;
}

// The search is linear and case-sensitive, and an unknown name gives nullptr.
const TStateField* FindStateField(std::string_view name)
{
  for (const TStateField& f : kFields)
    if (f.name == name)
      return &f;
  return nullptr;
}

// Empty values and values with spaces are quoted so the output still splits on spaces. For
// example, an empty VFO B override is written as dbtext="".
std::string StateText(const TSimRadio& r)
{
  std::string out;
  for (const TStateField& f : kFields) {
    std::string value = f.get(r);
    if (value.find(' ') != std::string::npos || value.empty())
      value = "\"" + value + "\"";
    out += (out.empty() ? "" : " ") + std::string(f.name) + "=" + value;
  }
  return out;
}

}  // namespace k3sim
