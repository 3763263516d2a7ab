// The four listeners of the driver's events and what each does in the window.
#include <velmora/Events.h>

#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "KeyPanel.h"
#include "LogGrid.h"
#include "MessageExpansion.h"

namespace {

constexpr size_t FrequencyTextCapacity = 11;
constexpr size_t PowerTextCapacity = 3;

}   // namespace

void TfmCorvaltMain::StartListener(TListener& listener, const char* name, std::function<void()> action)
{
    StopListener(listener);
    // Signalled at the start, so each listener acts once at once: the radio cells fill,
    // the sending panel clears.
    listener.event = PlatformCreateEvent(1);
    listener.thread = std::make_unique<TListenerThread>(name, listener.event, std::move(action));
}

void TfmCorvaltMain::StopListener(TListener& listener)
{
    if (listener.thread)
        listener.thread->Stop();
    listener.thread.reset();
    if (listener.event)
        PlatformCloseEvent(listener.event);
    listener.event = 0;
}

void TfmCorvaltMain::StartAllListeners()
{
    StartListener(radioListener, "cv-radio", [this] { RadioAction(); });
    StartListener(logRequestListener, "cv-log-request", [this] { LogContact(); });
    StartListener(msgOverListener, "cv-msg-over", [this] { MsgOverAction(); });
    StartListener(msgStartListener, "cv-msg-start", [this] { MsgStartAction(); });
}

void TfmCorvaltMain::PollRadio()
{
    if (TRadio* radio = app.Radios.Radio(RadioNumber))
        radio->PollReadings();
}

// The driver's getters are read on the user-interface thread, where connecting replaces
// the radio object: a listener reading them on its own thread could meet a radio being replaced.
void TfmCorvaltMain::RadioAction()
{
    PollRadio();
    logLine.Cells[TLogLine::Freq] = app.Radios.FrequencyText(RadioNumber, FrequencyTextCapacity);
    logLine.Cells[TLogLine::Mode] = app.Radios.ModeText(RadioNumber);
    logLine.Cells[TLogLine::Power] = app.Radios.PowerText(RadioNumber).substr(0, PowerTextCapacity);
    sgLog->ShowCells(logLine.Cells);
    // A change of band or mode changes what is a dupe.
    ShowWorkedBefore();
}

void TfmCorvaltMain::MsgOverAction()
{
    // Auto CQ's next call when armed; else the panel is free for what the call typed was worked as.
    ShowAutoCqWaiting();
    ShowWorkedBefore();
}

void TfmCorvaltMain::MsgStartAction()
{
    const int32_t slot = app.Radios.GetMsgId(RadioNumber);
    if (slot >= 0 && slot < 6) {
        pnSending->setText(QString("Sending ") + MessageSlotNames[slot]);
        pnSending->SetHint(pnF[slot]->toolTip());
    }
    pnSending->repaint();
}

void TfmCorvaltMain::SignalLogRequest()
{
    PlatformSetEvent(logRequestListener.event);
}
