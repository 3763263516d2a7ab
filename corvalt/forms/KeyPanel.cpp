#include "KeyPanel.h"

#include <QMouseEvent>

TKeyPanel::TKeyPanel(const QString& name, const QString& caption, int width, QWidget* parent) : QLabel(caption, parent)
{
    setObjectName(name);
    setAccessibleName(caption.isEmpty() ? name : caption);
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setMinimumWidth(width);
    setFixedHeight(25);
}

void TKeyPanel::SetHint(const QString& hint)
{
    setToolTip(hint);
}

void TKeyPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
        emit Clicked();
    QLabel::mouseReleaseEvent(event);
}
