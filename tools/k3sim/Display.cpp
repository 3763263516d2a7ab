/*
 * Builds the text of the simulated radio's main and VFO B displays from a TSimRadio and encodes it
 * for a DS reply. The text functions try their sources in a fixed priority and fall back to the
 * frequency. DisplayCells then turns that text into exactly eight cell bytes, moving each decimal
 * point into the high bit of the following cell and swapping in the radio's substitute codes. The
 * icon and flash bytes pack radio settings into single bits, each with the top bit set.
 */
#include "Display.h"

#include "CatText.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace k3sim {

namespace {

// Width of the DS character field; DisplayCells pads or cuts every text to exactly this many
// cells.
constexpr int kCells = 8;

struct TCellSubstitute {
  char shown;
  char sent;
};

// The display shows the left character when the radio sends the right one.
constexpr TCellSubstitute kCellSubstitutes[] = {
    {' ', '@'}, {'-', '>'}, {'H', 'K'}, {'N', 'M'}, {'O', 'Q'}, {'U', 'V'}, {'I', 'W'}, {'L', '<'},
};

// Uppercases first so lowercase text maps to the same cells; characters without a substitute are
// sent unchanged.
char CellByte(char c)
{
  c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const TCellSubstitute& s : kCellSubstitutes)
    if (s.shown == c)
      return s.sent;
  return c;
}

// VFO B alternate displays (DBnn); entries from 08 on need TECH MD.
std::string AlternateText(const TSimRadio& r)
{
  char buf[32];
  // The clock entries use the host's current UTC time, so their text changes from call to call.
  const std::time_t t = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&t, &utc);
  switch (r.vfoBDisplay) {
  case 1: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec); return buf;
  case 2: std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", utc.tm_mon + 1, utc.tm_mday, utc.tm_year % 100); return buf;
  case 3: std::snprintf(buf, sizeof buf, "%+d", r.ritOffset); return buf;
  case 4: return "13.8 V";
  case 5: return r.pttOn || r.tuning ? "14.2 A" : "1.1 A";
  case 6: return "PA 28C";
  case 7: return "FP 31C";
  case 8: return "PLL1 5.1";
  case 9: return "PLL2 5.0";
  case 10: return "AFV 245";
  default: return "DBV -12";
  }
}

}  // namespace

std::string FrequencyText(long long hz, bool fine)
{
  const long long mhz = hz / 1000000;
  const long long khz = hz / 1000 % 1000;
  // Without FINE the last group is tens of hertz: 14060000 gives mhz 14, khz 60 and rest 0/10 = 0,
  // so "14.060.00".
  const std::string rest = fine ? Digits(hz % 1000, 3) : Digits(hz % 1000 / 10, 2);
  return std::to_string(mhz) + "." + Digits(khz, 3) + "." + rest;
}

std::string MainDisplayText(const TSimRadio& r)
{
  // The SWR reading wins over a menu and the frequency while tuning; swrTenths 15 shows "1.5-1".
  if (r.tuning) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d.%d-1", r.swrTenths / 10, r.swrTenths % 10);
    return buf;
  }
  if (r.InMenu())
    return std::to_string(r.MenuValue());
  return FrequencyText(r.RxVfo().hz, r.fine);
}

std::string VfoBDisplayText(const TSimRadio& r)
{
  // Sources are tried in a fixed order, so an override hides even a menu name.
  if (!r.vfoBOverride.empty())
    return r.vfoBOverride;
  if (r.InMenu()) {
    const TMenuEntry* e = FindMenuEntry(r.menuId);
    return std::string(r.menuFromConfig ? "CONFIG:" : "MAIN:") + std::string(e ? e->name : "");
  }
  if (!r.scrollText.empty())
    return r.scrollText;
  if (r.vfoBDisplay > 0)
    return AlternateText(r);
  return FrequencyText(r.vfoB.hz, r.fine);
}

std::string DisplayCells(const std::string& text)
{
  std::string cells;
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      point = true;
      continue;
    }
    // "14.060.00" gives seven cells with the point bit on the third and sixth; a '.' at the very
    // end has no cell to light and is lost.
    cells += char(CellByte(c) | (point ? 0x80 : 0));
    point = false;
  }
  // Overlong text keeps its rightmost eight cells; short text is then padded on the left with the
  // blank substitute.
  if (cells.size() > kCells)
    cells.erase(0, cells.size() - kCells);
  return std::string(kCells - cells.size(), CellByte(' ')) + cells;
}

unsigned char DisplayIconByte(const TSimRadio& r)
{
  // Bit 0x80 is always set; each lower bit mirrors one radio setting.
  return static_cast<unsigned char>(0x80 | (r.nb ? 0x40 : 0) | (r.antenna == 2 ? 0x20 : 0) | (r.preamp ? 0x10 : 0) |
                                    (r.att ? 0x08 : 0) | (r.IsK2() && r.rxOnB ? 0x04 : 0) | (r.ritOn ? 0x02 : 0) |
                                    (r.xitOn ? 0x01 : 0));
}

unsigned char DisplayFlashByte(const TSimRadio& r)
{
  if (r.IsK2())
    return static_cast<unsigned char>(0x80 | (r.split ? 0x04 : 0));
  // A K3 whose k3Ext is 0 reports no flash bits at all.
  if (r.k3Ext == 0)
    return 0x80;
  return static_cast<unsigned char>(0x80 | (r.subOn ? 0x40 : 0) | (r.rxAnt ? 0x20 : 0) | (r.atuOn ? 0x10 : 0) |
                                    (r.cwt ? 0x08 : 0) | (r.nr ? 0x04 : 0) | (r.notch ? 0x02 : 0) |
                                    (r.manualNotch ? 0x01 : 0));
}

}  // namespace k3sim
