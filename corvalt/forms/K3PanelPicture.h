// imK3Panel: our drawing of a K3 front panel, shown until the radio is connected.
// A click on it connects.
#pragma once
#include <QWidget>

class TK3PanelPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int PictureWidth = 902;
    static constexpr int PictureHeight = 295;

    explicit TK3PanelPicture(QWidget* parent);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
