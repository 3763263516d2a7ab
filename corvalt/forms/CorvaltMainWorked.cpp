// Worked before: the default log read at start beside the window, the sending panel and the
// STN.WRKD cell telling at each keystroke whether the call is a dupe or was worked, and the
// log window following the same call.
#include <QMetaObject>
#include <QTimer>

#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "KeyPanel.h"
#include "LogGrid.h"
#include "TfmShowLog.h"
#include "WsjtxHighlighter.h"

void TfmCorvaltMain::StartLoadingLog()
{
    // The window opens at once; the answers come when the log is in.
    app.ContactLog.StartLoading(app.Paths.DefaultLogFile, [this] {
        QMetaObject::invokeMethod(
            this, [this] { TakeLoadedLog(); }, Qt::QueuedConnection);
    });
}

void TfmCorvaltMain::TakeLoadedLog()
{
    if (!app.ContactLog.TakeLoaded())
        return;
    if (const size_t skipped = app.ContactLog.Skipped())
        ShowFiledNote(QString("%1 line%2 of the log skipped: no contact").arg(skipped).arg(skipped == 1 ? "" : "s"));
    ContactsChanged();
}

void TfmCorvaltMain::ContactsChanged()
{
    if (fmShowLog)
        fmShowLog->Refresh();
    intake.LogChanged();
    ShowWorkedBefore();
    // A message box waits until the filing step has returned.
    for (const std::string& problem : app.Forwarder.TakeProblems())
        QTimer::singleShot(0, this, [problem] { platform::ShowMessage(problem); });
}

void TfmCorvaltMain::ShowWorkedBefore()
{
    TWorkedAnswer answer;
    if (logLine.CanLog())
        answer = app.ContactLog.WorkedBefore(logLine.Cells[TLogLine::Station],
                                             BandOfLoggedFrequency(logLine.Cells[TLogLine::Freq]),
                                             logLine.Cells[TLogLine::Mode]);
    sgLog->MarkDupe(answer.Kind == TWorked::Dupe);
    if (fmShowLog)
        fmShowLog->Follow(logLine.Cells[TLogLine::Station]);
    // A message being sent or a note about a contact just filed keeps the panel; the answer
    // comes back when it is cleared.
    if (!pnSending->text().isEmpty() && pnSending->text() != workedText)
        return;
    workedText = QString::fromStdString(WorkedBeforeText(answer));
    if (pnSending->text() != workedText) {
        pnSending->setText(workedText);
        pnSending->SetHint(workedText);
    }
}

void TfmCorvaltMain::ShowLog1Click()
{
    // Open already: the operator asks for the list itself.
    if (fmShowLog) {
        fmShowLog->TakeKeyboard();
        return;
    }
    fmShowLog = new TfmShowLog(app.ContactLog, sgLog->ColumnWidths(), this);
    connect(fmShowLog, &TfmShowLog::BackToLogLine, this, [this] {
        activateWindow();
        raise();
        sgLog->setFocus();
    });
    fmShowLog->Follow(logLine.Cells[TLogLine::Station]);
    fmShowLog->show();
}
