/*
 * Turns a front-panel switch code into changes to the simulated radio. PressK3Switch and
 * PressK2Switch find the code in the tables from Switches.h, taking the tap or hold action on the
 * K3, and hand the action to Apply. Apply edits TSimRadio fields directly or calls its methods,
 * and returns a TChange whose Push calls name the CAT commands tied to what moved. The K2 carries
 * one flag between presses, k2MessageArmed: MSG sets it, and the next known key clears it.
 */
#include "Switches.h"

#include <string_view>

namespace k3sim {

namespace {

// Mode order for MODE up and down, by MD digit; the K2 cycle has only four modes.
constexpr std::string_view kK3ModeCycle = "123654";
constexpr std::string_view kK2ModeCycle = "1236";

TChange CycleMode(TSimRadio& r, int direction)
{
  const std::string_view cycle = r.IsK2() ? kK2ModeCycle : kK3ModeCycle;
  // Reverse modes step from their base mode, e.g. CW-REV '7' counts as '3', so MODE up on the K3
  // gives at=2, next=3, DATA '6'.
  char base = r.vfoA.mode == '7' ? '3' : r.vfoA.mode == '9' ? '6' : r.vfoA.mode;
  const std::size_t at = cycle.find(base);
  const int n = int(cycle.size());
  // A mode outside the cycle (AM or FM on a K2) jumps to LSB. Adding n keeps a down step from
  // index 0 positive: (0-1+6)%6=5, FM on the K3.
  const int next = at == std::string_view::npos ? 0 : (int(at) + direction + n) % n;
  return r.SetMode(false, cycle[next]);
}

// ALT: the opposite sideband, or the reverse of CW and DATA; AM and FM have none.
TChange AltMode(TSimRadio& r)
{
  // Pairs by position: LSB and USB swap, CW and CW-REV swap, DATA and DATA-REV swap; AM and FM
  // find no entry and return an empty change.
  constexpr std::string_view from = "123769";
  constexpr std::string_view to = "217396";
  const std::size_t at = from.find(r.vfoA.mode);
  if (at == std::string_view::npos)
    return {};
  return r.SetMode(false, to[at]);
}

// Flips the flag; a null push leaves the change empty.
TChange Toggle(bool& flag, const char* push)
{
  flag = !flag;
  TChange change;
  if (push)
    change.Push(push);
  return change;
}

TChange Apply(TSimRadio& r, TSwitchAction action, int message, TMicros now)
{
  TChange change;
  switch (action) {
  case TSwitchAction::None: break;
  case TSwitchAction::BandDown: return r.StepBandBy(-1);
  case TSwitchAction::BandUp: return r.StepBandBy(+1);
  case TSwitchAction::Vox: return Toggle(r.vox, nullptr);
  case TSwitchAction::Qsk: return Toggle(r.qsk, nullptr);
  case TSwitchAction::SwapVfos: return r.SwapVfos();
  case TSwitchAction::Bset: return Toggle(r.bset, nullptr);
  case TSwitchAction::CopyAToB: return r.CopyAToB();
  case TSwitchAction::Split: return r.SetSplit(!r.split);
  // Either switch leaves an open menu. Otherwise MENU opens at id 0, and CONFIG opens just past
  // the last main-menu id, remembering which one opened it.
  case TSwitchAction::Menu:
  case TSwitchAction::Config: {
    const bool config = action == TSwitchAction::Config;
    if (r.InMenu()) {
      r.menuId = kMenuNone;
    } else {
      r.menuFromConfig = config;
      r.menuId = config ? kLastMainMenuId + 1 : 0;
    }
    break;
  }
  case TSwitchAction::Xmit: return Toggle(r.pttOn, "TQ;");
  case TSwitchAction::Tune: return Toggle(r.tuning, "TQ;");
  case TSwitchAction::ModeDown: return CycleMode(r, -1);
  case TSwitchAction::ModeUp: return CycleMode(r, +1);
  case TSwitchAction::Alt: return AltMode(r);
  case TSwitchAction::TestMode: return Toggle(r.testMode, nullptr);
  case TSwitchAction::AtuTune:
    // A tune cycle leaves the ATU in line with a good match.
    if (r.HasOption('A')) {
      // Only a radio with option 'A' reacts; swrTenths 10 is an SWR of 1.0.
      r.atuOn = true;
      r.swrTenths = 10;
    }
    break;
  case TSwitchAction::Atu:
    if (r.HasOption('A'))
      r.atuOn = !r.atuOn;
    break;
  case TSwitchAction::PlayMessage: {
    // message is 1-based (1..4 from the K3 table, 1..8 from the K2 path), so a caller must never
    // pass 0 here. An empty memory plays nothing.
    const std::string& text = r.messages[message - 1];
    if (!text.empty()) {
      r.keyer.Add(text, now);
      r.playingMessage = true;
    }
    break;
  }
  case TSwitchAction::Preamp:
    r.preamp = r.preamp ? 0 : 1;
    change.Push("PA;");
    break;
  case TSwitchAction::Att:
    r.att = r.att ? 0 : 1;
    change.Push("RA;");
    break;
  case TSwitchAction::RxAnt: return Toggle(r.rxAnt, nullptr);
  case TSwitchAction::Antenna:
    r.antenna = r.antenna == 1 ? 2 : 1;
    change.Push("AN;");
    break;
  case TSwitchAction::AgcSpeed: return Toggle(r.agcFast, "GT;");
  case TSwitchAction::AgcOnOff: return Toggle(r.agcOn, "GT;");
  case TSwitchAction::Xfil:
    // Steps 1..5 and wraps: 5%5+1=1. The width is in 10 Hz units, so position 5 gives 600, that is
    // 6 kHz.
    r.xfil = r.xfil % 5 + 1;
    r.bandwidth = kFilterWidths[r.xfil - 1];
    change.Push("FW;");
    break;
  case TSwitchAction::DualPassband: return Toggle(r.dualPassband, nullptr);
  case TSwitchAction::Notch: return Toggle(r.notch, nullptr);
  case TSwitchAction::ManualNotch: return Toggle(r.manualNotch, nullptr);
  case TSwitchAction::NoiseBlanker: return Toggle(r.nb, "NB;");
  case TSwitchAction::NoiseReduction: return Toggle(r.nr, nullptr);
  case TSwitchAction::MessageBank: return Toggle(r.msgBank2, nullptr);
  case TSwitchAction::Cwt: return Toggle(r.cwt, nullptr);
  case TSwitchAction::TextDecode: return Toggle(r.textDecode, nullptr);
  case TSwitchAction::Scan: return Toggle(r.scan, nullptr);
  case TSwitchAction::Afx: return Toggle(r.afx, nullptr);
  case TSwitchAction::DataMode:
    // Sub-mode wraps 0..3; like RIT and XIT it also sets ifEvent.
    r.dataSubMode = (r.dataSubMode + 1) % 4;
    change.ifEvent = true;
    change.Push("DT;");
    break;
  case TSwitchAction::Rit:
    change = Toggle(r.ritOn, "RT;");
    change.ifEvent = true;
    break;
  case TSwitchAction::Xit:
    change = Toggle(r.xitOn, "XT;");
    change.ifEvent = true;
    break;
  case TSwitchAction::Sub: return Toggle(r.subOn, nullptr);
  case TSwitchAction::Diversity: return Toggle(r.diversity, nullptr);
  case TSwitchAction::Fine: return Toggle(r.fine, nullptr);
  case TSwitchAction::Coarse: return Toggle(r.coarse, nullptr);
  case TSwitchAction::LockA: return Toggle(r.vfoA.locked, "LK;");
  case TSwitchAction::ClearOffset: return r.SetRitOffset(0);
  case TSwitchAction::PreampAttCycle:
    // K2 PRE/ATT steps off, preamp, attenuator.
    if (!r.preamp && !r.att) {
      r.preamp = 1;
    } else if (r.preamp) {
      r.preamp = 0;
      r.att = 1;
    } else {
      r.att = 0;
    }
    // Both are pushed because a single step can change either setting.
    change.Push("PA;");
    change.Push("RA;");
    break;
  case TSwitchAction::MessageArm: r.k2MessageArmed = true; break;
  }
  return change;
}

}  // namespace

// The first row with the code wins. An unknown code leaves the radio untouched, returns an empty
// change and sets known false.
TChange PressK3Switch(TSimRadio& radio, int code, bool hold, TMicros now, bool& known)
{
  for (const TK3Switch& s : kK3Switches) {
    if (s.code != code)
      continue;
    known = true;
    return Apply(radio, hold ? s.hold : s.tap, s.message, now);
  }
  known = false;
  return {};
}

TChange PressK2Switch(TSimRadio& radio, int code, TMicros now, bool& known)
{
  constexpr int kFirstMessageKey = 8;
  constexpr int kLastMessageKey = 15;
  // While armed, keys 8..15 play memories 1..8 (code 8 gives 1, code 15 gives 8), taking priority
  // over their table rows.
  if (radio.k2MessageArmed && code >= kFirstMessageKey && code <= kLastMessageKey) {
    radio.k2MessageArmed = false;
    known = true;
    return Apply(radio, TSwitchAction::PlayMessage, code - kFirstMessageKey + 1, now);
  }
  for (const TK2Switch& s : kK2Switches) {
    if (s.code != code)
      continue;
    known = true;
    // Any other known key disarms before it acts, so MSG itself re-arms through Apply. An unknown
    // code leaves the arm set.
    radio.k2MessageArmed = false;
    return Apply(radio, s.action, 0, now);
  }
  known = false;
  return {};
}

}  // namespace k3sim
