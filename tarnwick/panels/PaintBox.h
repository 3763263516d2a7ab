// The small drawn elements of the panels: a paint box that shows a text or a picture and
// repaints only when what it shows changes, and a round LED.
#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace tarnwick {

class TPaintBox : public QWidget {
public:
    TPaintBox(QWidget* parent, const char* name, QRect place);

    void SetText(const QString& text);
    const QString& Text() const { return text; }
    void SetPicture(const QPixmap& picture);

    int pixelSize = 9;
    bool bold = true;
    bool framed = false;
    QPoint origin{2, 2};
    QColor colour = Qt::black;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text;
    QPixmap picture;
};

class TLed : public QWidget {
public:
    TLed(QWidget* parent, const char* name, QRect place, QColor colour);
    void SetColour(const QColor& newColour);
    const QColor& Colour() const { return colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour;
};

// Shows or hides a control only when that changes, so that an unchanged refresh repaints nothing.
void ShowControl(QWidget* control, bool shown);
// The same for a box's text and a control's hint: an equal text still repaints the box, and
// an equal hint still sends its change event.
void ShowText(QLineEdit* box, const QString& text);
void ShowHint(QWidget* control, const QString& hint);

}   // namespace tarnwick
