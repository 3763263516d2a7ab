/*
 * Caps the size to the screen less the frame, then clamps the remembered corner between the
 * screen's origin and the farthest corner that keeps the framed window on screen.
 */
#include "WindowPlace.h"

#include <algorithm>

QRect ReceiverPlace(const QRect& remembered, const QSize& usual, const QSize& frame, const QRect& screen)
{
    const QSize size = (remembered.isEmpty() ? usual : remembered.size()).boundedTo(screen.size() - frame);
    const QSize outer = size + frame;
    // A 1920-wide screen at x 0 and a 600 outer width give x 1320.
    const QPoint farthest(screen.right() + 1 - outer.width(), screen.bottom() + 1 - outer.height());
    if (remembered.isEmpty())
        return QRect(farthest, size);
    return QRect(QPoint(std::clamp(remembered.left(), screen.left(), farthest.x()),
                        std::clamp(remembered.top(), screen.top(), farthest.y())),
                 size);
}
