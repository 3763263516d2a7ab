// The one logging step for every contact, typed in the log line (F7) or logged by another
// program: the default log first, as the durable copy, then the user log and the serial I/O log.
#pragma once
#include <string>

class TCorvaltApp;
class TSerialIoLog;

enum class TFiling {
    NotOnDisk,   // the default log could not be written: nothing else was done
    Filed,
    SerialIoLogLost,   // filed in the logs, but the serial I/O log's port failed and is stopped
};

TFiling FileContactRecord(TCorvaltApp& app, TSerialIoLog& sioLog, const std::string& record);
