// Choosing the serial port and baud rate of the radio's CAT link, or dropping the link.
#pragma once
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

class TfmRadioPort : public QDialog {
    Q_OBJECT
public:
    explicit TfmRadioPort(QWidget* parent = nullptr);

    // Shows the dialog over the main window with the port and baud preset; afterwards
    // ConnectChosen or DisconnectChosen tell what the operator asked for.
    void Ask(const std::string& portName, const std::string& baudRate, QWidget* mainWindow);

    QLabel* lblPort;
    QLabel* lblBaud;
    QComboBox* cbPort;
    QComboBox* cbBaud;
    QPushButton* bnStart;
    QPushButton* bnStop;

    std::string PortName;
    std::string BaudRate;
    bool ConnectChosen = false;
    bool DisconnectChosen = false;

    // Fills the port list from the system and selects the preset values.
    void FormActivate();
    // The next opening offers Disconnect while the radio is connected, else Connect; the opener
    // says so when the link changed without the dialog (a resumed start, a failed connect).
    void OfferDisconnect(bool connected);

private:
    void bnStartClick();
    void bnStopClick();
};
