#include "ShowBeside.h"

#include <QApplication>
#include <QWidget>

namespace tarnwick {

void ShowBesideTheActiveWindow(QWidget& panel)
{
    QWidget* typingIn = QApplication::activeWindow();
    if (typingIn && (typingIn == &panel || !typingIn->isVisible()))
        typingIn = nullptr;
    panel.setAttribute(Qt::WA_ShowWithoutActivating, typingIn != nullptr);
    panel.show();
    // Some platforms activate every window they show.
    if (typingIn)
        typingIn->activateWindow();
}

} // namespace tarnwick
