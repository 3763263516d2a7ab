// Where the receiver's window opens.
#pragma once
#include <QRect>

// The window's frame position and size: where the operator left it, moved and shrunk as needed
// to lie on the screen (it may have shrunk since); without a remembered place (an empty
// rectangle), the screen's lower right corner, clear of the operator's program at the top and
// the radio's panel below it. The window manager's frame adds `frame` to the size.
QRect ReceiverPlace(const QRect& remembered, const QSize& usual, const QSize& frame, const QRect& screen);
