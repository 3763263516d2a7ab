// Hollisk: receives the contacts that the operator's program logs over a serial line.
#include <QApplication>

#include <velmora/StationFolder.h>
#include <velmora/SingleInstance.h>
#include <velmora/UiThread.h>

#include "ContinueDialog.h"
#include "HolliskApp.h"
#include "MainForm.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Hollisk de Dravic");
    platform::TSingleInstance instance("Hollisk");
    // A second start only asks the running copy to raise its window and exits with 0, before any
    // station data is loaded.
    if (!instance.IsFirst()) {
        instance.RaiseFirst();
        return 0;
    }
    platform::InstallQtUiDispatcher();

    THolliskApp app(platform::OpenStationFolder());
    app.Load();
    TfmMain fmMain(app);
    TfmContinue fmContinue(app, &fmMain);
    fmContinue.Ask();
    // A later second start restores the main window from minimized and brings it to the front.
    instance.ListenForRaise([&fmMain] {
        fmMain.showNormal();
        fmMain.raise();
        fmMain.activateWindow();
    });
    fmMain.show();
    fmMain.activateWindow();
    return application.exec();
}
