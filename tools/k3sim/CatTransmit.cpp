/*
 * Handles the keying and transmit CAT commands. KY feeds text to the radio's TKeyer, TB drains
 * decoded text, RX and TX switch pttOn, and switch codes go to PressK3Switch or PressK2Switch.
 * Characters the keyer drops are reported through c.notes as key-stop or key-overflow with a
 * count.
 */
#include "CatHandlers.h"
#include "CatText.h"
#include "Switches.h"

namespace k3sim {

namespace {

constexpr std::size_t kMaxKyText = 24;
constexpr char kEndOfTransmission = 0x04;

void NoteDropped(TCatCall& c, const char* what, int count)
{
  if (count > 0)
    c.notes.push_back(std::string(what) + " " + std::to_string(count));
}

void Switch(TCatCall& c, bool hold)
{
  long long code = 0;
  if (!ParseDigits(c.params, 2, code))
    return c.Refuse();
  bool known = false;
  const TChange change = PressK3Switch(c.radio, int(code), hold, c.now, known);
  if (!known)
    return c.Refuse();
  c.change.Merge(change);
}

}  // namespace

void CatKey(TCatCall& c)
{
  TSimRadio& r = c.radio;
  TKeyer& k = r.keyer;
  if (c.IsGet()) {
    if (r.k2Ext >= 2) {
      const bool empty = !k.Busy(c.now);
      // In extended mode, KY2 means the keyer is idle and KY1 means more than three quarters full:
      // with capacity 40, 31 queued gives 124 > 120. Otherwise the reply is KY0. In basic mode,
      // KY1 means full.
      c.Reply(empty ? "KY2;" : k.Queued() * 4 > k.Capacity() * 3 ? "KY1;" : "KY0;");
    } else {
      c.Reply(k.Queued() >= k.Capacity() ? "KY1;" : "KY0;");
    }
    return;
  }
  const char form = c.params[0];
  const bool wait = form == 'W' && !r.IsK2();
  std::string text = c.params.substr(1);
  // The form character must be a space, or W on a K3; W sets holdUntilSent so the call waits until
  // its text is sent.
  if ((form != ' ' && !wait) || text.size() > kMaxKyText)
    return c.Refuse();
  // "@" stops whatever is being sent; what follows it is new text.
  const std::size_t stop = text.rfind('@');
  if (stop != std::string::npos) {
    NoteDropped(c, "key-stop", k.Clear(c.now));
    r.playingMessage = false;
    text.erase(0, stop + 1);
  }
  std::erase(text, kEndOfTransmission);
  NoteDropped(c, "key-overflow", k.Add(text, c.now));
  c.holdUntilSent = wait;
}

void CatTextBuffer(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  TSimRadio& r = c.radio;
  constexpr std::size_t kMaxRxText = 40;
  const std::string text = r.rxText.substr(0, kMaxRxText);
  // Up to 40 characters are handed out and removed; the rest waits for the next TB.
  r.rxText.erase(0, text.size());
  // The count is one digit, so a longer queue still reads 9.
  const int queued = Clamp(r.keyer.Pending(c.now), 0, 9);
  c.Reply("TB" + Digits(queued, 1) + Digits(long(text.size()), 2) + text + ";");
}

void CatTransmitQuery(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  c.Reply(c.radio.Transmitting(c.now) ? "TQ1;" : "TQ0;");
}

void CatReceive(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  TSimRadio& r = c.radio;
  // Only the bare form is accepted. It ends PTT, tuning and message play, and empties the keyer.
  r.pttOn = false;
  r.tuning = false;
  r.playingMessage = false;
  NoteDropped(c, "key-stop", r.keyer.Clear(c.now));
}

void CatTransmit(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  c.radio.pttOn = true;
}

void CatSwitchTap(TCatCall& c)
{
  Switch(c, false);
}
void CatSwitchHold(TCatCall& c)
{
  Switch(c, true);
}

void CatSwitchOrSwr(TCatCall& c)
{
  TSimRadio& r = c.radio;
  if (!r.IsK2()) {
    // On a K3 "SW;" reads the SWR in tenths.
    if (!c.IsGet())
      return c.Refuse();
    // Tenths as three digits: an SWR of 1.5 is held as 15 and sent as 015.
    c.Reply("SW" + Digits(r.swrTenths, 3) + ";");
    return;
  }
  long long code = 0;
  if (!ParseDigits(c.params, 2, code))
    return c.Refuse();
  bool known = false;
  const TChange change = PressK2Switch(r, int(code), c.now, known);
  if (!known)
    return c.Refuse();
  c.change.Merge(change);
}

}  // namespace k3sim
