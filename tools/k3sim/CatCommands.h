#pragma once
// The CAT command set the simulated radio answers: one table of mnemonics with the
// models that know them and their handlers.

#include "SimRadio.h"

#include <string>
#include <string_view>
#include <vector>

namespace k3sim {

// One command being executed.
struct TCatCall {
  TSimRadio& radio;
  std::string params;  // upper case, between the mnemonic and ';'
  TMicros now;
  TChange change;
  std::vector<std::string> replies;
  std::vector<std::string> notes;  // lines for the command log
  bool holdUntilSent = false;      // KYW: later commands wait for the keyer

  bool IsGet() const { return params.empty(); }
  void Reply(std::string text) { replies.push_back(std::move(text)); }
  // The radio's answer to a command it cannot take.
  void Refuse() { replies.assign(1, "?;"); }
};

using TCatHandler = void (*)(TCatCall&);

enum : unsigned { kOnK3 = 1, kOnK2 = 2, kOnBoth = 3 };

struct TCatCommand {
  std::string_view mnemonic;
  unsigned models;
  TCatHandler handler;
};

// The command a text starts with (longest mnemonic first), or nullptr.
const TCatCommand* FindCatCommand(std::string_view upperText, TModel model);

struct TCatOutcome {
  std::vector<std::string> replies;
  TChange change;
  std::vector<std::string> notes;
  bool holdUntilSent = false;
};

// Executes one command given without its ';'. Line ends and noise before the mnemonic
// are skipped (nothing left: no answer); unknown commands are answered "?;".
TCatOutcome ExecuteCat(TSimRadio& radio, std::string_view command, TMicros now);

// The reply a GET would get, or "" when the radio would refuse it.
std::string QueryCat(TSimRadio& radio, std::string_view get, TMicros now);

}  // namespace k3sim
