/*
 * A dialog for the serial I/O log's port, line settings and log format. Each setting is a label
 * above a combo box in its own grid column. Prepare lists the current ports, selects the handed
 * texts and clears both result flags. Connect and Disconnect set their flag, flip which button is
 * enabled, and accept. The format is read through AdifChosen.
 */
#include "SioLog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <span>

#include "ComboText.h"
#include "LineSettingTexts.h"
#include "PortChoices.h"

namespace {

QComboBox* AddList(QGridLayout* grid, int column, const char* name, const char* caption,
                   std::span<const char* const> items = {})
{
    QWidget* parent = grid->parentWidget();
    auto* label = new QLabel(caption, parent);
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // The caption is trimmed for the accessible name, so "Port " is read out as "Port".
    box->setAccessibleName(QString(caption).trimmed());
    for (const char* item : items)
        box->addItem(item);
    label->setBuddy(box);
    grid->addWidget(label, 0, column);
    grid->addWidget(box, 1, column);
    return box;
}

}   // namespace

TfmSioLog::TfmSioLog(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmSioLog");
    setWindowTitle("Setting Up Serial I/O Log");
    auto* grid = new QGridLayout(this);
    // The port list starts empty here; Prepare fills it.
    cbPort = AddList(grid, 0, "cbPort", "Port ");
    cbBaud = AddList(grid, 1, "cbBaud", "Baud", BaudRateChoices);
    cbDataBits = AddList(grid, 2, "cbDataBits", "Data Bits", DataBitsChoices);
    cbStopBits = AddList(grid, 3, "cbStopBits", "Stop Bits", StopBitsChoices);
    cbParity = AddList(grid, 4, "cbParity", "Parity", ParityChoices);
    bnStart = new QPushButton("Connect", this);
    bnStart->setObjectName("bnStart");
    bnStart->setAccessibleName("Connect");
    bnStop = new QPushButton("Disconnect", this);
    bnStop->setObjectName("bnStop");
    bnStop->setAccessibleName("Disconnect");
    bnStop->setEnabled(false);
    auto* rgLogFormat = new QGroupBox("  Serial Log Format  ", this);
    rgLogFormat->setObjectName("rgLogFormat");
    auto* formats = new QHBoxLayout(rgLogFormat);
    arrl = new QRadioButton("ARRL Log Book", rgLogFormat);
    arrl->setAccessibleName("ARRL Log Book");
    adif = new QRadioButton("ADIF", rgLogFormat);
    adif->setAccessibleName("ADIF");
    // ARRL is the default format. Both buttons share one group box, so checking one unchecks the
    // other.
    arrl->setChecked(true);
    formats->addWidget(arrl);
    formats->addWidget(adif);
    grid->addWidget(rgLogFormat, 2, 0, 1, 3);
    grid->addWidget(bnStart, 2, 3);
    grid->addWidget(bnStop, 2, 4);
    // This size is taken once the grid is complete, so the dialog cannot be resized.
    setFixedSize(sizeHint());
    connect(bnStart, &QPushButton::clicked, this, [this] {
        StartChosen = true;
        // Like ShowRunning, the button states carry over to the next showing, since Prepare does
        // not reset them.
        ShowRunning(true);
        accept();
    });
    connect(bnStop, &QPushButton::clicked, this, [this] {
        StopChosen = true;
        ShowRunning(false);
        accept();
    });
}

void TfmSioLog::Prepare()
{
    cbPort->clear();
    for (const std::string& port : SystemPortChoices())
        cbPort->addItem(QString::fromStdString(port));
    SelectText(cbPort, Port);
    SelectText(cbBaud, Baud);
    SelectText(cbDataBits, DataBits);
    SelectText(cbStopBits, StopBits);
    SelectText(cbParity, Parity);
    StartChosen = false;
    StopChosen = false;
}

void TfmSioLog::ShowRunning(bool running)
{
    bnStart->setEnabled(!running);
    bnStop->setEnabled(running);
}

bool TfmSioLog::AdifChosen() const
{
    return adif->isChecked();
}
