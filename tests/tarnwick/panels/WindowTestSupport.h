// Shared pieces of the driver window tests: one offscreen QApplication with the Qt
// hand-over installed, serving events while waiting for a condition, answering a modal
// dialog from a timer, and screenshots for a person to look at.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>

#include <velmora/UiThread.h>

#include "Serve.h"

namespace tarnwick::test {

inline void StartQtApplication()
{
    static int argc = 1;
    static char name[] = "tarnwick_window_tests";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process: Qt's own statics outlive any orderly teardown.
    if (!qApp)
        new QApplication(argc, argv);
    platform::InstallQtUiDispatcher();
}

// Runs the action on the first modal dialog of type T once it is shown; the action is
// expected to close it, and a dialog it leaves open is rejected so no test blocks on it.
// A dialog that never appears leaves found false.
template <typename T> class TModalAnswer {
public:
    explicit TModalAnswer(std::function<void(T&)> act) : action(std::move(act)) { Look(); }
    bool found = false;

private:
    void Look()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (auto* wanted = dynamic_cast<T*>(dialog); wanted && wanted->isVisible()) {
            found = true;
            action(*wanted);
            if (wanted->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                wanted->reject();
            }
            return;
        }
        QTimer::singleShot(10, &guard, [this] { Look(); });
    }
    std::function<void(T&)> action;
    QObject guard;   // no look is left waiting once the answer is gone
};

// build/screenshots/NAME.png
inline void Screenshot(QWidget& window, const std::string& name)
{
    const QString folder = QString(VELMORA_STAGE_DIR) + "/../screenshots";
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + QString::fromStdString(name) + ".png");
}

}   // namespace tarnwick::test
