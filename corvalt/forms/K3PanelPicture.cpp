/*
 * Draws a K3-like front panel entirely with QPainter at a fixed 902 by 295 size, and turns a
 * left-button release on it into the Clicked signal. paintEvent lays down the face gradient and
 * border, the maker and model text, a display with fixed frequency and status text, three blocks
 * of keys through DrawKeys and a row of knobs through DrawKnob. Nothing it draws reads radio
 * state, and each helper sets its own pen and brush before drawing.
 */
#include "K3PanelPicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

void DrawKnob(QPainter& painter, QPointF centre, double radius)
{
    // The light spot sits up and left of the centre by a third of the radius, and the gradient
    // reaches 1.4 radii. For a small knob of radius 18, that is 6 px up-left, and the dark colour
    // is reached at 25.2 px.
    QRadialGradient shine(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shine.setColorAt(0, QColor(110, 110, 110));
    shine.setColorAt(1, QColor(20, 20, 20));
    painter.setBrush(shine);
    painter.setPen(QPen(QColor(5, 5, 5), 2));
    painter.drawEllipse(centre, radius, radius);
}

void DrawKeys(QPainter& painter, int left, int top, int columns, int rows)
{
    painter.setPen(QPen(QColor(15, 15, 15), 1));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Keys are 34 by 16, placed every 42 px across and every 34 px down. The 5 by 3 block
            // at (24, 100) therefore spans x 24 to 226 and y 100 to 184.
            const QRectF key(left + column * 42, top + row * 34, 34, 16);
            painter.setBrush(QColor(55, 55, 58));
            painter.drawRoundedRect(key, 3, 3);
        }
}

}   // namespace

TK3PanelPicture::TK3PanelPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName("imK3Panel");
    setAccessibleName("K3 front panel: click to connect");
    setToolTip("Click to connect the radio");
    setFixedSize(PictureWidth, PictureHeight);
    setCursor(Qt::PointingHandCursor);
}

void TK3PanelPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, height());
    face.setColorAt(0, QColor(78, 80, 84));
    face.setColorAt(1, QColor(38, 39, 42));
    painter.fillRect(rect(), face);
    painter.setPen(QPen(QColor(20, 20, 20), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);

    // Maker and model, top left.
    painter.setPen(QColor(225, 225, 225));
    QFont title("Sans Serif", 15, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(24, 14, 200, 28), Qt::AlignLeft | Qt::AlignVCenter, "ELECRAFT");
    painter.setFont(QFont("Sans Serif", 22, QFont::Black));
    painter.drawText(QRect(24, 42, 120, 36), Qt::AlignLeft | Qt::AlignVCenter, "K3");

    // The display window with its frequency.
    const QRect display(250, 20, 400, 96);
    painter.setPen(QPen(QColor(10, 10, 10), 2));
    painter.setBrush(QColor(155, 175, 120));
    painter.drawRoundedRect(display, 6, 6);
    painter.setPen(QColor(25, 35, 20));
    painter.setFont(QFont("Monospace", 30, QFont::Bold));
    // The frequency fills the display's upper part, from y 20 to 86. The status line below takes y
    // 80 to 110.
    painter.drawText(display.adjusted(12, 0, -12, -30), Qt::AlignRight | Qt::AlignVCenter, "14.030.00");
    painter.setFont(QFont("Monospace", 11, QFont::Bold));
    painter.drawText(display.adjusted(12, 60, -12, -6), Qt::AlignLeft | Qt::AlignVCenter, "CW   VFO A   ATU   RX ANT");

    // Rows of keys under and beside the display.
    DrawKeys(painter, 24, 100, 5, 3);
    DrawKeys(painter, 250, 132, 10, 2);
    DrawKeys(painter, 690, 24, 5, 3);

    // Small knobs and the large tuning knob.
    for (int i = 0; i < 4; ++i)
        DrawKnob(painter, QPointF(60 + i * 52, 236), 18);
    DrawKnob(painter, QPointF(470, 228), 50);
    DrawKnob(painter, QPointF(640, 236), 22);
    for (int i = 0; i < 3; ++i)
        DrawKnob(painter, QPointF(730 + i * 56, 236), 18);

    painter.setPen(QColor(235, 235, 235));
    painter.setFont(QFont("Sans Serif", 10));
    painter.drawText(QRect(0, height() - 24, width() - 16, 20), Qt::AlignRight | Qt::AlignVCenter,
                     "Click to connect the radio");
}

void TK3PanelPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left-button release inside the widget emits Clicked, so a press dragged off the
    // picture connects nothing. The base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    QWidget::mouseReleaseEvent(event);
}
