/*
 * Linear lookup of a menu entry by its MN number.
 */
#include "MenuTable.h"

namespace k3sim {

const TMenuEntry* FindMenuEntry(int id)
{
  for (const TMenuEntry& e : kMenuEntries)
    if (e.id == id)
      return &e;
  return nullptr;
}

}  // namespace k3sim
