// Corvalt: the operator's program for the K3 station.
#include <QApplication>
#include <QScreen>

#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/SingleInstance.h>
#include <velmora/UiThread.h>

#include "CorvaltApp.h"
#include "CorvaltMain.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::TSingleInstance instance("Velmora");
    QApplication::setApplicationName(TfmCorvaltMain::Title);
    if (!instance.IsFirst()) {
        instance.RaiseFirst();
        return 0;
    }
    platform::InstallQtUiDispatcher();
    int result = 0;
    try {
        TCorvaltApp app(platform::ProgramFolder());
        if (!app.LoadSettings())
            return 0;
        TfmCorvaltMain fmCorvaltMain(app);
        instance.ListenForRaise([&fmCorvaltMain] {
            fmCorvaltMain.showNormal();
            fmCorvaltMain.raise();
            fmCorvaltMain.activateWindow();
        });
        fmCorvaltMain.show();
        const QRect desktop = fmCorvaltMain.screen()->availableGeometry();
        fmCorvaltMain.move(desktop.center() - fmCorvaltMain.rect().center());
        fmCorvaltMain.activateWindow();
        result = application.exec();
    } catch (const std::exception& error) {
        platform::ShowMessageBox(platform::TMessageKind::Error, TfmCorvaltMain::Title, error.what());
    }
    return result;
}
