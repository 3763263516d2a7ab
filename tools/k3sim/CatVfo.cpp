/*
 * Handles the frequency, step, split, RIT/XIT and lock CAT commands for VFOs A and B. Most changes
 * go through TSimRadio methods such as EnterVfoA, SetVfoB, TurnVfo, SetSplit and SetRitOffset,
 * whose TChange is merged into c.change. The simple on/off flags are written directly and raise
 * ifEvent. The K2 and K3 differ in step limits, FR behaviour and locking.
 */
#include "CatHandlers.h"
#include "CatText.h"

namespace k3sim {

namespace {

// UP/DN step sizes by the digit after the command.
constexpr int kStepHz[] = {1, 10, 20, 50, 1000, 2000, 3000, 5000, 100, 200};

void Frequency(TCatCall& c, bool vfoB)
{
  TSimRadio& r = c.radio;
  if (c.IsGet()) {
    c.Reply(std::string(vfoB ? "FB" : "FA") + Digits((vfoB ? r.vfoB : r.vfoA).hz, 11) + ";");
    return;
  }
  long long hz = 0;
  if (!ParseDigits(c.params, 11, hz))
    return c.Refuse();
  // VFO A is set through EnterVfoA and VFO B through SetVfoB; both results join c.change.
  c.change.Merge(vfoB ? r.SetVfoB(hz) : r.EnterVfoA(hz));
}

// UP and DN: a VFO step, or the menu value when no step is given in a menu.
void Step(TCatCall& c, bool vfoB, int direction)
{
  TSimRadio& r = c.radio;
  // Only UP or DN without a digit, on VFO A, steps the menu value; the B variants always tune VFO
  // B.
  if (c.params.empty() && r.InMenu() && !vfoB) {
    c.change.Merge(r.MenuValueStep(direction));
    return;
  }
  // With no digit, index 1 (10 Hz) is used.
  int hz = kStepHz[1];
  if (!c.params.empty()) {
    long long n = 0;
    // A K2 accepts step digits 1..4 only; a K3 accepts any digit 0..9, so a digit 5 moves 2000 Hz.
    if (!ParseDigits(c.params, 1, n) || (r.IsK2() && (n < 1 || n > 4)))
      return c.Refuse();
    hz = kStepHz[n];
  }
  c.change.Merge(r.TurnVfo(vfoB, direction * hz));
}

void OnOff(TCatCall& c, std::string_view mnemonic, bool& field)
{
  if (c.IsGet()) {
    c.Reply(std::string(mnemonic) + (field ? "1;" : "0;"));
    return;
  }
  if (c.params != "0" && c.params != "1")
    return c.Refuse();
  field = c.params == "1";
  c.change.ifEvent = true;
}

void OffsetStep(TCatCall& c, int direction)
{
  if (!c.IsGet())
    return c.Refuse();
  const TSimRadio& r = c.radio;
  // The RIT step is always 10 Hz on a K2. On a K3 it is 1 Hz when fine, else 50 Hz when coarse,
  // else 10 Hz.
  const int step = r.IsK2() ? 10 : r.fine ? 1 : r.coarse ? 50 : 10;
  c.change.Merge(c.radio.SetRitOffset(r.ritOffset + direction * step));
}

void LockOf(TCatCall& c, std::string_view mnemonic, TVfo& vfo)
{
  if (c.IsGet()) {
    c.Reply(std::string(mnemonic) + (vfo.locked ? "1;" : "0;"));
    return;
  }
  if (c.params != "0" && c.params != "1")
    return c.Refuse();
  vfo.locked = c.params == "1";
  // The K2 has one lock for the whole radio.
  if (c.radio.IsK2())
    c.radio.vfoB.locked = vfo.locked;
}

}  // namespace

void CatVfoA(TCatCall& c)
{
  Frequency(c, false);
}
void CatVfoB(TCatCall& c)
{
  Frequency(c, true);
}

void CatReceiveVfo(TCatCall& c)
{
  TSimRadio& r = c.radio;
  if (c.IsGet()) {
    c.Reply(r.rxOnB ? "FR1;" : "FR0;");
    return;
  }
  if (c.params != "0" && c.params != "1")
    return c.Refuse();
  // On a K2, FR picks the receive VFO directly.
  if (r.IsK2()) {
    r.rxOnB = c.params == "1";
    c.change.ifEvent = true;
    return;
  }
  // The K3 always receives on VFO A: any FR cancels split.
  c.change.Merge(r.SetSplit(false));
}

void CatTransmitVfo(TCatCall& c)
{
  TSimRadio& r = c.radio;
  if (c.IsGet()) {
    c.Reply(r.split ? "FT1;" : "FT0;");
    return;
  }
  if (c.params != "0" && c.params != "1")
    return c.Refuse();
  c.change.Merge(r.SetSplit(c.params == "1"));
}

void CatUp(TCatCall& c)
{
  Step(c, false, +1);
}
void CatDown(TCatCall& c)
{
  Step(c, false, -1);
}
void CatUpB(TCatCall& c)
{
  Step(c, true, +1);
}
void CatDownB(TCatCall& c)
{
  Step(c, true, -1);
}
void CatRitOn(TCatCall& c)
{
  OnOff(c, "RT", c.radio.ritOn);
}
void CatXitOn(TCatCall& c)
{
  OnOff(c, "XT", c.radio.xitOn);
}

void CatRitClear(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  c.change.Merge(c.radio.SetRitOffset(0));
}

void CatRitUp(TCatCall& c)
{
  OffsetStep(c, +1);
}
void CatRitDown(TCatCall& c)
{
  OffsetStep(c, -1);
}

void CatRitOffset(TCatCall& c)
{
  TSimRadio& r = c.radio;
  if (c.IsGet()) {
    // The sign is written separately because Digits drops it: -50 reads RO-0050.
    c.Reply(std::string("RO") + (r.ritOffset < 0 ? "-" : "+") + Digits(r.ritOffset, 4) + ";");
    return;
  }
  long long v = 0;
  const char sign = c.params[0];
  // A space counts as plus; "-0050" sets -50.
  if (c.params.size() != 5 || (sign != '+' && sign != '-' && sign != ' ') || !ParseDigits(c.params.substr(1), 4, v))
    return c.Refuse();
  c.change.Merge(r.SetRitOffset(sign == '-' ? -int(v) : int(v)));
}

void CatLock(TCatCall& c)
{
  LockOf(c, "LK", c.radio.vfoA);
}
void CatLockSub(TCatCall& c)
{
  LockOf(c, "LK$", c.radio.vfoB);
}

}  // namespace k3sim
