/*
 * Centres a dialog across the main window's frame at its top edge; an 800-wide frame at x 100 and
 * a 360-wide dialog give x 320.
 */
#include "DialogPlacement.h"

#include <QWidget>

void PlaceOnMainWindow(QWidget& dialog, const QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    const QRect main = mainWindow->frameGeometry();
    dialog.move(main.left() + (main.width() - dialog.frameGeometry().width()) / 2, main.top());
}
