/*
 * Answers the status and display queries. Each handler refuses a SET where only a GET makes sense,
 * reads TSimRadio, and replies with a fixed-layout string built from Digits and single flag
 * characters. Meter serves both SM and SM$ and rescales bars to the basic format. Bits packs icon
 * flags into bytes whose top bit is always set. CatVfoBDisplay is the only handler here that
 * writes radio state, either vfoBDisplay or scrollText.
 */
#include "CatHandlers.h"
#include "CatText.h"
#include "Display.h"

namespace k3sim {

namespace {

// Main S-meter bars (0..21) on the scale K30 uses (0..15).
int BasicScale(int bars)
{
  // Integer division rounds down: 21 bars give 15, and 10 bars give 150/21 = 7.
  return bars * 15 / 21;
}

void Meter(TCatCall& c, std::string_view mnemonic, int bars)
{
  if (!c.IsGet())
    return c.Refuse();
  // A transmitting radio reports 0, whatever bars holds.
  int value = c.radio.Transmitting(c.now) ? 0 : bars;
  if (c.radio.k3Ext == 0 || c.radio.IsK2())
    value = BasicScale(value);
  c.Reply(std::string(mnemonic) + Digits(value, 4) + ";");
}

unsigned char Bits(std::initializer_list<std::pair<bool, unsigned char>> bits)
{
  // The result starts at 0x80, so every returned byte has its top bit set; {{true, 0x40}, {false,
  // 0x20}} gives 0xC0.
  unsigned char b = 0x80;
  for (const auto& [on, mask] : bits)
    if (on)
      b |= mask;
  return b;
}

}  // namespace

void CatInfo(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  const TSimRadio& r = c.radio;
  const int offsetLimit = r.RitLimit();
  // The offset is held within RitLimit before formatting, so a stored value past the limit never
  // reaches the four-digit field.
  const int offset = Clamp(r.ritOffset, -offsetLimit, offsetLimit);
  const char mode = r.RxVfo().mode;
  // This is the same mapping as ReportedMode in CatLevels.cpp: with k2Ext 1 or 3, modes 6 and 9
  // read as 1 and 2. Keep the two in step.
  const char reported = (r.k2Ext == 1 || r.k2Ext == 3) && mode == '6'   ? '1'
                        : (r.k2Ext == 1 || r.k2Ext == 3) && mode == '9' ? '2'
                                                                        : mode;
  // Fields sit at fixed positions: an 11-digit frequency, five spaces, a signed four-digit offset,
  // RIT, XIT, then status digits ending in "1 ;".
  std::string s = "IF" + Digits(r.RxVfo().hz, 11) + "     ";
  s += offset < 0 ? '-' : '+';
  s += Digits(offset, 4);
  s += r.ritOn ? '1' : '0';
  s += r.xitOn ? '1' : '0';
  s += " 00";
  s += r.Transmitting(c.now) ? '1' : '0';
  s += reported;
  s += r.IsK2() && r.rxOnB ? '1' : '0';
  s += r.scan ? '1' : '0';
  s += r.split ? '1' : '0';
  s += r.k2Ext >= 2 && r.bandChangeIf ? '1' : '0';
  s += !r.IsK2() && r.k3Ext ? char('0' + r.dataSubMode) : '0';
  s += "1 ;";
  c.Reply(s);
}

void CatDisplay(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  const TSimRadio& r = c.radio;
  std::string s = "DS" + DisplayCells(MainDisplayText(r));
  s += char(DisplayIconByte(r));
  s += char(DisplayFlashByte(r));
  c.Reply(s + ";");
}

void CatVfoBDisplay(TCatCall& c)
{
  TSimRadio& r = c.radio;
  if (c.IsGet()) {
    c.Reply("DB" + VfoBDisplayText(r) + ";");
    return;
  }
  long long n = 0;
  if (ParseDigits(c.params, 2, n)) {
    const bool tech = r.menuValues[72] != 0;  // TECH MD
    // Two digits pick display 0..11, and 8..11 also need menuValues[72] to be nonzero. A
    // one-character parameter never parses as two digits, so it falls through to the scroll text
    // below.
    if (n > 11 || (n >= 8 && !tech))
      return c.Refuse();
    r.vfoBDisplay = int(n);
    r.scrollText.clear();
    return;
  }
  if (c.params.size() != 1)
    return c.Refuse();
  constexpr std::size_t kWidth = 8;
  r.scrollText += c.params;
  // Only the last eight characters are kept: "ABCDEFGH" plus "I" leaves "BCDEFGHI".
  if (r.scrollText.size() > kWidth)
    r.scrollText.erase(0, r.scrollText.size() - kWidth);
}

void CatIcons(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  const TSimRadio& r = c.radio;
  const char mode = r.vfoA.mode;
  // Modes 6 and 9 with sub-mode 2 or above count as CW-like, which moves the VOX flag from the
  // fourth byte (0x40) to the third (0x10).
  const bool dataText = (mode == '6' || mode == '9') && r.dataSubMode >= 2;
  const bool cwLike = mode == '3' || mode == '7' || dataText;
  std::string s = "IC";
  s += char(
      Bits({{r.bset, 0x40}, {r.testMode, 0x20}, {r.msgBank2, 0x08}, {r.playingMessage && r.keyer.Busy(c.now), 0x04}}));
  s +=
      char(Bits({{r.linked, 0x40}, {r.bandsIndependent, 0x20}, {r.diversity, 0x10}, {r.nbSub, 0x02}, {r.subOn, 0x01}}));
  s += char(Bits({{r.qsk, 0x40}, {r.dualPassband, 0x20}, {r.vox && cwLike, 0x10}, {true, 0x04}, {r.textDecode, 0x01}}));
  s += char(Bits({{r.vox && !cwLike, 0x40}}));
  s += char(0x80);
  c.Reply(s + ";");
}

void CatIdentity(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  c.Reply("ID017;");
}

void CatOptions(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  c.Reply("OM " + c.radio.options + ";");
}

void CatRevision(TCatCall& c)
{
  const TSimRadio& r = c.radio;
  if (c.params.size() != 1)
    return c.Refuse();
  const auto it = r.revisions.find(c.params[0]);
  if (it == r.revisions.end())
    return c.Refuse();
  // Without option D, revision R always reads 99.99, whatever the table holds.
  const bool absent = c.params[0] == 'R' && !r.HasOption('D');
  c.Reply("RV" + c.params + (absent ? "99.99" : it->second) + ";");
}

void CatSMeter(TCatCall& c)
{
  Meter(c, "SM", c.radio.sMeter);
}
void CatSMeterSub(TCatCall& c)
{
  Meter(c, "SM$", c.radio.subOn ? c.radio.sMeterSub : 0);
}

void CatSMeterHigh(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  const int bars = c.radio.Transmitting(c.now) ? 0 : c.radio.sMeter;
  // About 5 at S1, 40 at S9, 100 at S9+60.
  const int value = bars <= 9 ? bars * 40 / 9 : 40 + (bars - 9) * 5;
  c.Reply("SMH" + Digits(value, 3) + ";");
}

void CatBarGraph(TCatCall& c)
{
  if (!c.IsGet())
    return c.Refuse();
  const TSimRadio& r = c.radio;
  if (r.Transmitting(c.now)) {
    // Power is reported as twelfths of MaxPower: 5 of a 10 maximum gives 06.
    c.Reply("BG" + Digits(r.power * 12 / r.MaxPower(), 2) + "T;");
    return;
  }
  // With cwt set, the receive reading stops at 9.
  c.Reply("BG" + Digits(r.cwt ? Clamp(r.sMeter, 0, 9) : r.sMeter, 2) + "R;");
}

}  // namespace k3sim
