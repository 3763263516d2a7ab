// "Accept Contacts from Other Programs": the UDP port where WSJT-X, JTDX, JS8Call and fldigi
// send their logged contacts, the short note in the status area for each one filed, and the
// calls worked before highlighted in WSJT-X's and JTDX's band activity.
#include <QAction>
#include <QTimer>

#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "KeyPanel.h"

namespace {

constexpr int FiledNoteMs = 5000;

}   // namespace

void TfmCorvaltMain::AcceptContactsFromOtherPrograms1Click()
{
    QAction* item = Item("AcceptContactsFromOtherPrograms1");
    app.Settings.WantsLoggerUdp = item->isChecked();
    if (item->isChecked())
        OpenLoggerUdp();
    else
        intake.Close();
}

void TfmCorvaltMain::OpenLoggerUdp()
{
    if (intake.Open())
        return;
    // Told once: the item is unticked and stays so until the operator ticks it again.
    Item("AcceptContactsFromOtherPrograms1")->setChecked(false);
    app.Settings.WantsLoggerUdp = false;
    platform::ShowMessage(intake.Error());
}

TIntakeViews TfmCorvaltMain::IntakeViews()
{
    // The filing's own messages wait until it has returned.
    return {
        [this](const std::string& note) { ShowFiledNote(QString::fromStdString(note)); },
        [this] { QTimer::singleShot(0, this, &TfmCorvaltMain::ShowSerialIoLogLost); },
        [this](const std::string& text) { QTimer::singleShot(0, this, [text] { platform::ShowMessage(text); }); },
        [this] { ContactsChanged(); },
    };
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
