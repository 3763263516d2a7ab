/*
 * Provides the panels' small painted widgets and three helpers that change a control only when its
 * state differs. TPaintBox shows its picture when it has one and otherwise its text, with the font
 * settings held in its public fields. TLed paints a round lamp in its colour. Both ask for a
 * repaint only when what they show changes.
 */
#include "PaintBox.h"

#include <QLineEdit>
#include <QPainter>

namespace tarnwick {

TPaintBox::TPaintBox(QWidget* parent, const char* name, QRect place) : QWidget(parent)
{
    setObjectName(name);
    setGeometry(place);
    // Mouse clicks pass through the box to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TPaintBox::SetText(const QString& newText)
{
    if (newText == text)
        return;
    text = newText;
    // The accessible name follows the shown text, so a screen reader reads what is drawn.
    setAccessibleName(text);
    update();
}

void TPaintBox::SetPicture(const QPixmap& newPicture)
{
    // Pixmaps are not compared, so every call repaints.
    picture = newPicture;
    update();
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (framed) {
        p.setPen(Qt::black);
        // The rectangle is shrunk by one pixel because a one-pixel pen draws past the right and
        // bottom edges of the rectangle it is given.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!picture.isNull()) {
        // The picture wins over the text. It is drawn at the widget's corner, not at origin.
        p.drawPixmap(0, 0, picture);
        return;
    }
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(origin, size()), Qt::AlignLeft | Qt::AlignTop, text);
}

TLed::TLed(QWidget* parent, const char* name, QRect place, QColor colour) : QWidget(parent), colour(colour)
{
    setObjectName(name);
    setGeometry(place);
}

void TLed::SetColour(const QColor& newColour)
{
    if (newColour == colour)
        return;
    colour = newColour;
    update();
}

void TLed::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x10, 0x10, 0x10));
    p.setBrush(colour);
    // The half-pixel inset keeps the antialiased one-pixel outline inside the widget.
    p.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void ShowControl(QWidget* control, bool shown)
{
    // The two agree only when the control's state differs from the one wanted. For example, shown
    // true on a hidden control calls setVisible(true).
    if (control->isHidden() == shown)
        control->setVisible(shown);
}

void ShowText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

void ShowHint(QWidget* control, const QString& hint)
{
    if (control->toolTip() != hint)
        control->setToolTip(hint);
}

}   // namespace tarnwick
