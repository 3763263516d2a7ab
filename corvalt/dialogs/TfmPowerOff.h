// The last question before the radio is switched off from the program.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

class TfmPowerOff : public QDialog {
    Q_OBJECT
public:
    explicit TfmPowerOff(QWidget* parent = nullptr);

    // Asks the operator; true only on "Yes".
    static bool Confirm(QWidget* mainWindow);

    QLabel* Label1;
    QPushButton* bnYes;
    QPushButton* bnNo;
    bool Confirmed = false;

protected:
    void showEvent(QShowEvent* event) override;
};
