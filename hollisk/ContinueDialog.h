// The question at start: go on listening on last run's port and format?
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class THolliskApp;

class TfmContinue : public QDialog {
    Q_OBJECT
public:
    explicit TfmContinue(THolliskApp& app, QWidget* parent = nullptr);

    // Decides whether the first activation listens at once or shows the serial setup,
    // asking the operator when last run was listening.
    void Ask();

    QLineEdit* ebComPort;
    QLineEdit* ebFormat;
    QPushButton* bnYes;
    QPushButton* bnNo;

private:
    THolliskApp& app;
};
