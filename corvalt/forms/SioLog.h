// TfmSioLog, "Setting Up Serial I/O Log": the port and line settings for sending each
// logged contact to a logging program, and Connect or Disconnect.
#pragma once
#include <string>

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

class TfmSioLog : public QDialog {
    Q_OBJECT
public:
    explicit TfmSioLog(QWidget* parent);

    // Fills the port list with the ports present now, selects the handed texts, clears the results.
    void Prepare();
    // Connect enabled and Disconnect disabled when off; the other way round when on.
    void ShowRunning(bool running);
    bool AdifChosen() const;

    std::string Port, Baud, DataBits, StopBits, Parity;
    bool StartChosen = false;
    bool StopChosen = false;

    QComboBox* cbPort;
    QComboBox* cbBaud;
    QComboBox* cbDataBits;
    QComboBox* cbStopBits;
    QComboBox* cbParity;

private:
    QPushButton* bnStart;
    QPushButton* bnStop;
    QRadioButton* arrl;
    QRadioButton* adif;
};
