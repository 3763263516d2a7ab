#include "Drawing.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr const char* OutlineColourProperty = "velmoraOutlineColour";

// Paints the box's own content first, then the frame over it, on every repaint, so the
// frame stays while the box is shown.
class TOutlinePainter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || event->type() != QEvent::Paint)
            return false;
        QVariant colour = box->property(OutlineColourProperty);
        if (!colour.isValid())
            return false;
        static_cast<QObject*>(box)->event(event);   // straight to the box: filters are not asked again
        QPainter painter(box);
        painter.setPen(colour.value<QColor>());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box->rect().adjusted(0, 0, -1, -1));
        return true;
    }
};

TOutlinePainter& OutlinePainter()
{
    static TOutlinePainter* painter = new TOutlinePainter;   // lives as long as the widgets it serves
    return *painter;
}

}   // namespace

void OutlinePaintBox(QWidget* paintBox, const QColor& colour)
{
    if (!paintBox)
        return;
    paintBox->show();
    if (paintBox->property(OutlineColourProperty).value<QColor>() == colour)
        return;
    paintBox->setProperty(OutlineColourProperty, colour);
    paintBox->installEventFilter(&OutlinePainter());
    paintBox->update();
}
