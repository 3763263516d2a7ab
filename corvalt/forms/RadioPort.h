// TfmRadioPort, "Setting Up the Radio Port": the operator picks the radio's port and
// baud rate and chooses Connect or Disconnect; the main window does the work.
#pragma once
#include <string>

#include <QDialog>

class QComboBox;
class QPushButton;

class TfmRadioPort : public QDialog {
    Q_OBJECT
public:
    explicit TfmRadioPort(QWidget* parent);

    // Fills the port list from the system and selects the preset texts; clears the choices.
    void Prepare();

    std::string PortName;
    std::string BaudRate;
    bool ConnectChosen = false;
    bool DisconnectChosen = false;

private:
    void bnStartClick();
    void bnStopClick();

    QComboBox* cbPort;
    QComboBox* cbBaud;
    QPushButton* bnStart;
    QPushButton* bnStop;
};
