/*
 * Builds the start-up question and, in Ask, sets app.AskForPort, which the main window's first
 * activation reads to choose between the serial setup (true) and going on with the stored port
 * (false). The question is shown only when a port is stored and last run was listening. A Yes
 * counts only while that port is still among the serial ports listed now.
 */
#include "ContinueDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "CommPort.h"
#include "TextHelpers.h"
#include "HolliskApp.h"
#include <velmora/ModalRunner.h>

namespace {

QLineEdit* ReadOnlyText(const char* name)
{
    auto* text = new QLineEdit;
    text->setObjectName(name);
    text->setReadOnly(true);
    return text;
}

// The ports are listed at the moment of asking, so a port unplugged since last run is caught
// before any listening starts on it.
bool PortPresent(const std::string& port)
{
    std::vector<std::string> ports;
    ListSerialPorts(ports);
    return std::any_of(ports.begin(), ports.end(), [&](const std::string& name) { return SameText(name, port); });
}

}   // namespace

TfmContinue::TfmContinue(THolliskApp& app, QWidget* parent) : QDialog(parent), app(app)
{
    setObjectName("fmContinue");
    setWindowTitle("Continue Serial I/O");
    ebComPort = ReadOnlyText("ebComPort");
    ebFormat = ReadOnlyText("ebFormat");
    bnYes = new QPushButton("Yes");
    bnYes->setObjectName("bnYes");
    bnNo = new QPushButton("No");
    bnNo->setObjectName("bnNo");
    connect(bnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnNo, &QPushButton::clicked, this, &QDialog::reject);

    auto* question = new QHBoxLayout;
    question->addWidget(new QLabel("Continue Serial I/O Using Port "));
    question->addWidget(ebComPort);
    question->addWidget(new QLabel(" and  "));
    question->addWidget(ebFormat);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnYes);
    buttons->addWidget(bnNo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(question);
    layout->addLayout(buttons);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmContinue::Ask()
{
    // Without a stored port there is nothing to listen on: set one up first.
    if (app.Port.empty()) {
        app.AskForPort = true;
        return;
    }
    if (!app.WantsSioLog) {
        app.AskForPort = false;
        return;
    }
    ebComPort->setText(QString::fromStdString(app.Port));
    ebFormat->setText(QString::fromStdString(app.FormatName()));
    // A No, or a port that is no longer present, leaves AskForPort true and the serial setup opens
    // instead. PortPresent runs only after a Yes, because && stops at the first false.
    app.AskForPort = !(platform::RunModal(*this) == QDialog::Accepted && PortPresent(app.Port));
}
