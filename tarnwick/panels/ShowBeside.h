// Driver windows open at a display tick, up to a second after the host asked for them: by then
// the operator may be typing in another window of the program, which keeps the keyboard.
#pragma once

class QWidget;

namespace tarnwick {

void ShowBesideTheActiveWindow(QWidget& panel);

} // namespace tarnwick
