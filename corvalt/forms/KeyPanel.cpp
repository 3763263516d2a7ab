#include "KeyPanel.h"

#include <QMouseEvent>

#include <algorithm>

TKeyPanel::TKeyPanel(const QString& name, const QString& caption, int width, QWidget* parent) : QLabel(caption, parent)
{
    setObjectName(name);
    role = caption.isEmpty() ? name : caption;
    Name();
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setMinimumWidth(width);
    narrowest = width;
    setFixedHeight(25);
}

void TKeyPanel::SetHint(const QString& hint)
{
    setToolTip(hint);
}

void TKeyPanel::SetRole(const QString& newRole)
{
    role = newRole;
    Name();
}

void TKeyPanel::setText(const QString& text)
{
    QLabel::setText(text);
    // A status longer than the cell widens it (and the window) rather than be cut off.
    setMinimumWidth(std::max(narrowest, fontMetrics().horizontalAdvance(text) + 2 * TextMargin));
    Name();
}

void TKeyPanel::Name()
{
    // A caption that is the role already is not said twice.
    const QString shown = text();
    setAccessibleName(shown.isEmpty() || shown == role ? role : role + ": " + shown);
}

void TKeyPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
        emit Clicked();
    QLabel::mouseReleaseEvent(event);
}
