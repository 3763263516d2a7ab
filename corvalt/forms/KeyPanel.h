// One key of the key row (pnF1, pnEsc, ...) or a status panel: a raised panel with a
// centred caption and a hint, that the operator may click.
#pragma once
#include <QLabel>

class TKeyPanel : public QLabel {
    Q_OBJECT
public:
    TKeyPanel(const QString& name, const QString& caption, int width, QWidget* parent);
    void SetHint(const QString& hint);
    // What the panel is, for a screen reader: "Sending status".
    void SetRole(const QString& role);
    // The text also goes into the accessible name ("Sending status: Sending CQ"), so a screen
    // reader hears each status as it appears.
    void setText(const QString& text);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Name();

    static constexpr int TextMargin = 6;
    QString role;
    int narrowest = 0;
};
