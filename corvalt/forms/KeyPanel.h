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
    // The panel keeps the width the row leaves it and a long text goes onto more lines, so
    // the window keeps its size and no status is cut off at its edge.
    void SetWraps();
    // The text also goes into the accessible name ("Sending status: Sending CQ"), so a screen
    // reader hears each status as it appears.
    void setText(const QString& text);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Name();
    void FitText();

    static constexpr int TextMargin = 6;
    static constexpr int RowHeight = 25;
    QString role;
    int narrowest = 0;
    bool wraps = false;
};
