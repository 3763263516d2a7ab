// Where the program's dialogs open: over the main window, so the operator's eyes stay on it.
#pragma once

class QWidget;

// Puts the dialog's top on the main window's top, centred across it; no main window leaves it alone.
void PlaceOnMainWindow(QWidget& dialog, const QWidget* mainWindow);
