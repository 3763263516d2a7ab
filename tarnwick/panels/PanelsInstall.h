// The driver shows windows only inside a host that runs a Qt application; a host without
// one (a plain C program) gets the engine alone, exactly as before.
#pragma once
#include "PanelHost.h"

namespace tarnwick {

// Installs the driver's windows once, when a QApplication is running; otherwise nothing.
// The windows reach the library only through the host.
void InstallPanelsWhenApplicationRuns(const TPanelHost& host);

}   // namespace tarnwick
