/*
 * Paints the panel artwork with QPainter. K3PanelImage fills the case, frames the display, then
 * draws every key of K3HotZones and every knob of K3Knobs at their table coordinates, so changing
 * a table entry moves its picture too. The other functions each paint one small picture on a fresh
 * image or transparent pixmap, using the shared colours and SmallFont.
 */
#include "K3PanelArt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "K3HotZones.h"
#include "K3PanelLayout.h"

namespace tarnwick {

namespace {

const QColor CaseColour(0x2a, 0x2c, 0x2e);
const QColor KeyColour(0x4a, 0x4d, 0x52);
const QColor CaptionColour(0xf2, 0xf2, 0xf2);
const QColor HoldColour(0xf0, 0xb0, 0x40);   // the radio prints hold functions in amber

QFont SmallFont(int pixels, bool bold = true)
{
    QFont font("Sans Serif");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString Caption(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

void DrawKey(QPainter& p, const THotZone& zone)
{
    // The half-pixel offset puts the one-pixel antialiased outline on pixel centres, so the edge
    // stays sharp.
    QRectF body(zone.x + 0.5, zone.y + 0.5, zone.width - 1, zone.height - 1);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, KeyColour.lighter(130));
    shade.setColorAt(1, KeyColour.darker(120));
    p.setPen(QColor(0x15, 0x15, 0x15));
    p.setBrush(shade);
    p.drawRoundedRect(body, 3, 3);
    // The tap function on the key, the hold function printed under it in amber.
    QRect face(zone.x + 1, zone.y + 1, zone.width - 2, zone.height - 2);
    QString tap = Caption(zone.tapCaption);
    int pixels = 8;
    // The caption font shrinks from 8 px one step at a time until it fits the key face or reaches
    // 5 px; e.g. a 17-wide key such as BAND has a 15-px face to fit.
    while (pixels > 5 && QFontMetrics(SmallFont(pixels)).horizontalAdvance(tap) > face.width())
        --pixels;
    p.setPen(CaptionColour);
    // A size below 7 means even 7 px overflowed; the caption then goes in a 9-px band just above
    // the key, 12 px wider on each side.
    if (pixels < 7) {
        // Too narrow for its caption: printed over the key instead, as on the radio.
        p.setFont(SmallFont(7));
        p.drawText(QRect(zone.x - 12, zone.y - 10, zone.width + 24, 9), Qt::AlignHCenter | Qt::AlignBottom, tap);
    } else {
        p.setFont(SmallFont(pixels));
        p.drawText(face, Qt::AlignCenter, tap);
    }
    p.setFont(SmallFont(7));
    p.setPen(HoldColour);
    p.drawText(QRect(zone.x - 12, zone.y + zone.height + 1, zone.width + 24, 9), Qt::AlignHCenter | Qt::AlignTop,
               Caption(zone.holdCaption));
}

void DrawKnob(QPainter& p, const TPanelKnob& knob)
{
    QPointF centre(knob.centreX, knob.centreY);
    // The highlight sits a third of the radius up and to the left of the centre, shading toward
    // the dark colour over 1.4 radii.
    QRadialGradient shade(centre - QPointF(knob.radius / 3.0, knob.radius / 3.0), knob.radius * 1.4);
    shade.setColorAt(0, QColor(0x70, 0x72, 0x76));
    shade.setColorAt(1, QColor(0x18, 0x18, 0x1a));
    p.setPen(QPen(QColor(0x0c, 0x0c, 0x0c), 1.5));
    p.setBrush(shade);
    p.drawEllipse(centre, knob.radius, knob.radius);
    p.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 2));
    // The pointer line runs straight up from 0.55 to 0.9 of the radius; for VFO A (radius 44) that
    // is about 24 to 40 px above the centre.
    p.drawLine(centre - QPointF(0, knob.radius * 0.55), centre - QPointF(0, knob.radius * 0.9));
    p.setPen(CaptionColour);
    p.setFont(SmallFont(8));
    // The 10-px caption box starts one pixel below the knob or ends one pixel above it; e.g. VFO
    // A, centre 232 and radius 44, gets top 277, and AF SUB, centre 238 and radius 30, gets top
    // 197.
    int top = knob.captionBelow ? knob.centreY + knob.radius + 1 : knob.centreY - knob.radius - 11;
    p.drawText(QRect(knob.centreX - 40, top, 80, 10), Qt::AlignHCenter | Qt::AlignTop, Caption(knob.caption));
}

}   // namespace

QImage K3PanelImage()
{
    QImage image(K3PanelWidth, K3PanelHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, K3PanelHeight);
    face.setColorAt(0, CaseColour.lighter(115));
    face.setColorAt(1, CaseColour.darker(115));
    p.fillRect(image.rect(), face);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 2));
    p.setBrush(Qt::NoBrush);
    // The frame is inset one pixel so the 2-pixel pen stays within the image.
    p.drawRoundedRect(QRectF(1, 1, K3PanelWidth - 2, K3PanelHeight - 2), 6, 6);

    // The display's bezel; the window lays its live display inside it.
    const TPanelRect& lcd = K3DisplayArea;
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    // The bezel reaches 6 px left and right and 4 px above and below the display area: 186, 28,
    // 373 by 105 for the area at 192, 32, 361 by 97.
    p.drawRoundedRect(QRectF(lcd.x - 6, lcd.y - 4, lcd.width + 12, lcd.height + 8), 4, 4);
    p.fillRect(lcd.x, lcd.y, lcd.width, lcd.height, QColor(0xf5, 0xd8, 0x3a));

    // Keys come before knobs, so wherever a knob overlaps a key, the knob is drawn on top.
    for (const THotZone& zone : K3HotZones)
        DrawKey(p, zone);
    for (const TPanelKnob& knob : K3Knobs)
        DrawKnob(p, knob);

    p.setPen(CaptionColour);
    p.setFont(SmallFont(16));
    p.drawText(QRect(600, 250, 80, 24), Qt::AlignLeft | Qt::AlignVCenter, "K3");
    p.setFont(SmallFont(9, false));
    p.drawText(QRect(600, 272, 120, 14), Qt::AlignLeft | Qt::AlignVCenter, "ELECRAFT");
    return image;
}

QImage MessageColumnImage()
{
    QImage image(MessageColumnWidth, MessageColumnHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient face(0, 0, MessageColumnWidth, 0);
    face.setColorAt(0, CaseColour.darker(110));
    face.setColorAt(1, CaseColour.lighter(110));
    p.fillRect(image.rect(), face);
    p.setPen(QColor(0x10, 0x10, 0x10));
    p.drawRect(0, 0, MessageColumnWidth - 1, MessageColumnHeight - 1);
    return image;
}

QImage KeyboardBarImage(int width)
{
    QImage image(width, KeyboardBarHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), CaseColour.darker(105));
    p.setPen(CaptionColour);
    p.setFont(SmallFont(9));
    p.drawText(QRect(10, 0, 200, 14), Qt::AlignLeft | Qt::AlignVCenter, "CW KEYBOARD");
    p.setPen(QColor(0x10, 0x10, 0x10));
    p.drawRect(0, 0, width - 1, KeyboardBarHeight - 1);
    return image;
}

QPixmap MessageKeyPicture(const QString& caption, bool red)
{
    QPixmap picture(81, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QColor base = red ? QColor(0xc0, 0x20, 0x20) : QColor(0x20, 0x90, 0x30);
    QLinearGradient shade(0, 0, 0, 32);
    shade.setColorAt(0, base.lighter(140));
    shade.setColorAt(1, base.darker(130));
    p.setPen(QColor(0x10, 0x10, 0x10));
    p.setBrush(shade);
    // The rounded body spans 80 by 31 from a half-pixel origin, so its outline stays inside the 81
    // by 32 pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, 80, 31), 5, 5);
    p.setPen(Qt::white);
    p.setFont(SmallFont(13));
    p.drawText(picture.rect(), Qt::AlignCenter, caption);
    return picture;
}

QPixmap PadlockPicture()
{
    QPixmap picture(11, 13);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::NoBrush);
    // Qt angles count sixteenths of a degree, so 180 * 16 draws the upper half of the shackle; the
    // two legs then run down to y 6, where the body starts.
    p.drawArc(QRectF(2.5, 0.75, 6, 8), 0, 180 * 16);
    p.drawLine(QPointF(2.5, 4.75), QPointF(2.5, 6));
    p.drawLine(QPointF(8.5, 4.75), QPointF(8.5, 6));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(1, 6, 9, 6.5));
    return picture;
}

QPixmap TxArrowPicture()
{
    QPixmap picture(11, 9);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath arrow;
    // The shaft runs from y 3 to 6 between x 0 and 6, then the head widens to the full 9 px and
    // meets at the tip (11, 4.5).
    arrow.moveTo(0, 3);
    arrow.lineTo(6, 3);
    arrow.lineTo(6, 0);
    arrow.lineTo(11, 4.5);
    arrow.lineTo(6, 9);
    arrow.lineTo(6, 6);
    arrow.lineTo(0, 6);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return picture;
}

QPixmap CwTunePicture()
{
    QPixmap picture(24, 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setFont(SmallFont(9));
    p.drawText(QRect(0, 0, 24, 12), Qt::AlignCenter, "CWT");
    p.drawLine(0, 11, 23, 11);
    return picture;
}

QPixmap NotchPicture(bool manual)
{
    QPixmap picture(24, 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    // A passband with a notch cut into it.
    QPainterPath curve;
    curve.moveTo(0, 2);
    curve.lineTo(9, 2);
    // A manual notch dips only to y 7 instead of 10, leaving room for the M below the line on its
    // left.
    curve.lineTo(12, manual ? 7 : 10);
    curve.lineTo(15, 2);
    curve.lineTo(24, 2);
    p.drawPath(curve);
    if (manual) {
        p.setFont(SmallFont(6));
        p.drawText(QRect(0, 5, 9, 7), Qt::AlignCenter, "M");
    }
    return picture;
}

}   // namespace tarnwick
