// An edit box on one of the panel's knobs: the window decides what each key does.
#pragma once
#include <functional>

#include <QLineEdit>

namespace tarnwick {

class TKnobEdit : public QLineEdit {
public:
    TKnobEdit(QWidget* parent, const char* name, QRect place);

    // Returns true when the key is used up.
    std::function<bool(QKeyEvent* event)> keyDown;
    std::function<void(QKeyEvent* event)> keyUp;
    std::function<void(bool focused)> focusChanged;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}   // namespace tarnwick
