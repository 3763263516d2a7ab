// The question of the first start: the operator's own call, for the messages keyed.
#pragma once
#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TfmOwnCall : public QDialog {
    Q_OBJECT
public:
    explicit TfmOwnCall(QWidget* parent = nullptr);

    // Asks the operator; the call in capitals, or empty when the question was cancelled.
    static std::string Ask(QWidget* mainWindow);

    QLabel* Label1;
    QLineEdit* edOwnCall;
    QLabel* lbCheck;
    QPushButton* bnOK;
    QPushButton* bnCancel;
    std::string Call;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bnOKClick();
};
