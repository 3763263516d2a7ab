// The log line, logging a contact, the CW messages and the serial I/O log.
#include <QAction>
#include <QComboBox>

#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>

#include <DateHelpers.h>
#include <TextHelpers.h>

#include "ContactFiling.h"
#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "KeyPanel.h"
#include "LogGrid.h"
#include "MessageExpansion.h"
#include "SioLog.h"

void TfmCorvaltMain::EnterCell(int column)
{
    logLine.EnterCell(column, UtcNow());
    sgLog->ShowCells(logLine.Cells);
}

// The grid and the worked-before answer are refreshed after every edit, accepted or not. Only an
// accepted edit re-expands the messages, and the hints read the expanded texts, so RefreshKeyHints
// must follow ExpandAndSendMessages.
void TfmCorvaltMain::EditCell(int column, const std::string& text)
{
    const bool accepted = logLine.EditCell(column, text, app);
    sgLog->ShowCells(logLine.Cells);
    ShowWorkedBefore();
    if (accepted) {
        ExpandAndSendMessages();
        RefreshKeyHints();
    }
}

void TfmCorvaltMain::ClearLogLine()
{
    logLine.Clear();
    ShowLineCleared();
}

void TfmCorvaltMain::ShowLineCleared()
{
    // The Station cell is selected and entered before focus moves to the grid, so the next
    // keystrokes land in the call cell.
    sgLog->ShowCellsAndSelect(logLine.Cells, TLogLine::Station);
    EnterCell(TLogLine::Station);
    sgLog->setFocus();
    ShowWorkedBefore();
}

void TfmCorvaltMain::LogContact()
{
    // The operator must not take a contact for logged that was not.
    if (!logLine.CanLog()) {
        ShowFiledNote(QString::fromStdString(logLine.WhyNotLogged()));
        return;
    }
    const std::string record = logLine.Record(UtcNow());
    const TFiling filing = FileContactRecord(app, sioLog, record);
    // The line is the operator's only copy until the contact is on the disk.
    if (filing == TFiling::NotOnDisk) {
        platform::ShowMessage("The contact could not be written to " + app.Paths.DefaultLogFile +
                              ". It is still in the log line.");
        return;
    }
    // Reached for both Filed and SerialIoLogLost, since in both the contact is on the disk.
    // ContactsChanged then refreshes the log window, the intake and the worked-before answer
    // against the log now holding it.
    ClearLogLine();
    ContactsChanged();
    // The lost serial log is reported only after the line is cleared, because the contact itself
    // was filed.
    if (filing == TFiling::SerialIoLogLost)
        ShowSerialIoLogLost();
}

void TfmCorvaltMain::CompleteLastRunsFiling()
{
    // Every outcome reaches the intake call below, so the intake is told the last run's filing is
    // finished even when the contact stays unwritten until the next start.
    switch (CompleteInterruptedFiling(app, sioLog)) {
    case TFiling::NotOnDisk:
        platform::ShowMessage("A contact of the last run could not be completed in " + app.Paths.DefaultLogFile +
                              ". It is tried again at the next start.");
        break;
    case TFiling::SerialIoLogLost: ShowSerialIoLogLost(); break;
    case TFiling::Filed: break;
    }
    intake.LastRunsFilingCompleted();
}

void TfmCorvaltMain::ShowSerialIoLogLost()
{
    fmSioLog->ShowRunning(false);
    Item("PerformSerialIOLogging1")->setChecked(false);
    platform::ShowMessage("Serial I/O Logging stopped: port " + app.Settings.SioLogComPort +
                          " could not be written. The contact is in the log files.");
}

void TfmCorvaltMain::ExpandAndSendMessages()
{
    // PrepareMessages expands the templates from the log line's cells. A false return is taken as
    // no radio connected and only raises this question.
    if (!app.PrepareMessages(logLine))
        platform::WarnYesNo("Radio not connected - connect now?", "Warning no radio");
}

void TfmCorvaltMain::RefreshKeyHints()
{
    // One hint per message slot shows the text that key will send. pnF must hold a panel for every
    // slot in app.Messages.
    for (size_t slot = 0; slot < app.Messages.size(); ++slot)
        pnF[slot]->SetHint(QString::fromStdString(app.Messages[slot].Expanded));
}

void TfmCorvaltMain::KeySlot(int slot)
{
    // With no radio, the key does nothing and the panel is left as it was. This check also allows
    // the radio to be dereferenced further down.
    if (!app.Radios.IsConnected(RadioNumber))
        return;
    // A blank message would key the radio's wait form and nothing after it.
    if (Trim(app.Messages[slot].Expanded).empty()) {
        pnSending->setText(QString(MessageSlotNames[slot]) + " is empty");
        pnSending->SetHint("Nothing is sent: give it a text under Messaging, Edit Current Template");
        pnSending->repaint();
        return;
    }
    // Keyed when the line comes back, it would go out minutes later onto a frequency that
    // may be in use by then.
    TRadio& radio = *app.Radios.Radio(RadioNumber);
    if (!radio.IsAnswering()) {
        pnSending->setText(QString(MessageSlotNames[slot]) + " not sent: radio not answering");
        pnSending->SetHint(
            "Nothing is sent, now or later: check the radio's cable and power, then press the key again");
        pnSending->repaint();
        return;
    }
    radio.Call<TDriverEntry::SENDMSGATINDEX>(slot);
    // Only slot 0 keyed while auto CQ is wanted counts as auto CQ calling. Any other key clears
    // the flag, so ShowAutoCqWaiting shows the armed text instead of the time of the next call.
    autoCqCalling = slot == 0 && app.Settings.WantsAutoCq;
}

void TfmCorvaltMain::StopMessage()
{
    if (!app.Radios.IsConnected(RadioNumber))
        return;
    app.Radios.ForRadios(TRadioPair::Both, true,
                         [](TRadio& radio) { radio.Call<TDriverEntry::STOPAUTOREPEATMESSAGE>(); });
    autoCqCalling = false;
}

void TfmCorvaltMain::ToggleKeyboard()
{
    app.ShowKeyboard(RadioNumber, Item("Keyboard1")->isChecked());
}

void TfmCorvaltMain::ToggleMsgButtons()
{
    if (!Item("ShowMessageButtons1")->isChecked()) {
        app.ShowMsgButtons(RadioNumber, false);
        return;
    }
    // The template is read again and expanded before the buttons are shown, so they appear with
    // the current text.
    app.ReadMessageTemplate();
    ExpandAndSendMessages();
    app.ShowMsgButtons(RadioNumber, true);
    RefreshKeyHints();
}

void TfmCorvaltMain::ToggleAutoCq()
{
    const bool on = Item("AutoCQ1")->isChecked();
    if (!on)
        app.Radios.ForRadios(TRadioPair::Both, true,
                             [](TRadio& radio) { radio.Call<TDriverEntry::STOPAUTOREPEATMESSAGE>(); });
    app.SetAutoCq(on);
    // Cleared whether auto CQ was turned on or off, so a fresh switch-on shows the armed text
    // until slot 0 is keyed.
    autoCqCalling = false;
    ShowAutoCqWaiting();
}

void TfmCorvaltMain::ShowAutoCqWaiting()
{
    QString text;
    // Auto CQ wanted with slot 0 just keyed gives the next-call text from now and AutoCqDelay.
    // Wanted but not calling gives AutoCqArmedText. Not wanted leaves the text empty, which clears
    // the panel.
    if (app.Settings.WantsAutoCq)
        text = autoCqCalling ? QString::fromStdString(AutoCqNextText(UtcNow(), app.Settings.AutoCqDelay))
                             : AutoCqArmedText;
    pnSending->setText(text);
    pnSending->SetHint(text);
    pnSending->repaint();
}

void TfmCorvaltMain::PerformSerialIOLogging1Click()
{
    QAction* item = Item("PerformSerialIOLogging1");
    // The action has already flipped its check mark.
    if (!item->isChecked()) {
        if (sioLog.Running()) {
            sioLog.Stop();
            fmSioLog->ShowRunning(false);
        }
        return;
    }
    if (sioLog.Running()) {
        // The action flipped its tick: it shows what runs.
        item->setChecked(true);
        platform::ShowMessage("Serial I/O Logging is currently using port " + app.Settings.SioLogComPort);
        return;
    }
    if (app.Settings.WantCenteredForms)
        CenterDialog(fmSioLog, false);
    const TRestartSettings& s = app.Settings;
    fmSioLog->Port = s.SioLogComPort;
    fmSioLog->Baud = s.SioLogBaudRate;
    fmSioLog->DataBits = s.SioLogDataBits;
    fmSioLog->StopBits = s.SioLogStopBits;
    fmSioLog->Parity = s.SioLogParity;
    fmSioLog->Prepare();
    platform::RunModal(*fmSioLog);
    if (fmSioLog->StartChosen) {
        // ADIF and ARRL are stored as opposites, so exactly one of the two formats is wanted after
        // a start.
        app.Settings.WantsSioLogAdif = fmSioLog->AdifChosen();
        app.Settings.WantsSioLogArrl = !fmSioLog->AdifChosen();
        app.Settings.SioLogComPort = fmSioLog->cbPort->currentText().toStdString();
        sioLog.Start(app.Settings, app.Settings.SioLogComPort, fmSioLog->cbBaud->currentText().toStdString(),
                     fmSioLog->cbDataBits->currentText().toStdString(),
                     fmSioLog->cbStopBits->currentText().toStdString(),
                     fmSioLog->cbParity->currentText().toStdString());
    } else if (fmSioLog->StopChosen) {
        // A dialog closed with neither choice starts or stops nothing.
        sioLog.Stop();
    }
    // Cancelled, or a port that did not open: the tick shows what runs.
    fmSioLog->ShowRunning(sioLog.Running());
    item->setChecked(sioLog.Running());
}

void TfmCorvaltMain::ResumeSerialIoLog()
{
    // A run that does not resume the serial log also forgets its port in the settings.
    if (!app.Resume.SioLog) {
        app.Settings.SioLogComPort.clear();
        return;
    }
    TRestartSettings& s = app.Settings;
    // Start returns whether the port opened, and the panel and the menu tick both follow that
    // result.
    const bool running =
        sioLog.Start(s, s.SioLogComPort, s.SioLogBaudRate, s.SioLogDataBits, s.SioLogStopBits, s.SioLogParity);
    fmSioLog->ShowRunning(running);
    // The tick shows a resumed log as it shows one started from the menu.
    Item("PerformSerialIOLogging1")->setChecked(running);
}
