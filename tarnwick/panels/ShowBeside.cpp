#include "ShowBeside.h"

#include <algorithm>

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace tarnwick {

namespace {

// The host's window: the one the operator types in, else the program's main window.
QWidget* HostWindow(const QWidget& panel)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != &panel && active->isVisible())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &panel && window->isVisible() && qobject_cast<QMainWindow*>(window))
            return window;
    return nullptr;
}

}   // namespace

QPoint PlaceBeside(const QSize& frame, const QRect& host, const QRect& screen)
{
    const QPoint candidates[] = {
        {host.left(), host.bottom() + 1},
        {host.right() + 1, host.top()},
        {host.left() - frame.width(), host.top()},
        {host.left(), host.top() - frame.height()},
    };
    for (const QPoint& corner : candidates)
        if (screen.contains(QRect(corner, frame)))
            return corner;
    const int left =
        std::clamp(host.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int top =
        std::clamp(host.bottom() + 1, screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    return {left, top};
}

void ShowBesideTheActiveWindow(QWidget& panel, bool hasStoredPlace)
{
    QWidget* typingIn = QApplication::activeWindow();
    if (typingIn && (typingIn == &panel || !typingIn->isVisible()))
        typingIn = nullptr;
    if (!hasStoredPlace) {
        if (QWidget* host = HostWindow(panel)) {
            // The panel's frame is not drawn yet: the host's own frame shows how wide it will be.
            const QSize decoration = host->frameGeometry().size() - host->size();
            const QSize frame =
                panel.size() + (panel.windowFlags().testFlag(Qt::FramelessWindowHint) ? QSize() : decoration);
            // A window manager that re-frames the host after it shrank to the log line can push
            // it down by its title bar a moment later: the panel leaves that much room.
            const QRect room = host->frameGeometry().adjusted(0, 0, 0, decoration.height());
            panel.move(PlaceBeside(frame, room, host->screen()->availableGeometry()));
        }
    }
    panel.setAttribute(Qt::WA_ShowWithoutActivating, typingIn != nullptr);
    panel.show();
    // Some platforms activate every window they show.
    if (typingIn)
        typingIn->activateWindow();
}

}   // namespace tarnwick
