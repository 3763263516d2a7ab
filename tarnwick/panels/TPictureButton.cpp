/*
 * Paints a small rounded key with its caption. When given a valid lamp colour, it also paints a
 * round lamp at its left edge. Its look follows the pressed, enabled and focus states.
 */
#include "TPictureButton.h"

#include <QPainter>

namespace tarnwick {

TPictureButton::TPictureButton(const QString& caption, const char* name, QWidget* parent, QColor lampColour)
    : QAbstractButton(parent), lamp(lampColour)
{
    setText(caption);
    setObjectName(name);
    setAccessibleName(caption);
    // Tab focus only, so a mouse click does not take the keyboard from the box being typed in.
    setFocusPolicy(Qt::TabFocus);
}

void TPictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset lands the one-pixel outline on whole pixels.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(0x30, 0x30, 0x30));
    // The pressed shade is tested first, so it shows even while the button is disabled.
    painter.setBrush(isDown()      ? QColor(0x50, 0x50, 0x58)
                     : isEnabled() ? QColor(0x38, 0x38, 0x40)
                                   : QColor(0x70, 0x70, 0x70));
    painter.drawRoundedRect(face, 3, 3);
    QRectF caption = face;
    if (lamp.isValid()) {
        const qreal size = 6;
        painter.setPen(Qt::NoPen);
        painter.setBrush(lamp);
        painter.drawEllipse(QRectF(face.left() + 4, face.center().y() - size / 2, size, size));
        // The caption's area starts past the 6-pixel lamp, so the text centres in the space that
        // is left.
        caption.setLeft(face.left() + 10);
    }
    painter.setPen(isEnabled() ? QColor(0xF0, 0xF0, 0xF0) : QColor(0xB0, 0xB0, 0xB0));
    QFont small = font();
    small.setPixelSize(11);
    small.setBold(true);
    painter.setFont(small);
    painter.drawText(caption, Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0xF0, 0xC0, 0x30), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The dotted focus ring sits 1.5 pixels inside the face, within the outline.
        painter.drawRoundedRect(face.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    }
}

}   // namespace tarnwick
