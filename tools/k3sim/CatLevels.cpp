/*
 * Handles the CAT commands that read or set one level, choice or mode. Level, Choice and Flag are
 * the shared shapes: a GET replies with the mnemonic plus a fixed-width value, and a SET parses
 * c.params and writes straight into the TSimRadio field passed by reference. Power, AGC and filter
 * width add extra digits when k2Ext is 2 or more. Mode changes go through SetMode so that their
 * side effects land in c.change.
 */
#include "CatHandlers.h"
#include "CatText.h"
#include "Switches.h"

namespace k3sim {

namespace {

// A value of fixed width; a SET out of the radio's range is held at its limit.
void Level(TCatCall& c, std::string_view mnemonic, int& field, int width, int lo, int hi)
{
  if (c.IsGet()) {
    c.Reply(std::string(mnemonic) + Digits(field, width) + ";");
    return;
  }
  long long v = 0;
  if (!ParseDigits(c.params, width, v))
    return c.Refuse();
  // An out-of-range SET is held at the limit, not refused: "300" for AG stores 255. A wrong width
  // or a non-digit is refused.
  field = Clamp(int(v), lo, hi);
}

// A one-digit setting whose allowed digits are listed.
void Choice(TCatCall& c, std::string_view mnemonic, int& field, std::string_view allowed)
{
  if (c.IsGet()) {
    c.Reply(std::string(mnemonic) + char('0' + field) + ";");
    return;
  }
  if (c.params.size() != 1 || allowed.find(c.params[0]) == std::string_view::npos)
    return c.Refuse();
  // The field holds the digit's value, so the GET branch can add it back to '0'.
  field = c.params[0] - '0';
}

void Flag(TCatCall& c, std::string_view mnemonic, bool& field)
{
  int v = field ? 1 : 0;
  // Choice takes an int, so the bool goes through a copy. On refusal the copy is unchanged, so
  // writing it back leaves the field as it was.
  Choice(c, mnemonic, v, "01");
  field = v != 0;
}

std::string PreampDigits(const TSimRadio& r)
{
  // Digit 2 is accepted for PA only when option L is present.
  return r.HasOption('L') ? "012" : "01";
}

// K21 and K23 report the data modes as sidebands.
char ReportedMode(const TSimRadio& r, char digit)
{
  if (r.k2Ext == 1 || r.k2Ext == 3) {
    if (digit == '6')
      return '1';
    if (digit == '9')
      return '2';
  }
  return digit;
}

void Mode(TCatCall& c, bool vfoB)
{
  const std::string mn = vfoB ? "MD$" : "MD";
  TVfo& v = vfoB ? c.radio.vfoB : c.radio.vfoA;
  if (c.IsGet()) {
    c.Reply(mn + ReportedMode(c.radio, v.mode) + ";");
    return;
  }
  if (c.params.size() != 1)
    return c.Refuse();
  // SetMode can refuse the new mode; its TChange is merged only when it did not.
  const TChange change = c.radio.SetMode(vfoB, c.params[0]);
  if (change.refused)
    return c.Refuse();
  c.change.Merge(change);
}

void Width(TCatCall& c, std::string_view mnemonic, int& field)
{
  Level(c, mnemonic, field, 4, 0, 9999);
}

}  // namespace

void CatAfGain(TCatCall& c)
{
  Level(c, "AG", c.radio.afGain, 3, 0, 255);
}
void CatAfGainSub(TCatCall& c)
{
  Level(c, "AG$", c.radio.afGainSub, 3, 0, 255);
}
void CatRfGain(TCatCall& c)
{
  Level(c, "RG", c.radio.rfGain, 3, 0, 250);
}
void CatRfGainSub(TCatCall& c)
{
  Level(c, "RG$", c.radio.rfGainSub, 3, 0, 250);
}
void CatMicGain(TCatCall& c)
{
  Level(c, "MG", c.radio.micGain, 3, 0, 60);
}

void CatKeyerSpeed(TCatCall& c)
{
  // The lower limit is 9 on a K2 and 8 otherwise.
  Level(c, "KS", c.radio.keyerSpeed, 3, c.radio.IsK2() ? 9 : 8, 50);
}

void CatPower(TCatCall& c)
{
  TSimRadio& r = c.radio;
  const bool extended = r.k2Ext >= 2;
  if (c.IsGet()) {
    std::string reply = "PC" + Digits(r.power, 3);
    if (extended)
      reply += r.MaxPower() > 15 ? '1' : '0';
    c.Reply(reply + ";");
    return;
  }
  // K22 adds a range digit; the power itself is what matters here.
  const std::string value = c.params.size() == 4 && extended ? c.params.substr(0, 3) : c.params;
  long long v = 0;
  if (!ParseDigits(value, 3, v))
    return c.Refuse();
  // The value is clamped to MaxPower, so a request above the radio's maximum stores that maximum.
  r.power = Clamp(int(v), 0, r.MaxPower());
}

void CatPreamp(TCatCall& c)
{
  Choice(c, "PA", c.radio.preamp, PreampDigits(c.radio));
}
void CatPreampSub(TCatCall& c)
{
  Choice(c, "PA$", c.radio.preampSub, "01");
}
void CatAttenuator(TCatCall& c)
{
  Level(c, "RA", c.radio.att, 2, 0, 1);
}
void CatAttenuatorSub(TCatCall& c)
{
  Level(c, "RA$", c.radio.attSub, 2, 0, 1);
}
void CatNoiseBlanker(TCatCall& c)
{
  Flag(c, "NB", c.radio.nb);
}
void CatAntenna(TCatCall& c)
{
  Choice(c, "AN", c.radio.antenna, "12");
}

void CatAgc(TCatCall& c)
{
  TSimRadio& r = c.radio;
  if (c.IsGet()) {
    // Only two speeds exist: 002 is fast and 004 is slow.
    std::string reply = r.agcFast ? "GT002" : "GT004";
    if (r.k2Ext >= 2)
      reply += r.agcOn ? '1' : '0';
    c.Reply(reply + ";");
    return;
  }
  long long speed = 0;
  if ((c.params.size() != 3 && c.params.size() != 4) || !ParseDigits(c.params.substr(0, 3), 3, speed) ||
      (speed != 2 && speed != 4))
    return c.Refuse();
  // A fourth digit sets agcOn even when k2Ext is below 2, although the GET then does not report
  // it.
  if (c.params.size() == 4) {
    if (c.params[3] != '0' && c.params[3] != '1')
      return c.Refuse();
    r.agcOn = c.params[3] == '1';
  }
  r.agcFast = speed == 2;
}

void CatFilterWidth(TCatCall& c)
{
  TSimRadio& r = c.radio;
  // K31 overrides the legacy K22 form, which adds the filter number and a 0.
  const bool legacy = r.k3Ext == 0 && r.k2Ext >= 2;
  if (c.IsGet()) {
    std::string reply = "FW" + Digits(r.bandwidth, 4);
    if (legacy)
      reply += std::string(1, char('0' + r.xfil)) + "0";
    c.Reply(reply + ";");
    return;
  }
  long long v = 0;
  if (legacy && c.params.size() == 5 && ParseDigits(c.params, 5, v)) {
    // Only the last of the five digits is used, as the filter number: "00003" picks filter 3 and
    // takes its width from kFilterWidths.
    const int filter = int(v % 10);
    if (filter < 1 || filter > 5)
      return c.Refuse();
    r.xfil = filter;
    r.bandwidth = kFilterWidths[filter - 1];
    return;
  }
  // Every other form, including five digits outside legacy mode, must be exactly four digits.
  Width(c, "FW", r.bandwidth);
}

void CatFilterWidthSub(TCatCall& c)
{
  Width(c, "FW$", c.radio.bandwidthSub);
}
void CatBandwidth(TCatCall& c)
{
  Width(c, "BW", c.radio.bandwidth);
}
void CatBandwidthSub(TCatCall& c)
{
  Width(c, "BW$", c.radio.bandwidthSub);
}

void CatDataMode(TCatCall& c)
{
  Choice(c, "DT", c.radio.dataSubMode, "0123");
  // ifEvent is raised only after a SET that left no reply.
  if (!c.IsGet() && c.replies.empty())
    c.change.ifEvent = true;
}

void CatMode(TCatCall& c)
{
  Mode(c, false);
}
void CatModeSub(TCatCall& c)
{
  Mode(c, true);
}

}  // namespace k3sim
