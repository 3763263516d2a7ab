/*
 * Builds the serial-log setup dialog: five drop-down lists for the port and line settings, a
 * two-choice format group, and Connect and Disconnect buttons. Before each showing the caller
 * fills it with Prepare, sets the format with SelectFormat and the buttons with ShowListening,
 * runs it, then reads StartChosen or StopChosen and the chosen texts. Both buttons close it
 * through accept, so the flags, not the dialog result, tell which action was asked for; closing it
 * any other way leaves both false.
 */
#include "SioLogDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

#include "CommPort.h"
#include "LineSettingTexts.h"
#include "TextHelpers.h"

namespace {

constexpr const char* FormatChoices[] = {"ADIF", "ARRL Log Book"};

// Puts the caption in row 0 and the list below it in row 1 of the given column, so each setting
// forms its own column.
QComboBox* AddList(QGridLayout* grid, int column, const char* caption, const char* name)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    grid->addWidget(new QLabel(caption), 0, column);
    grid->addWidget(list, 1, column);
    return list;
}

template <size_t N> void FillList(QComboBox* list, const char* const (&items)[N])
{
    for (const char* item : items)
        list->addItem(item);
}

// A text not in the list makes findText return -1, which leaves the list with no selection.
void SelectText(QComboBox* list, const std::string& text)
{
    list->setCurrentIndex(list->findText(QString::fromStdString(text)));
}

std::string TextOf(const QComboBox* list)
{
    return list->currentText().toStdString();
}

}   // namespace

TfmSioLog::TfmSioLog(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmSioLog");
    setWindowTitle("Setting Up Serial I/O Log");
    auto* grid = new QGridLayout;
    cbPort = AddList(grid, 0, "Port ", "cbPort");
    cbBaud = AddList(grid, 1, "Baud Rate", "cbBaud");
    cbDataBits = AddList(grid, 2, "Data Bits", "cbDataBits");
    cbStopBits = AddList(grid, 3, "Stop Bits", "cbStopBits");
    cbParity = AddList(grid, 4, "Parity", "cbParity");
    FillList(cbBaud, BaudRateChoices);
    FillList(cbDataBits, DataBitsChoices);
    FillList(cbStopBits, StopBitsChoices);
    FillList(cbParity, ParityChoices);

    auto* formatBox = new QGroupBox("  Serial Log Format  ");
    formatBox->setObjectName("rgLogFormat");
    auto* formatRow = new QHBoxLayout(formatBox);
    rgLogFormat = new QButtonGroup(this);
    // Each button's id is its index in FormatChoices, which FormatIndex and SelectFormat rely on.
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(FormatChoices[i]);
        rgLogFormat->addButton(item, i);
        formatRow->addWidget(item);
    }

    bnStart = new QPushButton("Connect");
    bnStart->setObjectName("bnStart");
    bnStop = new QPushButton("Disconnect");
    bnStop->setObjectName("bnStop");
    bnStop->setEnabled(false);
    // Without auto-default, Enter in a list presses neither Connect nor Disconnect.
    bnStart->setAutoDefault(false);
    bnStop->setAutoDefault(false);
    connect(bnStart, &QPushButton::clicked, this, &TfmSioLog::bnStartClick);
    connect(bnStop, &QPushButton::clicked, this, &TfmSioLog::bnStopClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnStart);
    buttons->addWidget(bnStop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(formatBox);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmSioLog::Prepare(const std::string& port)
{
    std::vector<std::string> ports;
    ListSerialPorts(ports);
    OrderComPorts(ports);
    cbPort->clear();
    for (const std::string& name : ports)
        cbPort->addItem(QString::fromStdString(name));
    // A port the system does not offer leaves no port selected.
    cbPort->setCurrentIndex(cbPort->findText(QString::fromStdString(port), Qt::MatchFixedString));   // com5 is COM5
    SelectText(cbParity, "None");
    SelectText(cbStopBits, "1");
    SelectText(cbDataBits, "8");
    SelectText(cbBaud, "9600");
    // Cleared so that a result from the previous showing is not read again.
    startChosen = false;
    stopChosen = false;
}

int TfmSioLog::FormatIndex() const
{
    // checkedId gives -1 while no button is checked.
    return rgLogFormat->checkedId();
}

void TfmSioLog::SelectFormat(int index)
{
    // Any index other than 0 or 1 has no button and falls through to clearing the group.
    if (QAbstractButton* item = rgLogFormat->button(index)) {
        item->setChecked(true);
        return;
    }
    // No format: clear the group, which exclusive buttons do not allow directly.
    rgLogFormat->setExclusive(false);
    for (QAbstractButton* button : rgLogFormat->buttons())
        button->setChecked(false);
    rgLogFormat->setExclusive(true);
}

void TfmSioLog::ShowListening(bool listening)
{
    bnStart->setEnabled(!listening);
    bnStop->setEnabled(listening);
}

std::string TfmSioLog::PortText() const
{
    return TextOf(cbPort);
}
std::string TfmSioLog::BaudText() const
{
    return TextOf(cbBaud);
}
std::string TfmSioLog::DataBitsText() const
{
    return TextOf(cbDataBits);
}
std::string TfmSioLog::StopBitsText() const
{
    return TextOf(cbStopBits);
}
std::string TfmSioLog::ParityText() const
{
    return TextOf(cbParity);
}

void TfmSioLog::bnStartClick()
{
    startChosen = true;
    accept();
}

void TfmSioLog::bnStopClick()
{
    stopChosen = true;
    accept();
}
