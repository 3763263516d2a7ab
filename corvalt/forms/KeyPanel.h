// One key of the key row (pnF1, pnEsc, ...) or a status panel: a raised panel with a
// centred caption and a hint, that the operator may click.
#pragma once
#include <QLabel>

class TKeyPanel : public QLabel {
    Q_OBJECT
public:
    TKeyPanel(const QString& name, const QString& caption, int width, QWidget* parent);
    void SetHint(const QString& hint);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
