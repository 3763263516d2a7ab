/*
 * Shows a modal pad of ten digit keys for choosing a quick memory. A painted picture draws the key
 * caps, and a transparent, initially hidden key area sits over each cap at the place KeyRect
 * gives. Fill shows keys only for memories that hold both VFO frequencies and hides the rest. A
 * click or an unmodified digit key goes to Choose, which ignores hidden keys, stores the digit as
 * text and accepts the dialog.
 */
#include "TfmNumPad.h"

#include <QKeyEvent>
#include <QPainter>

#include "Drawing.h"

namespace tarnwick {

namespace {

// The pad's artwork: a dark keypad with light key caps under the hot zones.
class TNumPadPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0x20, 0x20, 0x24));
        painter.setPen(QColor(0xF0, 0xC0, 0x30));
        QFont title = font();
        title.setBold(true);
        title.setPointSize(10);
        painter.setFont(title);
        painter.drawText(QRect(0, 6, width(), 24), Qt::AlignCenter, "QUICK MEMORY");
        QFont digits = font();
        digits.setBold(true);
        digits.setPixelSize(20);
        painter.setFont(digits);
        for (int digit = 0; digit < TfmNumPad::KeyCount; ++digit) {
            // Each cap is drawn 2 pixels inside its key rectangle.
            const QRectF cap = QRectF(TfmNumPad::KeyRect(digit)).adjusted(2, 2, -2, -2);
            painter.setPen(QColor(0x10, 0x10, 0x10));
            painter.setBrush(QColor(0xD8, 0xD8, 0xD0));
            painter.drawRoundedRect(cap, 4, 4);
            painter.setPen(QColor(0x18, 0x18, 0x18));
            painter.drawText(cap, Qt::AlignCenter, QString::number(digit));
        }
    }
};

// A transparent key area over the picture: pressed with any mouse button.
class TKeyArea : public QWidget {
public:
    TKeyArea(QWidget* parent, std::function<void()> press) : QWidget(parent), pressed(std::move(press)) { }

protected:
    // Any mouse button presses the key. Visibility is checked in Choose.
    void mousePressEvent(QMouseEvent*) override { pressed(); }

private:
    std::function<void()> pressed;
};

}   // namespace

QRect TfmNumPad::KeyRect(int digit)
{
    static constexpr int Columns[] = {18, 106, 194};
    static constexpr int Rows[] = {44, 99, 154, 209};
    // Digits 1 to 9 form a 3×3 grid, filled row by row from the top left, and 0 sits under the
    // middle column. For example, 5 gives column (4 % 3 = 1) → x 106 and row (4 / 3 = 1) → y 99.
    if (digit == 0)
        return {Columns[1], Rows[3], KeyWidth, KeyHeight};
    return {Columns[(digit - 1) % 3], Rows[(digit - 1) / 3], KeyWidth, KeyHeight};
}

TfmNumPad::TfmNumPad(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmNumPad");
    setWindowTitle("Quick Memory Access");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(PadWidth, PadHeight);
    auto* picture = new TNumPadPicture(this);
    picture->setObjectName("imNumPad");
    picture->setGeometry(0, 0, PadWidth, PadHeight);
    for (int digit = 0; digit < KeyCount; ++digit) {
        pbNum[digit] = new TKeyArea(picture, [this, digit] { Choose(digit); });
        // Names run pbNum00 to pbNum09.
        pbNum[digit]->setObjectName(QString("pbNum%1").arg(digit, 2, 10, QChar('0')));
        pbNum[digit]->setAccessibleName(QString::number(digit));
        pbNum[digit]->setGeometry(KeyRect(digit));
        pbNum[digit]->hide();
    }
}

void TfmNumPad::Fill(const std::vector<TQuickMemory>& memories)
{
    for (int i = 0; i < KeyCount; ++i) {
        // A key is usable only if its index is within the list and both VFO frequencies are
        // positive. With a shorter list, the trailing keys are hidden.
        const bool usable = i < int(memories.size()) && memories[i].vfoAkHz > 0 && memories[i].vfoBkHz > 0;
        pbNum[i]->setToolTip(usable ? QString::fromStdString(memories[i].DisplayText()) : QString());
        if (usable)
            OutlinePaintBox(pbNum[i], Qt::green);
        else
            pbNum[i]->hide();
    }
}

void TfmNumPad::Choose(int digit)
{
    // A hidden key does nothing, so the pad stays open and chosenId is unchanged.
    if (pbNum[digit]->isHidden())
        return;
    chosenId = std::to_string(digit);
    accept();
}

void TfmNumPad::keyPressEvent(QKeyEvent* event)
{
    // Digits with Ctrl, and all other keys such as Esc, go to QDialog. Esc then closes the pad
    // without calling Choose.
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9 && !(event->modifiers() & Qt::ControlModifier)) {
        Choose(event->key() - Qt::Key_0);
        return;
    }
    QDialog::keyPressEvent(event);
}

}   // namespace tarnwick
