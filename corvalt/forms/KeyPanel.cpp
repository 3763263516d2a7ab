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
    // Every key grows with the row when a status cell needs a second line.
    setMinimumHeight(RowHeight);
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

void TKeyPanel::SetWraps()
{
    wraps = true;
    setWordWrap(true);
    // The row, not the text, sets the width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FitText();
}

void TKeyPanel::setText(const QString& text)
{
    QLabel::setText(text);
    FitText();
    Name();
}

void TKeyPanel::FitText()
{
    if (wraps) {
        const QRect inside = contentsRect();
        const QRect lines = fontMetrics().boundingRect(QRect(0, 0, inside.width(), QWIDGETSIZE_MAX),
                                                       Qt::TextWordWrap | alignment(), text());
        setMinimumHeight(std::max(RowHeight, lines.height() + height() - inside.height()));
    } else
        // A status longer than the cell widens it rather than be cut off.
        setMinimumWidth(std::max(narrowest, fontMetrics().horizontalAdvance(text()) + 2 * TextMargin));
}

void TKeyPanel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // The lines a text needs depend on the width the row gave the cell.
    if (wraps)
        FitText();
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
