/*
 * Asks for the operator's own call sign in a fixed-width dialog. The OK button checks the text
 * through OwnCallFromText and accepts only a call that function returns. A refused entry shows the
 * reason under the edit box and keeps the dialog open. Ask runs the dialog modally and returns
 * Call only after it is accepted.
 */
#include "TfmOwnCall.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <velmora/ModalRunner.h>

#include "DialogPlacement.h"
#include "OwnCall.h"

TfmOwnCall::TfmOwnCall(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmOwnCall");
    setWindowTitle("Your Call Sign");
    Label1 =
        new QLabel(QString("The messages sign as %1. Your call sign, to key in its place:").arg(PlaceholderCall), this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    edOwnCall = new QLineEdit(this);
    edOwnCall->setObjectName("edOwnCall");
    // Input is capped at 10 characters.
    edOwnCall->setMaxLength(10);
    lbCheck = new QLabel(this);
    // Its text is what a screen reader says of it.
    lbCheck->setObjectName("lbCheck");
    bnOK = new QPushButton("OK", this);
    bnOK->setObjectName("bnOK");
    bnOK->setDefault(true);
    bnCancel = new QPushButton("Cancel", this);
    bnCancel->setObjectName("bnCancel");
    Label1->setAccessibleName(Label1->text());
    edOwnCall->setAccessibleName("Your call sign");
    bnOK->setAccessibleName("OK");
    bnCancel->setAccessibleName("Cancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(edOwnCall);
    layout->addWidget(lbCheck);
    layout->addLayout(buttons);
    setFixedWidth(360);
    setTabOrder(edOwnCall, bnOK);
    setTabOrder(bnOK, bnCancel);

    connect(bnOK, &QPushButton::clicked, this, &TfmOwnCall::bnOKClick);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only on the operator's typing, so the reason shown clears as soon as they
    // start to correct it.
    connect(edOwnCall, &QLineEdit::textEdited, lbCheck, &QLabel::clear);
}

void TfmOwnCall::showEvent(QShowEvent* event)
{
    PlaceOnMainWindow(*this, parentWidget());
    edOwnCall->setFocus();
    QDialog::showEvent(event);
}

void TfmOwnCall::bnOKClick()
{
    // A call the log line would refuse would go out on the air: say so and keep the dialog.
    Call = OwnCallFromText(edOwnCall->text().toStdString());
    if (Call.empty()) {
        const QString text = edOwnCall->text().trimmed();
        // The message quotes the trimmed entry in capitals: " ab " gives "AB is not a call sign";
        // only blanks ask for a call sign instead.
        lbCheck->setText(text.isEmpty() ? "Type your call sign, or Cancel"
                                        : QString("%1 is not a call sign").arg(text.toUpper()));
        edOwnCall->setFocus();
        return;
    }
    accept();
}

std::string TfmOwnCall::Ask(QWidget* mainWindow)
{
    TfmOwnCall dialog(mainWindow);
    // Cancel, Escape and closing the window all return an empty text.
    return platform::RunModal(dialog) == QDialog::Accepted ? dialog.Call : "";
}
