// What the driver's windows need from the library besides the radio they show: the host's
// contest session for the compact panels' clock, and the radio still connected in a slot,
// so that a dialog acting after it closed keeps that radio alive meanwhile. Handed to the
// windows when they are installed; an empty host has no session and no radios.
#pragma once
#include <functional>
#include <memory>

#include <velmora/DateTime.h>

#include "PanelActions.h"

namespace tarnwick {

struct TSessionTimes {
    platform::TDateTime start = 0, endA = 0, endB = 0;
};

struct TPanelHost {
    std::function<TSessionTimes()> session;
    std::function<std::shared_ptr<IPanelActions>(int slot)> radioInSlot;

    TSessionTimes Session() const { return session ? session() : TSessionTimes{}; }
    std::shared_ptr<IPanelActions> RadioInSlot(int slot) const { return radioInSlot ? radioInSlot(slot) : nullptr; }
};

}   // namespace tarnwick
