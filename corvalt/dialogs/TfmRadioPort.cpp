/*
 * Lets the operator pick the serial port and baud rate of the radio link, or drop the link. Ask
 * stores the preset values, refills the port list from the system and runs the dialog modally.
 * Connect takes the two choices and disables itself while enabling Disconnect; Disconnect does the
 * reverse. The next opening therefore offers the opposite action, unless the opener corrects it
 * through OfferDisconnect.
 */
#include "TfmRadioPort.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <velmora/ModalRunner.h>

#include "DialogPlacement.h"
#include "LineSettingTexts.h"
#include "PortChoices.h"
#include "TextFields.h"

TfmRadioPort::TfmRadioPort(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmRadioPort");
    setWindowTitle("Setting Up the Radio Port");
    lblPort = new QLabel("Port ", this);
    lblPort->setObjectName("lblPort");
    lblBaud = new QLabel("Baud", this);
    lblBaud->setObjectName("lblBaud");
    cbPort = new QComboBox(this);
    cbPort->setObjectName("cbPort");
    cbPort->setAccessibleName("Port");
    cbBaud = new QComboBox(this);
    cbBaud->setObjectName("cbBaud");
    cbBaud->setAccessibleName("Baud");
    for (const char* rate : BaudRateChoices)
        cbBaud->addItem(rate);
    bnStart = new QPushButton("Connect", this);
    bnStart->setObjectName("bnStart");
    bnStart->setAccessibleName("Connect");
    bnStop = new QPushButton("Disconnect", this);
    bnStop->setObjectName("bnStop");
    bnStop->setAccessibleName("Disconnect");
    bnStop->setEnabled(false);
    lblPort->setBuddy(cbPort);
    lblBaud->setBuddy(cbBaud);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblPort, 0, 0);
    layout->addWidget(cbPort, 0, 1);
    layout->addWidget(lblBaud, 0, 2);
    layout->addWidget(cbBaud, 0, 3);
    layout->addWidget(bnStart, 1, 1);
    layout->addWidget(bnStop, 1, 3);
    setFixedSize(431, 95);
    setTabOrder(cbPort, cbBaud);
    setTabOrder(cbBaud, bnStart);
    setTabOrder(bnStart, bnStop);

    connect(bnStart, &QPushButton::clicked, this, &TfmRadioPort::bnStartClick);
    connect(bnStop, &QPushButton::clicked, this, &TfmRadioPort::bnStopClick);
}

void TfmRadioPort::FormActivate()
{
    cbPort->clear();
    for (const std::string& name : SystemPortChoices())
        cbPort->addItem(QString::fromStdString(name));
    // MatchFixedString compares without regard to case. A preset port not in the list gives index
    // −1, which leaves the box with no selection.
    cbPort->setCurrentIndex(cbPort->findText(QString::fromStdString(PortName), Qt::MatchFixedString));
    // Uses the default exact, case-sensitive match against the fixed baud list.
    cbBaud->setCurrentIndex(cbBaud->findText(QString::fromStdString(BaudRate)));
    ConnectChosen = false;
    DisconnectChosen = false;
    (bnStart->isEnabled() ? bnStart : bnStop)->setDefault(true);
    cbPort->setFocus();
}

void TfmRadioPort::Ask(const std::string& portName, const std::string& baudRate, QWidget* mainWindow)
{
    PortName = portName;
    BaudRate = baudRate;
    PlaceOnMainWindow(*this, mainWindow);
    FormActivate();
    platform::RunModal(*this);
}

void TfmRadioPort::OfferDisconnect(bool connected)
{
    bnStop->setEnabled(connected);
    bnStart->setEnabled(!connected);
}

void TfmRadioPort::bnStartClick()
{
    ConnectChosen = true;
    // Swapped before the dialog closes, so a later Ask offers Disconnect.
    OfferDisconnect(true);
    // The results pass through CutText with 6 for the port and 10 for the baud.
    PortName = CutText(cbPort->currentText().toStdString(), 6);
    BaudRate = CutText(cbBaud->currentText().toStdString(), 10);
    accept();
}

void TfmRadioPort::bnStopClick()
{
    DisconnectChosen = true;
    OfferDisconnect(false);
    accept();
}
