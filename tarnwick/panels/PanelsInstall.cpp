#include "PanelsInstall.h"

#include <QApplication>

#include <velmora/UiThread.h>

#include "DriverPanels.h"

namespace tarnwick {

void InstallPanelsWhenApplicationRuns(const TPanelHost& host)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || DriverWindows())
        return;
    // Windows live on the application's thread, so the driver's hand-overs go there too.
    platform::InstallQtUiDispatcher();
    platform::RunOnUiThreadAndWait([&host] {
        if (!DriverWindows())
            InstallDriverWindows(new TDriverPanels(qApp, host));
    });
}

}   // namespace tarnwick
