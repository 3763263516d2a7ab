/*
 * Files other programs' contacts once each. File rejects a station that fails the call-sign check
 * or a key already filed. It passes the rest to FileContactRecord as finished records and
 * remembers their keys, up to RememberedContacts.
 */
#include "OtherProgramLog.h"

#include <TextHelpers.h>

#include "LogLine.h"

TOtherFiling TOtherProgramLog::File(const TOtherContact& contact, TCorvaltApp& app, TSerialIoLog& sioLog,
                                    platform::TDateTime utcNow)
{
    if (!IsCallSign(contact.Cells[TLogLine::Station].c_str()))
        return TOtherFiling::NoCall;
    const std::string key = ContactKey(contact);
    if (filed.contains(key))
        return TOtherFiling::Duplicate;
    const TFiling filing =
        FileContactRecord(app, sioLog, SafeLogRecord(contact.Cells, utcNow), TFilingStage::Finished, contact.From);
    // A contact that was not written is not remembered, so a resent copy is tried again.
    if (filing == TFiling::NotOnDisk)
        return TOtherFiling::NotOnDisk;
    filed.insert(key);
    order.push_back(key);
    // order keeps the keys in insertion order, so the oldest is forgotten first; after 256 newer
    // contacts, a resend of it is filed again.
    if (order.size() > RememberedContacts) {
        filed.erase(order.front());
        order.pop_front();
    }
    return filing == TFiling::Filed ? TOtherFiling::Filed : TOtherFiling::SerialIoLogLost;
}

std::string FiledStatusText(const TOtherContact& contact)
{
    const std::string mode = Trim(contact.Cells[TLogLine::Mode]);
    return "Logged " + UpperCase(contact.Cells[TLogLine::Station]) + (mode.empty() ? "" : " " + UpperCase(mode)) +
           " from " + contact.Program;
}
