// Corvalt: the operator's program for the K3 station.
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <velmora/Messages.h>
#include <velmora/SingleInstance.h>
#include <velmora/UiThread.h>

#include "CorvaltApp.h"
#include "CorvaltMain.h"

namespace {

// The driver's front panel is a window of its own: the program ends with its main window,
// not with the last window open.
class TEndWithMainWindow : public QObject {
public:
    explicit TEndWithMainWindow(QWidget& window) : window(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window decides in its own close handler; once it is gone, so is the program.
        if (event->type() == QEvent::Close)
            QTimer::singleShot(0, this, [this] {
                if (!window.isVisible())
                    QCoreApplication::quit();
            });
        return false;
    }

private:
    QWidget& window;
};

}   // namespace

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
        // Settings and logs in the operator's station folder, the driver beside the program.
        TCorvaltApp app;
        if (!app.LoadSettings())
            return 0;
        TfmCorvaltMain fmCorvaltMain(app);
        TEndWithMainWindow endWithMainWindow(fmCorvaltMain);
        instance.ListenForRaise([&fmCorvaltMain] {
            fmCorvaltMain.showNormal();
            fmCorvaltMain.raise();
            fmCorvaltMain.activateWindow();
        });
        fmCorvaltMain.show();
        // At the top of the screen: the radio's panel opens below it, the receiver in the
        // lower right corner.
        const QRect desktop = fmCorvaltMain.screen()->availableGeometry();
        fmCorvaltMain.move(desktop.center().x() - fmCorvaltMain.rect().center().x(), desktop.top());
        fmCorvaltMain.activateWindow();
        result = application.exec();
    } catch (const std::exception& error) {
        platform::ShowMessageBox(platform::TMessageKind::Error, TfmCorvaltMain::Title, error.what());
    }
    return result;
}
