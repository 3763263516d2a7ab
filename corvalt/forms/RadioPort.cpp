/*
 * A dialog for choosing the radio's serial port and baud rate. Prepare must run before each
 * showing: it lists the ports, selects the preset PortName and BaudRate, and clears both choice
 * flags. Connect stores the chosen texts back into PortName and BaudRate, then accepts. Disconnect
 * only sets its flag. Both buttons swap which of the pair is enabled.
 */
#include "RadioPort.h"

#include <algorithm>
#include <vector>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <CommPort.h>
#include <TextHelpers.h>

#include "BaudRates.h"
#include "TextFields.h"

TfmRadioPort::TfmRadioPort(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmRadioPort");
    setWindowTitle("Setting Up the Radio Port");
    auto* lblPort = new QLabel("Port ", this);
    lblPort->setObjectName("lblPort");
    auto* lblBaud = new QLabel("Baud", this);
    lblBaud->setObjectName("lblBaud");
    cbPort = new QComboBox(this);
    cbPort->setObjectName("cbPort");
    cbPort->setAccessibleName("Port");
    cbBaud = new QComboBox(this);
    cbBaud->setObjectName("cbBaud");
    cbBaud->setAccessibleName("Baud");
    cbBaud->addItems(BaudRateTexts());
    lblPort->setBuddy(cbPort);
    lblBaud->setBuddy(cbBaud);
    bnStart = new QPushButton("Connect", this);
    bnStart->setObjectName("bnStart");
    bnStart->setAccessibleName("Connect");
    bnStart->setDefault(true);
    bnStop = new QPushButton("Disconnect", this);
    bnStop->setObjectName("bnStop");
    bnStop->setAccessibleName("Disconnect");
    bnStop->setEnabled(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblPort, 0, 0);
    grid->addWidget(lblBaud, 0, 1);
    grid->addWidget(cbPort, 1, 0);
    grid->addWidget(cbBaud, 1, 1);
    grid->addWidget(bnStart, 1, 2);
    grid->addWidget(bnStop, 1, 3);
    resize(431, 95);
    connect(bnStart, &QPushButton::clicked, this, &TfmRadioPort::bnStartClick);
    connect(bnStop, &QPushButton::clicked, this, &TfmRadioPort::bnStopClick);
}

void TfmRadioPort::Prepare()
{
    std::vector<std::string> ports;
    ListSerialPorts(ports);
    // Ports are compared as upper-case copies. This makes the order case-blind but textual, so
    // "COM10" sorts before "COM2".
    std::sort(ports.begin(), ports.end(), [](const std::string& a, const std::string& b) {
        return UpperCase(a) < UpperCase(b);
    });
    cbPort->clear();
    for (const std::string& port : ports)
        cbPort->addItem(QString::fromStdString(port));
    SelectText(cbPort, PortName);
    SelectText(cbBaud, BaudRate);
    // If the dialog is closed with neither button, it rejects and both flags stay false.
    ConnectChosen = false;
    DisconnectChosen = false;
    cbPort->setFocus();
}

void TfmRadioPort::bnStartClick()
{
    ConnectChosen = true;
    // Prepare leaves these buttons untouched, so at the next showing only the opposite choice is
    // offered.
    bnStop->setEnabled(true);
    bnStart->setEnabled(false);
    // The chosen texts pass through CutText with limits of 6 and 10 before being kept.
    PortName = CutText(cbPort->currentText().toStdString(), 6);
    BaudRate = CutText(cbBaud->currentText().toStdString(), 10);
    accept();
}

void TfmRadioPort::bnStopClick()
{
    DisconnectChosen = true;
    bnStart->setEnabled(true);
    bnStop->setEnabled(false);
    accept();
}
