/*
 * Paints a front view of one of two radios into an image. The helpers draw a shaded knob and a
 * grid of rounded keys. DrawRadioPicture lays out body, display, name, keys and knobs as fractions
 * of the image size, so the k3 flag chooses only the size, colours, texts and knob set.
 */
#include "RadioPicture.h"

#include <QPainter>

namespace tarnwick {

namespace {

void Knob(QPainter& painter, QPointF centre, qreal radius)
{
    // The gradient's focus sits a third of the radius up and left of the centre. The light falls
    // there and darkens toward the rim.
    QRadialGradient shine(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shine.setColorAt(0, QColor(0x70, 0x70, 0x70));
    shine.setColorAt(1, QColor(0x10, 0x10, 0x10));
    painter.setPen(QColor(0x05, 0x05, 0x05));
    painter.setBrush(shine);
    painter.drawEllipse(centre, radius, radius);
}

void Keys(QPainter& painter, QRectF area, int columns, int rows)
{
    // Each key gets an equal cell and is inset 3 pixels on every side, leaving 6 pixels between
    // neighbours.
    const qreal width = area.width() / columns, height = area.height() / rows;
    painter.setPen(QColor(0x08, 0x08, 0x08));
    painter.setBrush(QColor(0x2C, 0x2C, 0x30));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            painter.drawRoundedRect(
                QRectF(area.left() + column * width + 3, area.top() + row * height + 3, width - 6, height - 6), 3, 3);
}

}   // namespace

QImage DrawRadioPicture(bool k3)
{
    const QSize size = k3 ? QSize(500, 190) : QSize(420, 160);
    // RGB32 has no alpha channel, so the image is filled before anything is drawn on it.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The body is inset 6 pixels. For k3 the image is 500 by 190 and the body is 488 by 178 at (6,
    // 6).
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(6, 6, -6, -6);
    painter.setPen(QColor(0x10, 0x10, 0x10));
    painter.setBrush(k3 ? QColor(0x24, 0x24, 0x28) : QColor(0x4A, 0x4E, 0x52));
    painter.drawRoundedRect(body, 8, 8);

    // The display: amber figures on the radio's dark glass.
    const QRectF display(body.left() + body.width() * 0.28, body.top() + 16, body.width() * 0.44, body.height() * 0.34);
    painter.setBrush(k3 ? QColor(0xD8, 0xC8, 0x40) : QColor(0x70, 0xA0, 0x60));
    painter.drawRoundedRect(display, 4, 4);
    QFont figures;
    figures.setBold(true);
    // The figures take 45 percent of the display's height. For k3 the display is 178 × 0.34 =
    // 60.52 pixels high, so the figures are 27 pixels.
    figures.setPixelSize(int(display.height() * 0.45));
    painter.setFont(figures);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(display, Qt::AlignCenter, k3 ? "14.060.00" : "7.030.00");

    QFont name;
    name.setBold(true);
    name.setPixelSize(13);
    painter.setFont(name);
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    // The name's box runs from 12 pixels inside the body to 4 pixels short of the display.
    painter.drawText(QRectF(body.left() + 12, body.top() + 10, display.left() - body.left() - 16, 26),
                     Qt::AlignLeft | Qt::AlignVCenter, k3 ? "ELECRAFT K3" : "ELECRAFT K2");

    Keys(painter, QRectF(body.left() + 10, body.top() + 44, body.width() * 0.26, body.height() * 0.5), 3, 3);
    Keys(painter, QRectF(display.left(), display.bottom() + 10, display.width(), body.height() * 0.22), 6, 1);
    // The main knob's radius is a quarter of the body's height, about 46 pixels for k3.
    Knob(painter, QPointF(body.right() - body.width() * 0.13, body.center().y() + 8), body.height() * 0.26);
    if (k3) {
        Knob(painter, QPointF(display.left() + 30, body.bottom() - 30), 18);
        Knob(painter, QPointF(display.right() - 30, body.bottom() - 30), 18);
    } else {
        Knob(painter, QPointF(display.center().x(), body.bottom() - 26), 16);
    }
    return picture;
}

}   // namespace tarnwick
