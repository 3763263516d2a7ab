/*
 * Holds the simulated radio's state and applies operator and CAT actions to it. Each
 * state-changing method returns a TChange that flags ifEvent, bandChange or refused. The TChange
 * also collects the GET commands to push, kept once each in first-pushed order so changes from
 * several actions can be merged. Band switches go through StoreBand and then RecallBand, which
 * keep each band's VFO frequencies, mode and front-end settings in bands.
 */
#include "SimRadio.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace k3sim {

namespace {

// Replies a K3 pushes in AI2 after a band change.
constexpr std::string_view kBandChangePushes[] = {"IF;", "FA;", "FB;", "FR;", "FT;", "PA;",
                                                  "RA;", "AN;", "GT;", "FW;", "NB;"};

// SetMode accepts only these mode digits; the K2 set is a subset of the K3 set.
constexpr std::string_view kK3Modes = "12345679";
constexpr std::string_view kK2Modes = "123679";

}  // namespace

int Clamp(int v, int lo, int hi)
{
  return std::min(std::max(v, lo), hi);
}

void TChange::Push(const std::string& get)
{
  // Keeps one copy of each command, in the order it was first pushed.
  if (std::find(pushes.begin(), pushes.end(), get) == pushes.end())
    pushes.push_back(get);
}

void TChange::Merge(const TChange& other)
{
  ifEvent = ifEvent || other.ifEvent;
  bandChange = bandChange || other.bandChange;
  refused = refused || other.refused;
  for (const std::string& p : other.pushes)
    Push(p);
}

TSimRadio::TSimRadio(TModel m) : model(m)
{
  if (IsK2()) {
    // A K2 starts with an options string holding no option letters, so HasOption('P') is false.
    options = "------------";
    power = 5;
    keyer.SetCapacity(24);
  }
  for (int i = 0; i < kBandCount; ++i) {
    bands[i].hzA = bands[i].hzB = kBandSegments[i].homeHz;
    bands[i].mode = kBandSegments[i].homeMode;
  }
  // Both VFOs start at the starting band's home frequency and mode.
  vfoA.hz = vfoB.hz = kBandSegments[band].homeHz;
  vfoA.mode = vfoB.mode = kBandSegments[band].homeMode;
}

bool TSimRadio::HasOption(char letter) const
{
  return options.find(letter) != std::string::npos;
}

int TSimRadio::MaxPower() const
{
  if (IsK2())
    return HasOption('P') ? 150 : 15;
  return HasOption('P') ? 110 : 12;
}

bool TSimRadio::Transmitting(TMicros now) const
{
  return pttOn || tuning || keyer.Busy(now);
}

void TSimRadio::StoreBand()
{
  TBandMemory& m = bands[band];
  m.hzA = vfoA.hz;
  m.hzB = vfoB.hz;
  m.mode = vfoA.mode;
  m.preamp = preamp;
  m.att = att;
  m.antenna = antenna;
  m.visited = true;
}

void TSimRadio::RecallBand(int index)
{
  band = index;
  const TBandMemory& m = bands[index];
  vfoA.mode = m.mode;
  // vfoA.hz is left to the caller; vfoB follows the band memory unless bandsIndependent is set.
  if (!bandsIndependent)
    vfoB.hz = m.hzB;
  // Front-end settings are restored only for bands stored at least once.
  if (m.visited) {
    preamp = m.preamp;
    att = m.att;
    antenna = m.antenna;
  }
}

long long TSimRadio::EnteredHz(long long hz) const
{
  if (IsK2())
    hz %= 1000000000LL;
  hz = SnapToRange(hz, IsK2());
  // A K3 with FINE keeps 1 Hz steps; otherwise 14060007 becomes 14060000.
  if (IsK2() || !fine)
    hz -= hz % 10;
  return hz;
}

TChange TSimRadio::EnterVfoA(long long hz)
{
  TChange change;
  hz = EnteredHz(hz);
  const int newBand = BandIndexOf(hz);
  // A frequency in no band (BandIndexOf < 0) or in the current band only moves VFO A.
  if (newBand >= 0 && newBand != band) {
    StoreBand();
    RecallBand(newBand);
    vfoA.hz = hz;
    change.bandChange = true;
    for (std::string_view p : kBandChangePushes)
      change.Push(std::string(p));
    change.Push("MD;");
  } else {
    vfoA.hz = hz;
    if (linked && !split)
      vfoB.hz = hz;
    change.Push("FA;");
  }
  change.ifEvent = true;
  return change;
}

TChange TSimRadio::SetVfoB(long long hz)
{
  TChange change;
  vfoB.hz = EnteredHz(hz);
  change.Push("FB;");
  change.ifEvent = rxOnB;
  return change;
}

TChange TSimRadio::TurnVfo(bool vfoBKnob, long long deltaHz)
{
  TChange change;
  TVfo& v = vfoBKnob ? vfoB : vfoA;
  if (v.locked) {
    change.refused = true;
    return change;
  }
  const long long before = v.hz;
  v.hz = SnapToRange(v.hz + deltaHz, IsK2());
  if (!vfoBKnob) {
    // The band follows the dial without StoreBand or RecallBand, so band memories are not updated
    // while tuning.
    const int b = BandIndexOf(v.hz);
    if (b >= 0)
      band = b;
    // Linked VFO B moves by the snapped distance VFO A actually moved, not by deltaHz.
    if (linked && !split && !vfoB.locked)
      vfoB.hz = SnapToRange(vfoB.hz + (v.hz - before), IsK2());
  }
  change.Push(vfoBKnob ? "FB;" : "FA;");
  change.ifEvent = vfoBKnob == rxOnB;
  return change;
}

TChange TSimRadio::StepBandBy(int direction)
{
  // Storing first means that if StepBand returns the current band, bands[next].hzA already holds
  // the live frequency.
  StoreBand();
  const int next = StepBand(band, direction, IsK2());
  const long long hz = bands[next].hzA;
  RecallBand(next);
  vfoA.hz = hz;
  TChange change;
  change.bandChange = true;
  change.ifEvent = true;
  for (std::string_view p : kBandChangePushes)
    change.Push(std::string(p));
  change.Push("MD;");
  return change;
}

TChange TSimRadio::SetMode(bool vfoBMode, char digit)
{
  TChange change;
  const std::string_view allowed = IsK2() ? kK2Modes : kK3Modes;
  if (allowed.find(digit) == std::string_view::npos) {
    change.refused = true;
    return change;
  }
  // With diversity on, either mode command sets both VFOs.
  if (vfoBMode || diversity)
    vfoB.mode = digit;
  if (!vfoBMode || diversity)
    vfoA.mode = digit;
  change.Push(vfoBMode ? "MD$;" : "MD;");
  change.ifEvent = !vfoBMode;
  return change;
}

TChange TSimRadio::SetSplit(bool on)
{
  split = on;
  TChange change;
  change.ifEvent = true;
  change.Push("FT;");
  return change;
}

TChange TSimRadio::SwapVfos()
{
  TChange change;
  change.ifEvent = true;
  if (IsK2()) {
    // On a K2 this only toggles rxOnB; the VFOs keep their frequencies and modes.
    rxOnB = !rxOnB;
    change.Push("FR;");
    return change;
  }
  std::swap(vfoA, vfoB);
  const int b = BandIndexOf(vfoA.hz);
  if (b >= 0)
    band = b;
  change.Push("FA;");
  change.Push("FB;");
  change.Push("MD;");
  return change;
}

TChange TSimRadio::CopyAToB()
{
  vfoB.hz = vfoA.hz;
  vfoB.mode = vfoA.mode;
  TChange change;
  change.Push("FB;");
  return change;
}

TChange TSimRadio::SetRitOffset(int hz)
{
  // Clamped to plus or minus RitLimit(); a K2 then drops the remainder toward zero, so 1234
  // becomes 1230 and -15 becomes -10.
  ritOffset = Clamp(hz, -RitLimit(), RitLimit());
  if (IsK2())
    ritOffset -= ritOffset % 10;
  TChange change;
  change.ifEvent = true;
  change.Push("IF;");
  return change;
}

void TSimRadio::PowerUp(TMicros now)
{
  powerOn = true;
  // Power-up zeroes the auto-info and extension levels and stops every kind of transmission,
  // queued CW included.
  autoInfo = 0;
  k2Ext = 0;
  k3Ext = 0;
  pttOn = false;
  tuning = false;
  playingMessage = false;
  keyer.Clear(now);
}

int TSimRadio::MenuValue() const
{
  const auto it = menuValues.find(menuId);
  // A menu entry never set reads as 0.
  return it == menuValues.end() ? 0 : it->second;
}

TChange TSimRadio::MenuValueStep(int direction)
{
  // Values stay within 0..255; the empty TChange means nothing is pushed.
  menuValues[menuId] = Clamp(MenuValue() + direction, 0, 255);
  return {};
}

}  // namespace k3sim
