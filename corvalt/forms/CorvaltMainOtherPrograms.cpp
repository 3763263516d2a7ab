// "Accept Contacts from Other Programs": the UDP port where WSJT-X, JTDX, JS8Call and fldigi
// send their logged contacts, the short note in the status area for each one filed, and the
// calls worked before highlighted in WSJT-X's and JTDX's band activity.
#include <QAction>
#include <QTimer>

#include <velmora/Messages.h>

#include <DateHelpers.h>

#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "KeyPanel.h"
#include "LoggerUdpListener.h"
#include "WsjtxHighlighter.h"

namespace {

constexpr int FiledNoteMs = 5000;

}   // namespace

void TfmCorvaltMain::AcceptContactsFromOtherPrograms1Click()
{
    QAction* item = Item("AcceptContactsFromOtherPrograms1");
    app.Settings.WantsLoggerUdp = item->isChecked();
    if (!item->isChecked()) {
        loggerUdp.reset();
        highlighter.reset();
        return;
    }
    OpenLoggerUdp();
}

void TfmCorvaltMain::OpenLoggerUdp()
{
    // The listener goes before the highlighter its thread calls.
    loggerUdp.reset();
    highlighter =
        std::make_unique<TWsjtxHighlighter>(app.ContactLog, [this](const TUdpPeer& to, const std::string& datagram) {
            if (loggerUdp)
                loggerUdp->SendTo(to, datagram);
        });
    highlighter->SetColors(app.Paths.LoggerHighlightDupe, app.Paths.LoggerHighlightWorked);
    loggerUdp = std::make_unique<TLoggerUdpListener>(
        [this](std::vector<TOtherContact>& contacts) { FileOtherContacts(contacts); },
        [this](std::vector<TWsjtxHeard>& heard) {
            for (const TWsjtxHeard& news : heard)
                highlighter->Hear(news);
        });
    diskFailureShown = false;
    const TAppPaths& paths = app.Paths;
    if (loggerUdp->Start(paths.LoggerUdpAddress, paths.LoggerUdpPort, paths.LoggerUdpAllow))
        return;
    const std::string reason = loggerUdp->Error();
    loggerUdp.reset();
    highlighter.reset();
    // Told once: the item is unticked and stays so until the operator ticks it again.
    Item("AcceptContactsFromOtherPrograms1")->setChecked(false);
    app.Settings.WantsLoggerUdp = false;
    platform::ShowMessage(reason);
}

void TfmCorvaltMain::FileOtherContacts(std::vector<TOtherContact>& contacts)
{
    if (!lastRunsFilingCompleted) {
        heldContacts.insert(heldContacts.end(), contacts.begin(), contacts.end());
        return;
    }
    // Closing the port waits for the listener, which waits for this call to return: while a
    // message box of the user log is up in here, the item cannot be chosen, and this step's
    // own messages wait until it has returned.
    QAction* item = Item("AcceptContactsFromOtherPrograms1");
    item->setEnabled(false);
    for (const TOtherContact& contact : contacts) {
        switch (otherProgramLog.File(contact, app, sioLog, UtcNow())) {
        case TOtherFiling::Filed: ShowFiledNote(QString::fromStdString(FiledStatusText(contact))); break;
        case TOtherFiling::SerialIoLogLost:
            ShowFiledNote(QString::fromStdString(FiledStatusText(contact)));
            QTimer::singleShot(0, this, &TfmCorvaltMain::ShowSerialIoLogLost);
            break;
        case TOtherFiling::NotOnDisk:
            if (!diskFailureShown) {
                diskFailureShown = true;
                const std::string text = "Contacts from other programs could not be written to " +
                                         app.Paths.DefaultLogFile + ". They are still in those programs' own logs.";
                QTimer::singleShot(0, this, [text] { platform::ShowMessage(text); });
            }
            break;
        case TOtherFiling::Duplicate:
        case TOtherFiling::NoCall: break;
        }
    }
    item->setEnabled(true);
    ContactsChanged();
}

void TfmCorvaltMain::ShowFiledNote(const QString& text)
{
    pnSending->setText(text);
    pnSending->SetHint(text);
    QTimer::singleShot(FiledNoteMs, this, [this, text] {
        // A message key's "Sending" shown since then stays.
        if (pnSending->text() == text) {
            pnSending->setText("");
            pnSending->SetHint("");
            ShowWorkedBefore();
        }
    });
}
