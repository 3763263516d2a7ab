// The serial setup dialog: the port to listen on, its line settings and the log format.
#pragma once
#include <QDialog>
#include <string>

class QButtonGroup;
class QComboBox;
class QPushButton;

class TfmSioLog : public QDialog {
    Q_OBJECT
public:
    explicit TfmSioLog(QWidget* parent = nullptr);

    // Before each showing: the system's ports with the handed one selected, the line
    // settings back to 9600 8N1, no result yet.
    void Prepare(const std::string& port);
    // 0 "ADIF", 1 "ARRL Log Book", -1 none.
    int FormatIndex() const;
    void SelectFormat(int index);
    // Which button closed it.
    bool StartChosen() const { return startChosen; }
    bool StopChosen() const { return stopChosen; }
    // Connect is offered while not listening, Disconnect while listening.
    void ShowListening(bool listening);

    std::string PortText() const;
    std::string BaudText() const;
    std::string DataBitsText() const;
    std::string StopBitsText() const;
    std::string ParityText() const;

    QComboBox* cbPort;
    QComboBox* cbBaud;
    QComboBox* cbDataBits;
    QComboBox* cbStopBits;
    QComboBox* cbParity;
    QPushButton* bnStart;
    QPushButton* bnStop;
    QButtonGroup* rgLogFormat;

private:
    void bnStartClick();
    void bnStopClick();

    bool startChosen = false;
    bool stopChosen = false;
};
