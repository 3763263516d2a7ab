/*
 * Asks, on a red dialog, whether to go on with an action that turns the radio off; Confirm builds
 * a fresh dialog over the main window, runs it modally and returns its answer. Confirmed is set
 * only by the Yes handler just before accept, so No, Escape or closing the window all give false.
 */
#include "TfmPowerOff.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <velmora/ModalRunner.h>

TfmPowerOff::TfmPowerOff(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmPowerOff");
    setWindowTitle("Power Off Warning");
    // Without auto-fill the Window colour set below would not be painted behind the label and
    // buttons.
    setAutoFillBackground(true);
    QPalette red = palette();
    red.setColor(QPalette::Window, Qt::red);
    setPalette(red);

    Label1 = new QLabel("Continue this action which will turn off the radio?.", this);
    Label1->setObjectName("Label1");
    Label1->setStyleSheet("color: white; font-weight: bold;");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    bnYes = new QPushButton("Yes", this);
    bnYes->setObjectName("bnYes");
    bnNo = new QPushButton("No", this);
    bnNo->setObjectName("bnNo");
    // Switching the radio off by a stray Enter would be costly: No is the default.
    bnNo->setDefault(true);
    Label1->setAccessibleName(Label1->text());
    bnYes->setAccessibleName("Yes");
    bnNo->setAccessibleName("No");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnYes);
    buttons->addWidget(bnNo);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    setFixedSize(358, 98);
    setTabOrder(bnYes, bnNo);

    connect(bnYes, &QPushButton::clicked, this, [this] {
        Confirmed = true;
        accept();
    });
    connect(bnNo, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmPowerOff::showEvent(QShowEvent* event)
{
    // Cleared on every show, so a dialog shown again never carries an earlier Yes.
    Confirmed = false;
    QDialog::showEvent(event);
}

bool TfmPowerOff::Confirm(QWidget* mainWindow)
{
    TfmPowerOff dialog(mainWindow);
    platform::RunModal(dialog);
    // The dialog lives on this stack frame, so Confirmed can still be read after RunModal returns.
    return dialog.Confirmed;
}
