/*
 * Handles the meta CAT commands: auto-info level, the K2 and K3 extension levels, power state and
 * menus. Digit is their shared one-digit form, accepting '0' up to a given highest digit. AI1
 * answers at once by running CatInfo on a second TCatCall. MN must select a menu before MP can
 * read or write its value.
 */
#include "CatHandlers.h"
#include "CatText.h"

namespace k3sim {

namespace {

void Digit(TCatCall& c, std::string_view mnemonic, int& field, char highest)
{
  if (c.IsGet()) {
    c.Reply(std::string(mnemonic) + char('0' + field) + ";");
    return;
  }
  if (c.params.size() != 1 || c.params[0] < '0' || c.params[0] > highest)
    return c.Refuse();
  field = c.params[0] - '0';
}

}  // namespace

void CatAutoInfo(TCatCall& c)
{
  Digit(c, "AI", c.radio.autoInfo, '3');
  // AI1 answers with one IF at once.
  if (c.params == "1" && c.replies.empty()) {
    // A fresh call with empty params, so CatInfo treats it as a GET; its replies replace this
    // call's replies.
    TCatCall info{c.radio, "", c.now, {}, {}, {}, false};
    CatInfo(info);
    c.replies = info.replies;
  }
}

void CatK2Mode(TCatCall& c)
{
  Digit(c, "K2", c.radio.k2Ext, '3');
}
void CatK3Mode(TCatCall& c)
{
  Digit(c, "K3", c.radio.k3Ext, '1');
}

void CatPowerState(TCatCall& c)
{
  if (c.IsGet()) {
    c.Reply("PS1;");
    return;
  }
  if (c.params != "0" && c.params != "1")
    return c.Refuse();
  // PS1 cannot switch the radio on: that takes the front panel.
  if (c.params == "0")
    c.radio.powerOn = false;
}

void CatMenu(TCatCall& c)
{
  TSimRadio& r = c.radio;
  if (c.IsGet()) {
    c.Reply("MN" + Digits(r.menuId, 3) + ";");
    return;
  }
  long long id = 0;
  if (!ParseDigits(c.params, 3, id) || (id != kMenuNone && !FindMenuEntry(int(id))))
    return c.Refuse();
  r.menuId = int(id);
  // menuFromConfig is derived from the id alone: any id above kLastMainMenuId sets it.
  r.menuFromConfig = id > kLastMainMenuId;
}

void CatMenuParameter(TCatCall& c)
{
  TSimRadio& r = c.radio;
  const TMenuEntry* e = r.InMenu() ? FindMenuEntry(r.menuId) : nullptr;
  // MP is refused outside a menu and for entries without mp, for GET and SET alike.
  if (!e || !e->mp)
    return c.Refuse();
  if (c.IsGet()) {
    c.Reply("MP" + Digits(r.MenuValue(), 3) + ";");
    return;
  }
  long long v = 0;
  if (!ParseDigits(c.params, 3, v))
    return c.Refuse();
  // The value is clamped, so 300 stores 255.
  r.menuValues[r.menuId] = Clamp(int(v), 0, 255);
}

}  // namespace k3sim
