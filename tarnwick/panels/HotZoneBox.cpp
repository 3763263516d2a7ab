/*
 * Gives one key of the panel picture a transparent widget at its table position. Presses and
 * releases become calls of pressed or released according to the zone's timing, and enter and leave
 * toggle a hover outline. The box keeps a reference to its zone, so the zone has to outlive it.
 */
#include "HotZoneBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarnwick {

THotZoneBox::THotZoneBox(QWidget* parent, const THotZone& zone) : QWidget(parent), zone(zone)
{
    setObjectName(QString::fromUtf8(zone.name.data(), static_cast<int>(zone.name.size())));
    setGeometry(zone.x, zone.y, zone.width, zone.height);
    setAccessibleName(QString::fromUtf8(zone.tapCaption.data(), static_cast<int>(zone.tapCaption.size())));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void THotZoneBox::ClearHover()
{
    // Repaints only when the outline actually changes.
    if (!hovered)
        return;
    hovered = false;
    update();
}

void THotZoneBox::mousePressEvent(QMouseEvent* event)
{
    down = true;
    downButton = event->button();
    downTime = event->timestamp();
    if (zone.timing == TZoneTiming::OnPress && pressed &&
        (downButton == Qt::LeftButton || downButton == Qt::RightButton))
        pressed(downButton == Qt::RightButton);
}

void THotZoneBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!down)
        return;
    down = false;
    if (!released)
        return;
    if (zone.timing == TZoneTiming::LeftRelease) {
        if (downButton == Qt::LeftButton)
            released(false);
        return;
    }
    if (zone.timing != TZoneTiming::TapOrHold)
        return;
    // Right always holds, middle always taps; a left press counts as a hold only when it
    // lasted longer than the operator's HOLD time.
    bool hold = downButton == Qt::RightButton ||
                (downButton == Qt::LeftButton &&
                 event->timestamp() - downTime > static_cast<quint64>(holdMs ? holdMs() : 1000));
    // With holdMs returning 500, a left press of 600 ms gives released(true) and one of 400 ms
    // gives released(false); with no holdMs set, the limit is 1000 ms.
    released(hold);
}

void THotZoneBox::enterEvent(QEnterEvent*)
{
    hovered = true;
    update();
}

void THotZoneBox::leaveEvent(QEvent*)
{
    ClearHover();
}

void THotZoneBox::paintEvent(QPaintEvent*)
{
    if (!hovered)
        return;
    QPainter p(this);
    p.setPen(zone.name == "pbPowerOff" ? QColor(Qt::red) : QColor(0x00, 0xff, 0x00));
    // The rectangle is pulled in by one pixel so the pen's outline falls inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}   // namespace tarnwick
