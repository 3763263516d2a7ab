// The radio a front panel holds once its own has gone: every action does nothing and the
// snapshot is empty, so the window can finish closing without asking whether it has a radio.
#pragma once
#include "PanelActions.h"

namespace tarnwick {

IPanelActions& ReleasedRadio();

}   // namespace tarnwick
