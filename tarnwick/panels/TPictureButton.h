// The compact panels' picture buttons: a small key drawn in code with its caption and,
// for the on/off pairs, a lamp that shows which of the two is in view.
#pragma once
#include <QAbstractButton>
#include <QColor>

namespace tarnwick {

class TPictureButton : public QAbstractButton {
public:
    // A lamp colour makes it one half of an on/off pair; invalid: a plain key.
    TPictureButton(const QString& caption, const char* name, QWidget* parent, QColor lamp = QColor());
    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor lamp;
};

}   // namespace tarnwick
