// Connecting radio 1, by the operator or resumed at start, disconnecting and turning off:
// the application does each, the window shows what came of it.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "K3PanelPicture.h"
#include "KeyPanel.h"
#include "LogGrid.h"
#include "MainMenu.h"
#include "TfmPowerOff.h"
#include "TfmRadioPort.h"

void TfmCorvaltMain::ConnectRadio1Click()
{
    fmRadioPort->Ask(app.Settings.RadioComPort, app.Settings.RadioBaud, this);
    if (fmRadioPort->ConnectChosen) {
        SetStatus("Connecting");
        StartAllListeners();
        const TSessionResult result = app.Connect(fmRadioPort->PortName, fmRadioPort->BaudRate, Events(), logLine);
        if (result.Connected)
            ShowConnectedLayout();
        ShowResult(result);
    } else if (fmRadioPort->DisconnectChosen) {
        ShowResult(app.Disconnect());
        StopListener(radioListener);
        StopListener(logRequestListener);
    }
}

void TfmCorvaltMain::ResumeConnection()
{
    if (!app.Resume.RadioPort)
        return;
    SetStatus("Connecting");
    ShowConnectedLayout();
    StartAllListeners();
    ShowResult(app.ResumeConnect(Events(), logLine));
}

void TfmCorvaltMain::TurnOFF1Click()
{
    if (!TfmPowerOff::Confirm(this))
        return;
    ShowResult(app.TurnOff());
    for (TListener* listener : {&radioListener, &logRequestListener, &msgOverListener})
        StopListener(*listener);
}

TRadioEvents TfmCorvaltMain::Events() const
{
    return {radioListener.event, logRequestListener.event, msgOverListener.event, msgStartListener.event};
}

void TfmCorvaltMain::ShowResult(const TSessionResult& result)
{
    SetStatus(QString::fromStdString(result.Status), result.Failure);
    if (!result.Connected) {
        tmLink->stop();
        // Nothing is connected to drop: the operator's next try is another Connect.
        fmRadioPort->OfferDisconnect(false);
        if (!result.Failure.empty()) {
            pnSending->setText(QString::fromStdString(result.Status + ": " + result.Failure));
            pnSending->SetHint(pnSending->text());
        }
        if (!app.Radios.IsConnected(RadioNumber)) {
            logLine.ClearRadioCells();
            sgLog->ShowCells(logLine.Cells);
        }
        return;
    }
    tmLink->start();
    pnSending->setText("");
    pnSending->SetHint("");
    // The operator's next port dialog drops this link before a new one is made, however it
    // was made (a resumed start never went through the dialog).
    fmRadioPort->OfferDisconnect(true);
    ShowLineCleared();
    RefreshKeyHints();
    for (const TMainMenuRow& row : MainMenuRows())
        for (bool TRestartSettings::*applied : result.Applied)
            if (row.Setting == applied)
                Item(row.Item)->setChecked(app.Settings.*applied);
    OfferRadioItems();
}

void TfmCorvaltMain::OfferRadioItems()
{
    Radio1->setEnabled(true);
    Radio1->menuAction()->setEnabled(true);
    for (const TMainMenuRow& row : MainMenuRows())
        if (row.NeedsRadio)
            Item(row.Item)->setEnabled(true);
    pnKeys->setEnabled(true);
}

void TfmCorvaltMain::SetStatus(const QString& text, const std::string& reason)
{
    pnConnecting->setText(text);
    // Why a connect failed (port in use, no answer from the radio) is one glance away.
    pnConnecting->setToolTip(QString::fromStdString(reason));
    pnConnecting->repaint();
}

void TfmCorvaltMain::ShowLinkStatus()
{
    const QString status = QString::fromStdString(app.LinkStatus());
    if (pnConnecting->text() != status)
        SetStatus(status);
}

void TfmCorvaltMain::ShowConnectedLayout()
{
    imK3Panel->hide();
    adjustSize();
}
