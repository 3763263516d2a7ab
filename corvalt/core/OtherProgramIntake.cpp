/*
 * Runs the intake of contacts from other programs. Open builds a highlighter and a UDP listener
 * whose callbacks file contacts and pass heard messages on. File hands each contact to
 * TOtherProgramLog and reports the outcome through the views. Contacts that arrive before
 * LastRunsFilingCompleted wait in held and are filed when it is called.
 */
#include "OtherProgramIntake.h"

#include <DateHelpers.h>

#include "CorvaltApp.h"

TOtherProgramIntake::TOtherProgramIntake(TCorvaltApp& app, TSerialIoLog& sioLog, TIntakeViews views)
    : app(app), sioLog(sioLog), views(std::move(views))
{
}

bool TOtherProgramIntake::Open()
{
    // Open on an open intake first drops the old listener and highlighter.
    Close();
    // The highlighter's replies go out through the listener, and only while one exists.
    highlighter =
        std::make_unique<TWsjtxHighlighter>(app.ContactLog, [this](const TUdpPeer& to, const std::string& datagram) {
            if (listener)
                listener->SendTo(to, datagram);
        });
    highlighter->SetColors(app.Paths.LoggerHighlightDupe, app.Paths.LoggerHighlightWorked);
    listener = std::make_unique<TLoggerUdpListener>([this](std::vector<TOtherContact>& contacts) { File(contacts); },
                                                    [this](std::vector<TWsjtxHeard>& heard) {
                                                        for (const TWsjtxHeard& news : heard)
                                                            highlighter->Hear(news);
                                                    });
    notOnDiskTold = false;
    const TAppPaths& paths = app.Paths;
    if (listener->Start(paths.LoggerUdpAddress, paths.LoggerUdpPort, paths.LoggerUdpAllow))
        return true;
    // The error is copied before Close destroys the listener that holds it.
    error = listener->Error();
    Close();
    return false;
}

void TOtherProgramIntake::Close()
{
    listener.reset();
    highlighter.reset();
}

void TOtherProgramIntake::LastRunsFilingCompleted()
{
    lastRunsFilingCompleted = true;
    // Moving empties held; the flag is already set, so File files these contacts instead of
    // holding them again.
    std::vector<TOtherContact> contacts = std::move(held);
    if (!contacts.empty())
        File(contacts);
}

void TOtherProgramIntake::LogChanged()
{
    if (highlighter)
        highlighter->LogChanged();
}

void TOtherProgramIntake::File(std::vector<TOtherContact>& contacts)
{
    if (!lastRunsFilingCompleted) {
        held.insert(held.end(), contacts.begin(), contacts.end());
        return;
    }
    for (const TOtherContact& contact : contacts) {
        // Duplicate and NoCall results are dropped silently; contactsChanged is called after every
        // batch, even when nothing was filed.
        switch (log.File(contact, app, sioLog, UtcNow())) {
        case TOtherFiling::Filed: views.filed(FiledStatusText(contact)); break;
        case TOtherFiling::SerialIoLogLost:
            views.filed(FiledStatusText(contact));
            views.serialIoLogLost();
            break;
        case TOtherFiling::NotOnDisk:
            if (!notOnDiskTold) {
                notOnDiskTold = true;
                views.notOnDisk("Contacts from other programs could not be written to " + app.Paths.DefaultLogFile +
                                ". They are still in those programs' own logs.");
            }
            break;
        case TOtherFiling::Duplicate:
        case TOtherFiling::NoCall: break;
        }
    }
    views.contactsChanged();
}
