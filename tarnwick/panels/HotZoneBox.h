// A transparent zone over a key of the panel picture: it outlines itself while the mouse
// is over it and tells a tap from a hold the way the radio's keys do.
#pragma once
#include <functional>

#include <QWidget>

#include "K3HotZones.h"

namespace tarnwick {

class THotZoneBox : public QWidget {
public:
    THotZoneBox(QWidget* parent, const THotZone& zone);

    const THotZone& zone;
    // The operator's HOLD setting in milliseconds.
    std::function<int()> holdMs;
    // Keys that decide on release: true for a hold.
    std::function<void(bool hold)> released;
    // Keys that act at once: true for the right button.
    std::function<void(bool right)> pressed;

    bool Hovered() const { return hovered; }
    void ClearHover();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hovered = false;
    bool down = false;
    Qt::MouseButton downButton = Qt::NoButton;
    quint64 downTime = 0;
};

}   // namespace tarnwick
