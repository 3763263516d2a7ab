// The one logging step for every contact, typed in the log line (F7) or logged by another
// program: the default log first, as the durable copy, then the user log and the serial I/O log.
// A filing mark holds the contact meanwhile, so a step cut by a crash or a power cut is
// completed at the next start.
#pragma once
#include <string>

#include "UdpPeer.h"

class TCorvaltApp;
class TSerialIoLog;

enum class TFiling {
    NotOnDisk,   // the default log could not be written: nothing else was done
    Filed,
    SerialIoLogLost,   // filed in the logs, but the serial I/O log's port failed and is stopped
};

// The stages of the step after the mark is written, in order.
enum class TFilingStage { DefaultLog, UserLog, SerialIoLog, MarkRemoval, Finished };

// stopBefore is for tests: the step ends there, as a kill at that moment would leave it.
// A contact on the disk is passed on to the forward targets, except the one it came from.
TFiling FileContactRecord(TCorvaltApp& app, TSerialIoLog& sioLog, const std::string& record,
                          TFilingStage stopBefore = TFilingStage::Finished, const TUdpPeer& from = {});

// At start, once the user log and the serial I/O log are as the operator resumed them: a
// contact whose filing was cut short goes to each log that does not already end with it and
// to the serial I/O log, then the mark goes. Filed when there was none. NotOnDisk keeps the
// mark for the next start.
TFiling CompleteInterruptedFiling(TCorvaltApp& app, TSerialIoLog& sioLog);
