/*
 * Finds one CAT command's mnemonic in the table for the radio's model and runs its handler, whose
 * TCatCall collects replies, a state change, log notes and the keyer hold. ExecuteCat moves these
 * into a TCatOutcome. QueryCat reuses ExecuteCat to read the answer a GET would produce.
 */
#include "CatCommands.h"

#include "CatHandlers.h"

#include <cctype>

namespace k3sim {

namespace {

// A mnemonic may extend a shorter one (AG and AG$; SM, SM$ and SMH) because FindCatCommand keeps
// the longest match; kOnK3 hides a command from the K2.
constexpr TCatCommand kCatCommands[] = {
    {"AG", kOnBoth, CatAfGain},       {"AG$", kOnK3, CatAfGainSub},
    {"AI", kOnBoth, CatAutoInfo},     {"AN", kOnBoth, CatAntenna},
    {"BG", kOnK3, CatBarGraph},       {"BW", kOnK3, CatBandwidth},
    {"BW$", kOnK3, CatBandwidthSub},  {"DB", kOnK3, CatVfoBDisplay},
    {"DN", kOnBoth, CatDown},         {"DNB", kOnK3, CatDownB},
    {"DS", kOnBoth, CatDisplay},      {"DT", kOnK3, CatDataMode},
    {"FA", kOnBoth, CatVfoA},         {"FB", kOnBoth, CatVfoB},
    {"FR", kOnBoth, CatReceiveVfo},   {"FT", kOnBoth, CatTransmitVfo},
    {"FW", kOnBoth, CatFilterWidth},  {"FW$", kOnK3, CatFilterWidthSub},
    {"GT", kOnBoth, CatAgc},          {"IC", kOnK3, CatIcons},
    {"ID", kOnBoth, CatIdentity},     {"IF", kOnBoth, CatInfo},
    {"K2", kOnBoth, CatK2Mode},       {"K3", kOnK3, CatK3Mode},
    {"KS", kOnBoth, CatKeyerSpeed},   {"KY", kOnBoth, CatKey},
    {"LK", kOnBoth, CatLock},         {"LK$", kOnK3, CatLockSub},
    {"MD", kOnBoth, CatMode},         {"MD$", kOnK3, CatModeSub},
    {"MG", kOnBoth, CatMicGain},      {"MN", kOnK3, CatMenu},
    {"MP", kOnK3, CatMenuParameter},  {"NB", kOnBoth, CatNoiseBlanker},
    {"OM", kOnK3, CatOptions},        {"PA", kOnBoth, CatPreamp},
    {"PA$", kOnK3, CatPreampSub},     {"PC", kOnBoth, CatPower},
    {"PS", kOnBoth, CatPowerState},   {"RA", kOnBoth, CatAttenuator},
    {"RA$", kOnK3, CatAttenuatorSub}, {"RC", kOnBoth, CatRitClear},
    {"RD", kOnBoth, CatRitDown},      {"RG", kOnBoth, CatRfGain},
    {"RG$", kOnK3, CatRfGainSub},     {"RO", kOnK3, CatRitOffset},
    {"RT", kOnBoth, CatRitOn},        {"RU", kOnBoth, CatRitUp},
    {"RV", kOnK3, CatRevision},       {"RX", kOnBoth, CatReceive},
    {"SM", kOnBoth, CatSMeter},       {"SM$", kOnK3, CatSMeterSub},
    {"SMH", kOnK3, CatSMeterHigh},    {"SW", kOnBoth, CatSwitchOrSwr},
    {"SWH", kOnK3, CatSwitchHold},    {"SWT", kOnK3, CatSwitchTap},
    {"TB", kOnK3, CatTextBuffer},     {"TQ", kOnBoth, CatTransmitQuery},
    {"TX", kOnBoth, CatTransmit},     {"UP", kOnBoth, CatUp},
    {"UPB", kOnK3, CatUpB},           {"XT", kOnBoth, CatXitOn},
};

std::string Upper(std::string_view s)
{
  std::string out(s);
  for (char& c : out)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const TCatCommand* FindCatCommand(std::string_view upperText, TModel model)
{
  const unsigned mask = model == TModel::K3 ? kOnK3 : kOnK2;
  const TCatCommand* best = nullptr;
  for (const TCatCommand& cmd : kCatCommands) {
    if (!(cmd.models & mask) || !upperText.starts_with(cmd.mnemonic))
      continue;
    // Table order does not matter, because the longest prefix wins. On a K3, "SMH" picks SMH over
    // SM; on the K2, SMH is masked, so SM handles it with params "H".
    if (!best || cmd.mnemonic.size() > best->mnemonic.size())
      best = &cmd;
  }
  return best;
}

TCatOutcome ExecuteCat(TSimRadio& radio, std::string_view command, TMicros now)
{
  while (!command.empty() && !std::isalpha(static_cast<unsigned char>(command.front())))
    command.remove_prefix(1);
  const std::string text = Upper(command);
  TCatOutcome out;
  // A lone ";" (line noise between commands) asks nothing.
  if (text.empty())
    return out;
  const TCatCommand* cmd = FindCatCommand(text, radio.model);
  if (!cmd) {
    out.replies.push_back("?;");
    return out;
  }
  // Params are the rest after the matched mnemonic, so "FA00014060000" gives "00014060000", and an
  // empty rest makes the call a GET.
  TCatCall call{radio, text.substr(cmd->mnemonic.size()), now, {}, {}, {}, false};
  cmd->handler(call);
  out.replies = std::move(call.replies);
  out.change = std::move(call.change);
  out.notes = std::move(call.notes);
  out.holdUntilSent = call.holdUntilSent;
  return out;
}

std::string QueryCat(TSimRadio& radio, std::string_view get, TMicros now)
{
  if (get.ends_with(';'))
    get.remove_suffix(1);
  const TCatOutcome out = ExecuteCat(radio, get, now);
  // A handler's own refusal (Refuse leaves "?;" as the only reply) and a command with no reply
  // both read as ""; only the first reply is returned.
  if (out.replies.empty() || out.replies.front() == "?;")
    return "";
  return out.replies.front();
}

}  // namespace k3sim
