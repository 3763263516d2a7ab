#include "ContactFiling.h"

#include <CommPort.h>
#include <LogRecord.h>

#include "CorvaltApp.h"
#include "SerialIoLog.h"

TFiling FileContactRecord(TCorvaltApp& app, TSerialIoLog& sioLog, const std::string& record)
{
    if (!app.AppendDefaultLog(record))
        return TFiling::NotOnDisk;
    app.AppendUserLog(record);
    try {
        sioLog.Send(SerialLogRecord(record));
    } catch (const ECommError&) {
        // The receiver's cable is gone; the contact is in the log files already.
        try {
            sioLog.Stop();
        } catch (const ECommError&) {
            // A port that vanished cannot be put back as it was found.
        }
        return TFiling::SerialIoLogLost;
    }
    return TFiling::Filed;
}
