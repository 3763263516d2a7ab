// Driver windows open at a display tick, up to a second after the host asked for them: by then
// the operator may be typing in another window of the program, which keeps the keyboard.
#pragma once

class QPoint;
class QRect;
class QSize;
class QWidget;

namespace tarnwick {

// A window without a place of its own (first start, no settings file) opens beside the host's
// window, never over its log cells or its menus.
void ShowBesideTheActiveWindow(QWidget& panel, bool hasStoredPlace);

// Where a frame of this size goes: below the host's frame, else to its right, left or above,
// whichever lies wholly on the screen first; below and pushed onto the screen when none does.
QPoint PlaceBeside(const QSize& frame, const QRect& host, const QRect& screen);

}   // namespace tarnwick
