// "SWR Readout": the SWR the radio reads during a timed SWR check the host started while
// no panel of the radio is open. Esc ends the check; Shift+Esc ends it and asks the ATU
// to tune.
#pragma once
#include <QDialog>
#include <string>

#include "DriverWindows.h"

class QLabel;
class QTimer;

namespace tarnwick {

class TfmSWR : public QDialog {
public:
    static constexpr int ClientWidth = 271, ClientHeight = 100;

    explicit TfmSWR(QWidget* parent = nullptr);

    // Shows the reading modally until the operator closes the window.
    TSwrReadoutClose ShowReading(const std::string& text);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QLabel* lblSWR = nullptr;
    QTimer* tmSampleSwr = nullptr;
    bool touchUp = false;
    bool sample = false;
};

}   // namespace tarnwick
