/*
 * Hands the edit box's key and focus events to callbacks the owning window may set, each checked
 * for being set before it is called, and lets QLineEdit handle whatever they leave.
 */
#include "KnobEdit.h"

#include <QKeyEvent>

namespace tarnwick {

TKnobEdit::TKnobEdit(QWidget* parent, const char* name, QRect place) : QLineEdit(parent)
{
    setObjectName(name);
    setGeometry(place);
}

void TKnobEdit::keyPressEvent(QKeyEvent* event)
{
    // A key the callback uses up never reaches QLineEdit, so it neither types nor moves the
    // cursor.
    if (keyDown && keyDown(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TKnobEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (keyUp)
        keyUp(event);
    QLineEdit::keyReleaseEvent(event);
}

void TKnobEdit::focusInEvent(QFocusEvent* event)
{
    // The base handler runs first, so the callback sees the box already holding focus.
    QLineEdit::focusInEvent(event);
    if (focusChanged)
        focusChanged(true);
}

void TKnobEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (focusChanged)
        focusChanged(false);
}

}   // namespace tarnwick
