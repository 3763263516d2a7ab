#include "ContactFiling.h"

#include <iterator>
#include <vector>

#include <velmora/Files.h>

#include <CommPort.h>
#include <LogRecord.h>

#include "CorvaltApp.h"
#include "SerialIoLog.h"

namespace {

struct TFilingRun {
    TCorvaltApp& App;
    TSerialIoLog& SioLog;
    const std::string& Record;
    // Completing a cut step: a log that already ends with the contact is not written again.
    bool Completing = false;
    TFiling Result = TFiling::Filed;
};

// Each stage says whether the step goes on.
bool FileInDefaultLog(TFilingRun& run)
{
    if (run.Completing && run.App.DefaultLogEndsWith(run.Record))
        return true;
    if (run.App.AppendDefaultLog(run.Record)) {
        run.App.ContactLog.Add(run.Record);
        return true;
    }
    run.Result = TFiling::NotOnDisk;
    return false;
}

bool FileInUserLog(TFilingRun& run)
{
    if (!run.Completing || !run.App.UserLogEndsWith(run.Record))
        run.App.AppendUserLog(run.Record);
    return true;
}

bool SendToSerialIoLog(TFilingRun& run)
{
    try {
        run.SioLog.Send(SerialLogRecord(run.Record));
    } catch (const ECommError&) {
        // The receiver's cable is gone; the contact is in the log files already.
        try {
            run.SioLog.Stop();
        } catch (const ECommError&) {
            // A port that vanished cannot be put back as it was found.
        }
        run.Result = TFiling::SerialIoLogLost;
    }
    return true;
}

// A kill between the send and this removal sends the contact twice at the next start: a
// window of microseconds, and the receiver keeps both rather than none.
bool RemoveMark(TFilingRun& run)
{
    platform::RemoveFile(run.App.Paths.FilingMarkFile);
    return true;
}

// In the order of TFilingStage.
constexpr bool (*Stages[])(TFilingRun&) = {FileInDefaultLog, FileInUserLog, SendToSerialIoLog, RemoveMark};
static_assert(std::size(Stages) == static_cast<size_t>(TFilingStage::Finished));

TFiling Run(TFilingRun run, TFilingStage stopBefore)
{
    for (size_t stage = 0; stage < static_cast<size_t>(stopBefore); ++stage)
        if (!Stages[stage](run))
            break;
    return run.Result;
}

}   // namespace

TFiling FileContactRecord(TCorvaltApp& app, TSerialIoLog& sioLog, const std::string& record, TFilingStage stopBefore,
                          const TUdpPeer& from)
{
    // The mark is a help, not a gate: without it the contact is still filed, only not
    // completed after a crash in the next few milliseconds.
    if (app.MakeLogsFolder())
        platform::ReplaceFileText(app.Paths.FilingMarkFile, record + "\n");
    const TFiling filing = Run({app, sioLog, record}, stopBefore);
    // The operator keeps the contact in the log line and is told: nothing is left to complete.
    if (filing == TFiling::NotOnDisk)
        platform::RemoveFile(app.Paths.FilingMarkFile);
    else if (stopBefore == TFilingStage::Finished)
        app.Forwarder.Send(record, from);
    return filing;
}

TFiling CompleteInterruptedFiling(TCorvaltApp& app, TSerialIoLog& sioLog)
{
    std::vector<std::string> lines;
    if (!platform::FileExists(app.Paths.FilingMarkFile) || !platform::ReadAllLines(app.Paths.FilingMarkFile, lines))
        return TFiling::Filed;
    if (lines.empty() || lines.front().empty()) {
        platform::RemoveFile(app.Paths.FilingMarkFile);
        return TFiling::Filed;
    }
    return Run({app, sioLog, lines.front(), true}, TFilingStage::Finished);
}
