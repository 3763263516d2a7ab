// Connecting radio 1, by the operator or resumed at start, disconnecting and turning off.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "K3PanelPicture.h"
#include "KeyPanel.h"
#include "LogGrid.h"
#include "TfmPowerOff.h"
#include "TfmRadioPort.h"

namespace {

constexpr const char* RadioType = "K3";
// RTS and DTR held off: the radio's PTT and keying lines stay quiet.
constexpr const char* ControlLineCode = "PRPD";

} // namespace

void TfmCorvaltMain::ConnectRadio1Click()
{
    fmRadioPort->Ask(app.Settings.RadioComPort, app.Settings.RadioBaud, this);
    if (fmRadioPort->ConnectChosen) {
        SetStatus("Connecting");
        StartAllListeners();
        if (!ConnectRadio(fmRadioPort->BaudRate, fmRadioPort->PortName)) {
            SetStatus("Connect failed", app.ConnectFailure);
            // Nothing is connected to drop: the operator's next try is another Connect.
            fmRadioPort->OfferDisconnect(false);
            return;
        }
        AfterConnect(fmRadioPort->BaudRate, fmRadioPort->PortName);
        PrepareLineAndMessages();
        if (!app.Radios.IsConnected(RadioNumber))
            return;
        Radio1->setEnabled(true);
        Radio1->menuAction()->setEnabled(true);
        ShowConnectedLayout();
        Item("SetParameters1")->setEnabled(true);
        ShowDriverPanels();
        for (const char* name : {"Keyboard1", "ShowMessageButtons1", "SetAutoCQDelay1", "AutoCQ1", "StopMessage1"})
            Item(name)->setEnabled(true);
        Item("Keyboard1")->setChecked(app.Settings.WantsKeyboard);
        app.ShowKeyboard(RadioNumber, app.Settings.WantsKeyboard);
        Item("ShowMessageButtons1")->setChecked(app.Settings.WantsMsgButtons);
        app.ShowMsgButtons(RadioNumber, app.Settings.WantsMsgButtons);
        pnKeys->setEnabled(true);
    } else if (fmRadioPort->DisconnectChosen) {
        DisconnectRadio();
        SetStatus("Disconnected");
    }
}

void TfmCorvaltMain::ResumeConnection()
{
    if (!app.Resume.RadioPort)
        return;
    app.Resume.RadioPort = false;
    SetStatus("Connecting");
    ShowConnectedLayout();
    StartAllListeners();
    const std::string baud = app.Settings.RadioBaud;
    const std::string port = app.Settings.RadioComPort;
    if (!ConnectRadio(baud, port)) {
        SetStatus("Connect failed", app.ConnectFailure);
        return;
    }
    AfterConnect(baud, port);
    // The operator's next port dialog drops this link before a new one is made.
    fmRadioPort->OfferDisconnect(true);
    ShowDriverPanels();

    const bool keyboard = app.Resume.Keyboard;
    app.Resume.Keyboard = false;
    Item("Keyboard1")->setChecked(keyboard);
    app.ShowKeyboard(RadioNumber, keyboard);

    const bool buttons = app.Resume.MsgButtons;
    app.Resume.MsgButtons = false;
    Item("ShowMessageButtons1")->setChecked(buttons);
    app.ShowMsgButtons(RadioNumber, buttons);
    // F1 to F6 key the template whether or not the driver shows its message column.
    PrepareLineAndMessages();

    app.Settings.WantsAutoCq = app.Resume.AutoCq;
    app.Resume.AutoCq = false;
    Item("SetAutoCQDelay1")->setEnabled(true);
    Item("AutoCQ1")->setEnabled(true);
    app.SendAutoCqDelay();
    app.SetAutoCq(app.Settings.WantsAutoCq);
    Item("AutoCQ1")->setChecked(app.Settings.WantsAutoCq);
}

bool TfmCorvaltMain::ConnectRadio(const std::string& baud, const std::string& port)
{
    return app.ConnectRadio(RadioNumber, RadioType, baud, radioListener.event, port, ControlLineCode);
}

void TfmCorvaltMain::AfterConnect(const std::string& baud, const std::string& port)
{
    TRadio& radio = *app.Radios.Radio(RadioNumber);
    radio.SetBaudRate(baud);
    app.ReadRadioRestartFile(RadioNumber);
    app.Settings.RadioBaud = baud;
    app.Settings.RadioComPort = port;
    radio.ReadFrequencyNow();
    radio.ReadModeNow();
}

void TfmCorvaltMain::PrepareLineAndMessages()
{
    ClearLogLine();
    app.ReadMessageTemplate();
    ExpandAndSendMessages();
    RefreshKeyHints();
}

void TfmCorvaltMain::ShowDriverPanels()
{
    TRadio& radio = *app.Radios.Radio(RadioNumber);
    radio.HideConfigPanel();
    radio.HideClosePanel();
    app.Settings.ControlSubsetEnabled ? radio.ShowSmallPanel() : radio.HideSmallPanel();
    radio.DisableMoreFormEscapeKey();
    radio.ShowMoreControls();
    SetStatus("Connected");
    HandOverEvents();
}

void TfmCorvaltMain::HandOverEvents()
{
    TRadio& radio = *app.Radios.Radio(RadioNumber);
    radio.SetLogRequestEvent(logRequestListener.event);
    radio.SetMsgEvents(msgOverListener.event, msgStartListener.event);
}

void TfmCorvaltMain::SetStatus(const QString& text, const std::string& reason)
{
    pnConnecting->setText(text);
    // Why a connect failed (port in use, no answer from the radio) is one glance away.
    pnConnecting->setToolTip(QString::fromStdString(reason));
    pnConnecting->repaint();
}

void TfmCorvaltMain::ShowConnectedLayout()
{
    imK3Panel->hide();
    adjustSize();
}

void TfmCorvaltMain::DisconnectRadio()
{
    app.WriteRadioRestartFile();
    app.Radios.DisconnectRadio(RadioNumber);
    StopListener(radioListener);
    StopListener(logRequestListener);
}

void TfmCorvaltMain::TurnOFF1Click()
{
    if (!TfmPowerOff::Confirm(this))
        return;
    app.Radios.ForRadios(RadioNumber, false, [](TRadio& radio) { radio.TurnOffRadio(); });
    DisconnectRadio();
    StopListener(msgOverListener);
}
